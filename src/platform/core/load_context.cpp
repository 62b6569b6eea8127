#include "platform/core/load_context.hpp"

#include <charconv>
#include <filesystem>

#include "platform/core/game_object.hpp"

namespace cy {
namespace {
// One step of a path: a name, or "name[i]" for the i-th sibling of that name.
bool pick(const std::vector<GameObject*>& candidates, std::string_view step, const std::string& where, GameObject*& out,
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
  std::vector<GameObject*> matches;
  for (GameObject* c : candidates)
    if (c->name == name) matches.push_back(c);
  if (matches.empty()) {
    error = "no object named \"" + std::string(name) + "\"" + where;
    return false;
  }
  if (index < 0 && matches.size() > 1) {
    error = std::to_string(matches.size()) + " objects are named \"" + std::string(name) + "\"" + where +
            "; write " + std::string(name) + "[0] to " + std::string(name) + "[" + std::to_string(matches.size() - 1) + "]";
    return false;
  }
  if (index >= static_cast<int>(matches.size())) {
    error = "only " + std::to_string(matches.size()) + " objects are named \"" + std::string(name) + "\"" + where;
    return false;
  }
  out = matches[index < 0 ? 0 : static_cast<size_t>(index)];
  return true;
}

std::vector<GameObject*> children_of(const GameObject& o) {
  std::vector<GameObject*> out;
  for (auto& c : o.children()) out.push_back(c.get());
  return out;
}
}  // namespace

GameObject* LoadContext::resolve(const PathScope& scope, const std::string& path, std::string& error) {
  GameObject* current = nullptr;
  std::vector<GameObject*> candidates;
  if (scope.prefab_root) {
    current = *scope.prefab_root;
    if (path == ".") return current;
    candidates = children_of(*current);
  } else if (scope.roots) {
    candidates = *scope.roots;
  }
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    const std::string where = current ? " under " + current->path() : " at the top of the scene";
    if (!pick(candidates, step, where, current, error)) {
      error = "reference \"" + path + "\": " + error;
      return nullptr;
    }
    candidates = children_of(*current);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  if (!current) error = "empty reference path";
  return current;
}

bool LoadContext::asset_exists(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(asset_dir) / path, ec);
}

}  // namespace cy
