/*
 * Parses XML with pugixml and answers XPath selections, attribute reads and text reads with either
 * a value or a message. Document::parse fills a Source with the tree and its name, and select()
 * wraps the matching elements in Nodes. Document and Nodes share ownership of the Source, so a
 * Node stays usable after its Document is gone. Failed reads on a Node get their message from
 * problem(), which puts the source name and the node's place in front.
 */
#include "platform/xml/xml_document.hpp"

#include "platform/xml/xml_number.hpp"

#include <algorithm>

namespace cy::xml {

// pugixml nodes are bare pointers into the tree, so the tree has to live as long as the last Node
// that refers to it.
struct Source {
  std::string name;
  pugi::xml_document tree;
};

namespace {

std::string position_in(std::string_view text, std::ptrdiff_t offset) {
  const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
  const auto line = 1 + std::count(text.begin(), end, '\n');
  // base() of the found reverse iterator points just past the line break; with no break it is the
  // start of the text, so the first line needs no special case.
  const auto last_break = std::find(std::make_reverse_iterator(end), text.rend(), '\n');
  const auto column = 1 + std::distance(last_break.base(), end);
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (offset " + std::to_string(offset) +
         ")";
}

// Walks depth first, so "<a>x<b>y</b>z</a>" gives "xyz". Comments and processing instructions add
// nothing.
void append_text(pugi::xml_node node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out += child.value();
    } else if (child.type() == pugi::node_element) {
      append_text(child, out);
    }
  }
}

// The index counts from 1 among same-named siblings, as XPath does: the second of three games is
// "game[2]", an only one is "game".
std::string step_of(pugi::xml_node node) {
  const std::string name = node.name();
  int index = 0;
  int same_named = 0;
  for (pugi::xml_node sibling : node.parent().children(name.c_str())) {
    ++same_named;
    if (sibling == node) index = same_named;
  }
  return same_named > 1 ? name + "[" + std::to_string(index) + "]" : name;
}

}  // namespace

Node::Node(std::shared_ptr<const Source> source, pugi::xml_node node) : source_(std::move(source)), node_(node) {}

std::string Node::name() const { return node_.name(); }

std::string Node::place() const {
  std::string path;
  // Climbs from the node to the root element, putting each step in front; the document node above
  // the root is no element and ends the loop.
  for (pugi::xml_node n = node_; n && n.type() == pugi::node_element; n = n.parent()) path = "/" + step_of(n) + path;
  return path.empty() ? "/" : path;
}

std::string Node::problem(const std::string& what) const { return source_->name + ": " + place() + ": " + what; }

Read<std::string> Node::attribute(std::string_view name) const {
  // pugixml wants a null-terminated name, which a string_view does not promise, hence the copy.
  const pugi::xml_attribute found = node_.attribute(std::string(name).c_str());
  if (!found) return {std::nullopt, problem("attribute \"" + std::string(name) + "\" is missing")};
  return {found.value(), {}};
}

// A missing attribute passes on the message from attribute(), which already names the place; only
// a bad number is wrapped here.
Read<std::int16_t> Node::attribute_int16(std::string_view name) const {
  const Read<std::string> text = attribute(name);
  if (!text) return {std::nullopt, text.error};
  std::string why;
  if (const auto number = parse_int16(*text, why)) return {*number, {}};
  return {std::nullopt, problem("attribute \"" + std::string(name) + "\": " + why)};
}

std::string Node::inner_text() const {
  std::string text;
  append_text(node_, text);
  return text;
}

// A missing child is reported at the place of this node, the parent.
Read<std::string> Node::child_text(std::string_view name) const {
  const pugi::xml_node child = node_.child(std::string(name).c_str());
  if (!child) return {std::nullopt, problem("child element \"" + std::string(name) + "\" is missing")};
  return {Node(source_, child).inner_text(), {}};
}

Document::Document(std::shared_ptr<Source> source, std::string error)
    : source_(std::move(source)), error_(std::move(error)) {}

Document Document::parse(std::string_view text, std::string source_name) {
  auto source = std::make_shared<Source>();
  source->name = std::move(source_name);
  // load_buffer copies the text, so the caller's buffer may go away afterwards.
  const pugi::xml_parse_result result = source->tree.load_buffer(text.data(), text.size());
  if (result) return Document(std::move(source), {});
  // The message is never empty, which ok() relies on. It is built before the reset that drops
  // whatever was parsed up to the error.
  std::string error = source->name + ": " + position_in(text, result.offset) + ": " + result.description();
  source->tree.reset();
  return Document(std::move(source), std::move(error));
}

// A path that matches nothing succeeds with an empty vector. A valid expression that yields no
// node set, such as "count(game)", fails through the same catch as a syntax error.
Read<std::vector<Node>> Document::select(std::string_view path) const {
  if (!ok()) return {std::nullopt, error_};
  try {
    const pugi::xpath_query query(std::string(path).c_str());
    pugi::xpath_node_set hits = query.evaluate_node_set(source_->tree);
    // Evaluation does not promise document order, so the set is sorted explicitly.
    hits.sort();
    std::vector<Node> nodes;
    for (const pugi::xpath_node& hit : hits) {
      if (hit.node()) nodes.push_back(Node(source_, hit.node()));  // attributes are read through their element
    }
    return {std::move(nodes), {}};
  } catch (const pugi::xpath_exception& e) {
    return {std::nullopt, source_->name + ": path \"" + std::string(path) + "\": " + e.what()};
  }
}

}  // namespace cy::xml
