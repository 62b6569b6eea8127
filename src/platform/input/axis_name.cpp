/*
 * Checks axis names against those that bindings declare. declared_axes() gathers the wheel, the
 * default bindings and the AxisBindings components under the given roots; undeclared_axis() asks
 * it about a world, and the field codec about the hierarchy being loaded.
 */
#include "platform/input/axis_name.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/suggest.hpp"
#include "platform/core/world.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/axis_bindings.hpp"
#include "platform/input/axis_name_field.hpp"

namespace cy {
namespace {

// Walks the whole subtree without looking at enabled state, so bindings on a disabled component
// count as declared too.
void collect(const GameObject& o, std::vector<std::string>& names) {
  for (const auto& c : o.components())
    if (const auto* b = dynamic_cast<const AxisBindings*>(c.get()))
      for (const AxisBinding& binding : b->bindings) names.push_back(binding.axis);
  for (const auto& child : o.children()) collect(*child, names);
}

// The hierarchies the field's file holds: the scene's roots, or the prefab's root.
std::vector<const GameObject*> file_roots(const PathScope& scope) {
  // Scene roots win over a prefab root. With neither, the list is empty and only the built-in
  // names are known.
  if (scope.roots) return {scope.roots->begin(), scope.roots->end()};
  if (scope.prefab_root && *scope.prefab_root) return {*scope.prefab_root};
  return {};
}

}  // namespace

std::vector<std::string> declared_axes(const std::vector<const GameObject*>& roots) {
  std::vector<std::string> names{std::string(axes::kScrollWheel)};
  for (const AxisBinding& b : default_axis_bindings()) names.push_back(b.axis);
  for (const GameObject* root : roots) collect(*root, names);
  // Sorting serves both unique(), which removes only neighbouring duplicates, and the callers'
  // binary_search. A scene that binds "Horizontal" again adds no second entry.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string undeclared_axis(const World& world, const std::string& name) {
  std::vector<const GameObject*> roots;
  for (const auto& r : world.roots()) roots.push_back(r.get());
  const std::vector<std::string> known = declared_axes(roots);
  if (std::binary_search(known.begin(), known.end(), name)) return {};
  return "no binding of the scene declares the axis \"" + name + "\"" + did_you_mean(name, known);
}

std::string FieldCodec<AxisName>::read(const json& v, AxisName& out, LoadContext& ctx, bool) {
  if (!v.is_string()) return detail::expected("an axis name", v);
  out = v.get<std::string>();
  if (out.empty()) return {};  // the component's own check names a missing axis
  const std::string name = out;
  const PathScope scope = ctx.scope;
  // Deferred because the binding may be declared by an object not loaded yet. Name and scope are
  // captured by value, so the check does not refer back to out or ctx after read() returns.
  ctx.defer([name, scope]() -> std::string {
    const std::vector<std::string> known = declared_axes(file_roots(scope));
    if (std::binary_search(known.begin(), known.end(), name)) return {};
    std::string list;
    for (const std::string& k : known) list += (list.empty() ? "\"" : ", \"") + k + "\"";
    return "no binding declares the axis \"" + name + "\"" + did_you_mean(name, known) + " (declared: " + list + ")";
  });
  return {};
}

}  // namespace cy
