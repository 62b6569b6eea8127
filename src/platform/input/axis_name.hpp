#pragma once
// A component field that names one of the rig's axes. It is text like any other, but the scene
// loader checks it (axis_name_field.hpp): a name that no binding declares is a load error, so a
// misspelt axis cannot leave a control silently dead.
#include <string>
#include <vector>

namespace cy {

class GameObject;

struct AxisName : std::string {
  using std::string::string;
  AxisName(std::string name) : std::string(std::move(name)) {}  // NOLINT: text converts freely
};

// Every axis name declared under `roots`: the default bindings', the mouse wheel's and those of
// every AxisBindings component in the hierarchies, sorted, each once.
std::vector<std::string> declared_axes(const std::vector<const GameObject*>& roots);

class World;
// Why code or a script may not use the axis `name` in `world` (no binding of the running scene
// declares it), with the nearest declared name; "" when it is declared.
std::string undeclared_axis(const World& world, const std::string& name);

}  // namespace cy
