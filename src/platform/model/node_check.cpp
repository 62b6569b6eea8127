/*
 * Finds out whether a model file offers a named node and words the reason when it does not.
 * Lookups go through a cache of outlines keyed by path, which reads a file again only when its
 * write time or size differs from the stored ones.
 */
#include "platform/model/node_check.hpp"

#include <filesystem>
#include <unordered_map>

#include "platform/core/text_file.hpp"
#include "platform/model/model.hpp"

namespace cy::model {
namespace {

struct Outline {
  std::filesystem::file_time_type written;
  std::uintmax_t size = 0;
  std::string problem;  // why the file cannot be read, or ""
  Model model;
};

const Outline& outline(const std::string& file, const std::string& shown_as) {
  static std::unordered_map<std::string, Outline> outlines;
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(file, ec);
  const auto size = std::filesystem::file_size(file, ec);
  Outline& o = outlines[file];
  // A new entry has neither nodes nor a problem, so it falls through to a read.
  if (!o.model.nodes.empty() || !o.problem.empty()) {
    if (o.written == written && o.size == size) return o;
  }
  o = Outline{written, size, {}, {}};
  try {
    const std::optional<std::string> bytes = read_text_file(file);
    if (!bytes) throw ModelError(shown_as + ": cannot read the file");
    o.model = parse_glb(*bytes, shown_as, Detail::outline);
  } catch (const ModelError& e) {
    o.problem = e.what();
  }
  // A model without nodes must leave a problem behind, or the test above would take its entry for
  // a new one and parse the file at each call.
  if (o.problem.empty() && o.model.nodes.empty()) o.problem = shown_as + ": has no nodes";
  return o;
}

}  // namespace

std::string node_problem(const std::string& file, const std::string& shown_as, const std::string& node) {
  const Outline& o = outline(file, shown_as);
  if (!o.problem.empty()) return "model " + o.problem;
  if (node.empty()) return "model " + shown_as + ": no node named";
  if (!o.model.find(node)) return "model " + shown_as + " has no node \"" + node + "\"";
  return {};
}

}  // namespace cy::model
