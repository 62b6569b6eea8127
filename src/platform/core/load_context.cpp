/*
 * Turns a written object path into an object, and keeps the answers of checks that one load would
 * otherwise repeat. Trouble is reported as text: `resolve` sets `error` beside a null result,
 * while `asset_problem` and `checked_once` return the problem itself, "" meaning none.
 */
#include "platform/core/load_context.hpp"

#include <filesystem>

#include "platform/core/asset_path.hpp"

namespace cy {

GameObject* LoadContext::resolve(const PathScope& scope, const ObjectPath& path, std::string& error) {
  // "/a/b" starts at the top of the scene, also inside a prefab: the shared shell prefabs name
  // each other's objects this way.
  if (path.from_top && !scope.scene_roots) {
    error = "reference \"" + path.text + "\": a path from the top of the scene cannot be used here";
    return nullptr;
  }
  // A scope without roots becomes an empty span, so the lookup ends in a "no object named" problem
  // instead of reading through null.
  const auto* roots = path.from_top ? scope.scene_roots : scope.roots;
  const std::span<GameObject* const> top = roots ? std::span(*roots) : std::span<GameObject* const>();
  const PathLookup found = scope.prefab_root && !path.from_top ? find_object(path, **scope.prefab_root, scope.index)
                                                               : find_object(path, top, scope.index);
  if (found) return found.object;
  error = "reference \"" + path.text + "\": " + found.problem;
  return nullptr;
}

void LoadContext::forget_fixups(const Slot& replaced) {
  // Elements of a list share their field's slot (the list codec changes only `ctx.field`), so the
  // work of all of them goes together.
  std::erase_if(fixups, [&](const Fixup& f) { return f.slot == replaced; });
}

std::string LoadContext::asset_problem(const char* kind, const std::string& path) {
  // The newline keeps kind and path apart in the key.
  return checked_once(std::string(kind) + '\n' + path, [&]() -> std::string {
    std::string problem;
    const std::optional<std::filesystem::path> file = asset_file(asset_dir, path, problem);
    if (!file) return std::string(kind) + " path " + problem;
    // With an error code the test does not throw; a failed query counts as no such file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) return "no such " + std::string(kind) + " file: " + path;
    return {};
  });
}

std::string LoadContext::checked_once(const std::string& question, const std::function<std::string()>& check) {
  if (const auto known = answers_.find(question); known != answers_.end()) return known->second;
  // "" is kept as well, so a check that found nothing wrong is not run again either.
  return answers_.emplace(question, check()).first->second;
}

}  // namespace cy
