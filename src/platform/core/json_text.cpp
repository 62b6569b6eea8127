#include "platform/core/json_text.hpp"

#include <algorithm>

namespace cy {
namespace {
using nlohmann::json;

std::string place(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  const size_t line_start = before.rfind('\n');
  const size_t column = line_start == std::string_view::npos ? offset + 1 : offset - line_start;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where the text first opens more than `limit` arrays or objects at once (strings skipped).
std::optional<size_t> first_too_deep(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 2, column 3: ";
// the place is given from the byte offset instead, the same way for every kind of fault.
std::string problem_of(const std::string& message) {
  std::string rest = message;
  if (const auto tag = rest.find("] "); rest.starts_with("[json.exception.") && tag != std::string::npos)
    rest = rest.substr(tag + 2);
  if (rest.starts_with("parse error")) {
    if (const auto colon = rest.find(": "); colon != std::string::npos) rest = rest.substr(colon + 2);
  }
  return rest;
}

// Builds the document like nlohmann's own parser, keeping where the first fault is, and stops
// where the text nests too deeply: the file is read in this one pass.
class DocumentReader : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  explicit DocumentReader(json& out) : json_sax_dom_parser(out, false) {}
  bool start_object(std::size_t elements) { return deeper() && json_sax_dom_parser::start_object(elements); }
  bool end_object() {
    --depth_;
    return json_sax_dom_parser::end_object();
  }
  bool start_array(std::size_t elements) { return deeper() && json_sax_dom_parser::start_array(elements); }
  bool end_array() {
    --depth_;
    return json_sax_dom_parser::end_array();
  }
  // `offset` counts the characters read: the place given is the last of them, where the fault showed.
  bool parse_error(size_t offset, const std::string&, const nlohmann::detail::exception& e) {
    offset_ = offset > 0 ? offset - 1 : 0;
    problem_ = problem_of(e.what());
    return false;
  }
  size_t offset_ = 0;
  std::string problem_;
  bool too_deep_ = false;

 private:
  bool deeper() {
    too_deep_ = ++depth_ > kMaxJsonDepth;
    return !too_deep_;
  }
  int depth_ = 0;
};
}  // namespace

std::optional<json> parse_json_text(std::string_view text, std::string& error) {
  json doc;
  DocumentReader reader(doc);
  const bool parsed = json::sax_parse(text, &reader);
  // The reader stopped at the first list or object too deep; only then is the text scanned for its place.
  if (const auto deep = reader.too_deep_ ? first_too_deep(text, kMaxJsonDepth) : std::nullopt) {
    error = place(text, *deep) + ": nested more than " + std::to_string(kMaxJsonDepth) + " lists or objects deep";
    return std::nullopt;
  }
  if (!parsed || !reader.problem_.empty()) {
    error = place(text, reader.offset_) + ": " + reader.problem_;
    return std::nullopt;
  }
  return doc;
}

}  // namespace cy
