#pragma once
// Object paths: how scene files, input scripts, the bot and game code name an object. One grammar
// everywhere (docs/architecture.md#scene-files): names joined by '/', each optionally "name[i]" for
// the i-th (from 0) of the siblings that share that name; "." alone is the object a path is resolved
// from; a leading '/' starts at the top of the scene wherever the path is written (inside a prefab,
// too). A step without an index must name exactly one sibling.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cy {

class GameObject;
class World;

struct PathStep {
  std::string name;
  std::optional<std::size_t> index;
};

struct ObjectPath {
  std::string text;
  std::vector<PathStep> steps;  // none for "."
  bool from_top = false;        // written with a leading '/'
};

// Parses `text` once; nullopt with `error` set when it breaks the grammar.
std::optional<ObjectPath> parse_object_path(std::string_view text, std::string& error);

// Objects by name under each parent, built on first use, for resolving many paths in a hierarchy
// that does not change meanwhile (a scene being loaded).
class PathIndex {
 public:
  // The objects named `name` among `parent`'s children (nullptr: among `top`), in order.
  const std::vector<GameObject*>& named(const GameObject* parent, std::span<GameObject* const> top,
                                        std::string_view name);

 private:
  std::unordered_map<const GameObject*, std::unordered_map<std::string, std::vector<GameObject*>>> by_parent_;
};

struct PathLookup {
  enum class Outcome { found, malformed, missing, ambiguous, inactive };
  Outcome outcome = Outcome::missing;
  GameObject* object = nullptr;  // found (and, for inactive, the object that is switched off)
  std::string problem;           // for every outcome but found: what went wrong, for messages
  std::string step;              // missing, ambiguous: the step that failed
  std::size_t count = 0;         // missing, ambiguous: how many siblings have that step's name
  explicit operator bool() const { return outcome == Outcome::found; }
};

// Resolves from the top: the first step names one of `top` (a scene's or one load's top objects).
PathLookup find_object(const ObjectPath& path, std::span<GameObject* const> top, PathIndex* index = nullptr);
// Resolves from `root`: "." is `root`, and the first step names one of its children (a path from
// the top is refused: `root` does not know the scene it will be placed in).
PathLookup find_object(const ObjectPath& path, GameObject& root, PathIndex* index = nullptr);
// Resolves from the top of the running scene, inactive objects included.
PathLookup find_object(const ObjectPath& path, const World& world);
// Resolves from the top of the running scene; the object must also be active (outcome inactive if
// not), as everything that acts on the live scene needs.
PathLookup find_active(const World& world, const ObjectPath& path);
// As above, parsing `path` first (outcome malformed when it breaks the grammar).
PathLookup find_active(const World& world, std::string_view path);
// A path that names `object` from the top of its scene, indexed wherever siblings share a name.
std::string path_to(const GameObject& object);
// The active object at `path`, or nullptr.
GameObject* find_by_path(const World& world, std::string_view path);

}  // namespace cy
