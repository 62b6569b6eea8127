#include "platform/core/load_context.hpp"

#include <charconv>
#include <filesystem>

#include "platform/core/asset_path.hpp"
#include "platform/core/game_object.hpp"

namespace cy {
namespace {
// Where a path step looked, for messages.
std::string place(const GameObject* parent) { return parent ? " under " + parent->path() : " at the top of the scene"; }

std::vector<GameObject*> named_among(const GameObject* parent, const std::vector<GameObject*>* roots,
                                     std::string_view name) {
  std::vector<GameObject*> out;
  if (parent) {
    for (auto& c : parent->children())
      if (c->name == name) out.push_back(c.get());
  } else if (roots) {
    for (GameObject* r : *roots)
      if (r->name == name) out.push_back(r);
  }
  return out;
}

// One step of a path: a name, or "name[i]" for the i-th sibling of that name.
bool pick(const PathScope& scope, const GameObject* parent, std::string_view step, GameObject*& out,
          std::string& error) {
  std::string_view name = step;
  int index = -1;
  if (auto open = step.find('['); open != std::string_view::npos && step.back() == ']') {
    name = step.substr(0, open);
    auto digits = step.substr(open + 1, step.size() - open - 2);
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc() || p != digits.data() + digits.size() || index < 0) {
      error = "bad index in path step \"" + std::string(step) + "\"";
      return false;
    }
  }
  std::vector<GameObject*> found;
  const std::vector<GameObject*>& matches =
      scope.index ? scope.index->named(parent, scope.roots, name) : (found = named_among(parent, scope.roots, name));
  if (matches.empty()) {
    error = "no object named \"" + std::string(name) + "\"" + place(parent);
    return false;
  }
  if (index < 0 && matches.size() > 1) {
    error = std::to_string(matches.size()) + " objects are named \"" + std::string(name) + "\"" + place(parent) +
            "; write " + std::string(name) + "[0] to " + std::string(name) + "[" + std::to_string(matches.size() - 1) +
            "]";
    return false;
  }
  if (index >= static_cast<int>(matches.size())) {
    error =
        "only " + std::to_string(matches.size()) + " objects are named \"" + std::string(name) + "\"" + place(parent);
    return false;
  }
  out = matches[index < 0 ? 0 : static_cast<size_t>(index)];
  return true;
}
}  // namespace

const std::vector<GameObject*>& PathIndex::named(const GameObject* parent, const std::vector<GameObject*>* roots,
                                                 std::string_view name) {
  auto [entry, added] = by_parent_.try_emplace(parent);
  auto& by_name = entry->second;  // lambdas capture variables, not structured bindings (before clang 16)
  if (added) {
    auto add = [&](GameObject* o) { by_name[o->name].push_back(o); };
    if (parent) {
      for (auto& c : parent->children()) add(c.get());
    } else if (roots) {
      for (GameObject* r : *roots) add(r);
    }
  }
  static const std::vector<GameObject*> none;
  auto it = by_name.find(std::string(name));
  return it == by_name.end() ? none : it->second;
}

GameObject* LoadContext::resolve(const PathScope& scope, const std::string& path, std::string& error) {
  // "/a/b" starts at the top of the scene, also inside a prefab: the shared shell prefabs name
  // each other's objects this way.
  const bool from_top = !path.empty() && path.front() == '/';
  if (from_top && !scope.scene_roots) {
    error = "reference \"" + path + "\": a path from the top of the scene cannot be used here";
    return nullptr;
  }
  const PathScope start = from_top ? PathScope{scope.scene_roots, nullptr, scope.index, scope.scene_roots} : scope;
  GameObject* current = nullptr;
  if (start.prefab_root) {
    current = *start.prefab_root;
    if (path == ".") return current;
  }
  std::string_view rest = path;
  if (from_top) rest.remove_prefix(1);
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    if (!pick(start, current, rest.substr(0, slash), current, error)) {
      error = "reference \"" + path + "\": " + error;
      return nullptr;
    }
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  if (!current) error = "empty reference path";
  return current;
}

void LoadContext::forget_fixups(const Slot& replaced) {
  std::erase_if(fixups, [&](const Fixup& f) { return f.slot == replaced; });
}

std::string LoadContext::asset_problem(const char* kind, const std::string& path) const {
  std::string problem;
  const std::optional<std::filesystem::path> file = asset_file(asset_dir, path, problem);
  if (!file) return std::string(kind) + " path " + problem;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*file, ec)) return "no such " + std::string(kind) + " file: " + path;
  return {};
}

}  // namespace cy
