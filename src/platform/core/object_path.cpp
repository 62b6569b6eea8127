/*
 * Parses a path into steps, then follows them down the hierarchy one name at a time. The rules for
 * a step are all in `walk`, which is handed a way to list siblings of one name: a fresh scan, or a
 * PathIndex when the caller has one. The public lookups choose the starting point and, for the
 * active variants, check the object that was found. `path_to` goes the other way, from an object
 * to its path.
 */
#include "platform/core/object_path.hpp"

#include <charconv>

#include "platform/core/game_object.hpp"
#include "platform/core/suggest.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Where a step looked, for messages.
std::string place(const GameObject* parent) { return parent ? " under " + parent->path() : " at the top of the scene"; }

// Splits "crate[2]" into the name "crate" and the index 2; a step without '[' is all name.
std::optional<PathStep> parse_step(std::string_view text, std::string& error) {
  PathStep step{std::string(text), std::nullopt};
  const auto open = text.find('[');
  if (open == std::string_view::npos) return step;
  // Takes the last character to be ']', which is tested only below. "crate[12]" has its '[' at 5
  // and 9 characters, so 9 - 5 - 2 = 2 digits. For "a[" the length wraps round to a huge number,
  // substr cuts it to the empty rest, and the empty test refuses it.
  const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
  std::size_t index = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // `end` must reach the last digit: "a[1x]" and "a[1][2]" both stop after the 1 and are refused.
  // `ec` catches a sign or a number too large, and `open == 0` an index without a name.
  if (text.back() != ']' || open == 0 || digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    error = "bad index in path step " + in_quotes(text) + " (write name[0], name[1], ...)";
    return std::nullopt;
  }
  step.name = std::string(text.substr(0, open));
  step.index = index;
  return step;
}

// Siblings of one name, found by scanning: for lookups in a live scene, which changes between them.
class Scan {
 public:
  explicit Scan(std::span<GameObject* const> top) : top_(top) {}
  // The result is the scan's own buffer, overwritten by the next call; `walk` is done with one
  // step's matches before it asks for the next.
  const std::vector<GameObject*>& named(const GameObject* parent, std::string_view name) {
    found_.clear();
    if (parent) {
      for (auto& c : parent->children())
        if (c->name == name) found_.push_back(c.get());
    } else {
      for (GameObject* o : top_)
        if (o->name == name) found_.push_back(o);
    }
    return found_;
  }

 private:
  std::span<GameObject* const> top_;
  std::vector<GameObject*> found_;
};

// The names of `parent`'s children (nullptr: of `top`), for suggestions.
std::vector<std::string> sibling_names(const GameObject* parent, std::span<GameObject* const> top) {
  std::vector<std::string> names;
  if (parent) {
    for (auto& c : parent->children()) names.push_back(c->name);
  } else {
    for (GameObject* o : top) names.push_back(o->name);
  }
  return names;
}

// Follows the steps from `start` (nullptr: `top`); `named` lists the siblings of one name.
template <class Named>
PathLookup walk(const ObjectPath& path, GameObject* start, std::span<GameObject* const> top, Named&& named) {
  PathLookup r;
  // "." has no steps: with a start object the loop below does nothing and that object is the
  // answer, but the top of the scene is not an object.
  if (path.steps.empty() && !start) {
    r.problem = "\".\" names the object a path starts from; this path starts at the top of the scene";
    r.step = ".";
    return r;
  }
  // Null stands for the top of the scene, both for the sibling lookup and for the message texts.
  GameObject* current = start;
  for (const PathStep& step : path.steps) {
    const std::vector<GameObject*>& matches = named(current, step.name);
    r.count = matches.size();
    const std::string name = in_quotes(step.name);
    // Indices count from 0, so "crate[2]" with two crates fails as 2 >= 2 and reports that only 2
    // exist. The outcome stays at its default, missing.
    if (matches.empty() || (step.index && *step.index >= matches.size())) {
      r.step = step.index ? step.name + "[" + std::to_string(*step.index) + "]" : step.name;
      r.problem =
          matches.empty()
              ? "no object named " + name + place(current) + did_you_mean(step.name, sibling_names(current, top))
              : "only " + std::to_string(matches.size()) +
                    (matches.size() == 1 ? " object is named " : " objects are named ") + name + place(current);
      return r;
    }
    // Taking the first of several would hide a reference that fits more than one object, so the
    // message lists the indices to choose from.
    if (!step.index && matches.size() > 1) {
      r.outcome = PathLookup::Outcome::ambiguous;
      r.step = step.name;
      r.problem = std::to_string(matches.size()) + " objects are named " + name + place(current) + "; write " +
                  step.name + "[0] to " + step.name + "[" + std::to_string(matches.size() - 1) + "]";
      return r;
    }
    // Without an index exactly one match is left here, so 0 is that match.
    current = matches[step.index.value_or(0)];
  }
  // Clears the count that the last step left behind, which is meant for failures only.
  r = {};
  r.outcome = PathLookup::Outcome::found;
  r.object = current;
  return r;
}

PathLookup walk_indexed(const ObjectPath& path, GameObject* start, std::span<GameObject* const> top, PathIndex* index) {
  if (!index)
    return walk(
        path, start, top,
        [scan = Scan(top)](const GameObject* parent, std::string_view name) mutable -> const std::vector<GameObject*>& {
          return scan.named(parent, name);
        });
  return walk(path, start, top,
              [&](const GameObject* parent, std::string_view name) -> const std::vector<GameObject*>& {
                // The written return type makes this a reference; a deduced one would copy the
                // list at every step.
                return index->named(parent, top, name);
              });
}

}  // namespace

std::optional<ObjectPath> parse_object_path(std::string_view text, std::string& error) {
  ObjectPath path{std::string(text), {}};
  if (text.empty()) {
    error = "empty path";
    return std::nullopt;
  }
  // Only the whole text "." is special; in "./a" the dot is an ordinary name to look for.
  if (text == ".") return path;
  path.from_top = text.front() == '/';
  // Cuts one step off per round: "/a/b" gives "a", then "b". The remainder after a final '/' is
  // empty and still goes round once, so "a/" and "/" are refused like "a//b".
  for (std::string_view rest = path.from_top ? text.substr(1) : text;;) {
    const auto slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    if (step.empty()) {
      error = "empty step in path " + in_quotes(text);
      return std::nullopt;
    }
    std::optional<PathStep> parsed = parse_step(step, error);
    if (!parsed) return std::nullopt;
    path.steps.push_back(std::move(*parsed));
    if (slash == std::string_view::npos) return path;
    rest = rest.substr(slash + 1);
  }
}

const std::vector<GameObject*>& PathIndex::named(const GameObject* parent, std::span<GameObject* const> top,
                                                 std::string_view name) {
  // A parent's children are grouped at the first question about it and not looked at again, so
  // later additions, renames or removals go unnoticed. The same holds for `top`, which is read
  // once under the null key: one index serves one set of top objects.
  auto [entry, added] = by_parent_.try_emplace(parent);
  auto& by_name = entry->second;  // lambdas capture variables, not structured bindings (before clang 16)
  if (added) {
    auto add = [&](GameObject* o) { by_name[o->name].push_back(o); };
    if (parent) {
      for (auto& c : parent->children()) add(c.get());
    } else {
      for (GameObject* o : top) add(o);
    }
  }
  // Shared by all failed lookups, so that a reference can be returned without adding an entry for
  // the unknown name.
  static const std::vector<GameObject*> none;
  auto it = by_name.find(std::string(name));
  return it == by_name.end() ? none : it->second;
}

PathLookup find_object(const ObjectPath& path, std::span<GameObject* const> top, PathIndex* index) {
  return walk_indexed(path, nullptr, top, index);
}

PathLookup find_object(const ObjectPath& path, GameObject& root, PathIndex* index) {
  if (path.from_top) {
    PathLookup r;
    r.outcome = PathLookup::Outcome::malformed;
    r.problem = "a path from the top of the scene cannot be used here";
    return r;
  }
  return walk_indexed(path, &root, {}, index);
}

PathLookup find_object(const ObjectPath& path, const World& world) {
  std::vector<GameObject*> top;
  top.reserve(world.roots().size());
  for (auto& o : world.roots()) top.push_back(o.get());
  // Goes without an index, as the running scene may change between two lookups.
  return find_object(path, top);
}

PathLookup find_active(const World& world, const ObjectPath& path) {
  PathLookup r = find_object(path, world);
  // Only a successful lookup is tested; other outcomes keep their own problem. The object stays
  // set, so a caller can still see which one is switched off.
  if (r && !r.object->active_in_hierarchy()) {
    r.outcome = PathLookup::Outcome::inactive;
    r.problem = "the object at " + path.text + " is inactive";
  }
  return r;
}

PathLookup find_active(const World& world, std::string_view text) {
  PathLookup r;
  const std::optional<ObjectPath> path = parse_object_path(text, r.problem);
  if (!path) {
    r.outcome = PathLookup::Outcome::malformed;
    return r;
  }
  return find_active(world, *path);
}

std::string path_to(const GameObject& object) {
  // `index` becomes the number of siblings of that name before the object, `same` the number of
  // all of them. The second of three "crate" objects gets 1 and 3, so its step is "crate[1]"; a
  // lone one stays "crate".
  std::size_t index = 0, same = 0;
  auto count = [&](const GameObject* o) {
    if (o == &object) index = same;
    if (o->name == object.name) ++same;
  };
  const GameObject* parent = object.parent();
  if (parent) {
    for (auto& c : parent->children()) count(c.get());
  } else {
    for (auto& o : object.world().roots()) count(o.get());
  }
  const std::string step = same > 1 ? object.name + "[" + std::to_string(index) + "]" : object.name;
  // Climbs to the top object, whose step has no '/' before it.
  return parent ? path_to(*parent) + "/" + step : step;
}

GameObject* find_by_path(const World& world, std::string_view path) {
  const PathLookup r = find_active(world, path);
  return r ? r.object : nullptr;
}

}  // namespace cy
