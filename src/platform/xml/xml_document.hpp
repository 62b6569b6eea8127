#pragma once
// The XML reader of the promotion catalogues: parse text, select nodes by path, read attributes and texts.
// Nothing here throws for bad input; every read says what went wrong in a message that names the source,
// the place in the document and the problem, so that a reader can stop at the first fault and log it.
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cy::xml {

// A value read from a document, or the message saying why it could not be read.
template <class T>
struct Read {
  std::optional<T> value;
  std::string error;

  explicit operator bool() const { return value.has_value(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }
};

struct Source;  // the parsed tree with the name it came from, shared by the document and its nodes

class Node {
 public:
  std::string name() const;
  // Where the node sits, for messages: "/games/game[2]" (the index only when the name repeats).
  std::string place() const;

  Read<std::string> attribute(std::string_view name) const;
  Read<std::int16_t> attribute_int16(std::string_view name) const;
  // The concatenated text of the element and all its descendants, untrimmed.
  std::string inner_text() const;
  // The inner text of the first child element called `name`; an error when there is none.
  Read<std::string> child_text(std::string_view name) const;

 private:
  friend class Document;
  Node(std::shared_ptr<const Source> source, pugi::xml_node node);
  std::string problem(const std::string& what) const;

  std::shared_ptr<const Source> source_;
  pugi::xml_node node_;
};

class Document {
 public:
  // `source_name` (an address or a file name) starts every message about this document.
  static Document parse(std::string_view text, std::string source_name);

  bool ok() const { return error_.empty(); }
  // "<source>: line 3, column 7 (offset 41): start-end tags mismatch"; empty when the text parsed.
  const std::string& error() const { return error_; }

  // The elements an XPath expression selects, in document order ("games/game"). An error when the document
  // did not parse or the expression is not valid XPath.
  Read<std::vector<Node>> select(std::string_view path) const;

 private:
  Document(std::shared_ptr<Source> source, std::string error);

  std::shared_ptr<Source> source_;
  std::string error_;
};

}  // namespace cy::xml
