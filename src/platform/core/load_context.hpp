#pragma once
// What field readers see while a scene or prefab loads: where they are (for messages), how to
// resolve an object path once every object exists, and where assets live.
#include <functional>
#include <string>
#include <vector>

namespace cy {

class GameObject;

// The objects an object path starts from: the scene's roots, or a prefab's root.
struct PathScope {
  const std::vector<GameObject*>* roots = nullptr;  // scene scope
  GameObject* const* prefab_root = nullptr;         // prefab scope ("." names the root); set once it exists
};

struct LoadContext {
  std::string file;
  std::string object_path;
  std::string component;
  std::string field;
  std::string asset_dir;
  PathScope scope;
  // Work that must wait until every object exists (resolving references); each returns an error or "".
  struct Fixup {
    std::string file, object_path, component, field;
    std::function<std::string()> run;
  };
  std::vector<Fixup> fixups;
  void defer(std::function<std::string()> run) { fixups.push_back({file, object_path, component, field, std::move(run)}); }

  // Finds the object at `path` in `scope`; on failure returns nullptr and sets `error`.
  static GameObject* resolve(const PathScope& scope, const std::string& path, std::string& error);
  bool asset_exists(const std::string& path) const;
};

}  // namespace cy
