#pragma once
// Reading an AxisName field from a scene. Include in the .cpp that registers such a field.
#include "platform/core/register.hpp"
#include "platform/input/axis_name.hpp"

namespace cy {

template <>
struct FieldCodec<AxisName> {
  static constexpr const char* name = "an axis name";
  // Stores the name now; once every object of the load exists, fails unless the default bindings
  // or an AxisBindings in the same file (or its prefabs) declare it.
  static std::string read(const json& v, AxisName& out, LoadContext& ctx, bool required);
  static void remap(AxisName&, const RefRemap&) {}
  static json write(const AxisName& a) { return std::string(a); }
  static json schema() {
    return detail::schema_of("axis name", {{"type", "string"}, {"description", "a rig axis that a binding declares"}});
  }
};

}  // namespace cy
