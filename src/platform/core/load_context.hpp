#pragma once
// What field readers see while a scene or prefab loads: where they are (for messages), how to
// resolve an object path once every object exists, and where assets live.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/object_path.hpp"

namespace cy {

class GameObject;

// The objects an object path starts from: the scene's roots, or a prefab's root.
struct PathScope {
  const std::vector<GameObject*>* roots = nullptr;        // scene scope
  GameObject* const* prefab_root = nullptr;               // prefab scope ("." names the root); set once it exists
  PathIndex* index = nullptr;                             // when set, only used once the hierarchy is complete
  const std::vector<GameObject*>* scene_roots = nullptr;  // where "/a/b" starts, in a prefab too
  bool scene_unknown = false;  // a prefab checked on its own: "/a/b" names a scene not at hand
};

struct LoadContext {
  std::string file;
  std::string object_path;
  std::string component;
  std::string field;
  std::string asset_dir;
  PathScope scope;
  // The field being read: one component's value of one registered field.
  struct Slot {
    const void* component = nullptr;
    const void* field = nullptr;
    friend bool operator==(const Slot&, const Slot&) = default;
  };
  Slot slot;
  // Work that must wait until every object exists (resolving references); each returns an error or "".
  // It writes into the value of its slot, so it must not outlive that value.
  struct Fixup {
    std::string file, object_path, component, field;
    Slot slot;
    std::function<std::string()> run;
  };
  std::vector<Fixup> fixups;
  void defer(std::function<std::string()> run) {
    fixups.push_back({file, object_path, component, field, slot, std::move(run)});
  }
  // Reading a slot again (an instance's override) re-makes its value (lists are re-sized): the
  // work queued for the old value would write into freed storage, and names what no longer counts.
  void forget_fixups(const Slot& replaced);

  // Finds the object at `path` in `scope`; on failure returns nullptr and sets `error`.
  static GameObject* resolve(const PathScope& scope, const ObjectPath& path, std::string& error);
  // Why `path` cannot be the `kind` file it is meant to be (outside the assets folder, missing), or "".
  std::string asset_problem(const char* kind, const std::string& path);
  // The answer of `check` (a problem or ""), asked once per load for each `question`: a file that
  // many objects use is looked up on the disk once.
  std::string checked_once(const std::string& question, const std::function<std::string()>& check);

 private:
  std::unordered_map<std::string, std::string> answers_;
};

}  // namespace cy
