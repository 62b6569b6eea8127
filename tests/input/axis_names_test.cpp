// Fields that name an axis: a name no binding declares fails the load, naming the file, the
// place and the axis, with the names that are declared; declared names load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../core/temp_dir.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/world.hpp"

namespace cy::testing {
namespace {

// A tower crane's pad declares its own axes beside the controls that write them.
constexpr const char* kCranePrefab = R"({"name": "Crane", "components": [
    {"type": "AxisBindings", "bindings": [{"axis": "SCranRotateHor", "negativeKeys": ["A"], "positiveKeys": ["D"]}]}],
  "children": [{"name": "Left", "components": [{"type": "HoldButton", "axis": "SCranRotateHor", "value": -1}]}]})";

// One row of the table below: a scene and the LoadError it must produce. Rows are filled by
// position, so a new field has to be added to each row in the same place. Rows that load leave the
// five expectation fields empty.
struct AxisCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // A JSON array of objects; the test wraps it into {"objects": ...} before loading.
  const char* scene;
  const char* file;  // "scene" or the prefab's file name; empty when the scene loads
  // The path from the top of the file, joined by slashes. A prefab placed without a name of its
  // own appears as "?", as in Yard/?/Left.
  const char* object;
  const char* component;
  const char* field;
  const char* axis;
};

// The rows also fix which file gets the blame. An override written in the scene is the scene's
// error, even though the field belongs to a prefab. A prefab must declare what it uses:
// TestLiftPad fails on "Lift" although the scene around it binds that axis.
const AxisCase kCases[] = {
    {"declared_in_the_scene",
     R"([{"name": "Keys", "components": [{"type": "AxisBindings", "bindings": [{"axis": "Boom"}]}]},
         {"name": "Up", "components": [{"type": "HoldButton", "axis": "Boom"}]}])",
     "", "", "", "", ""},
    {"default_and_wheel_axes_need_no_binding",
     R"([{"name": "Pad", "components": [{"type": "DirectionPad", "horizontalAxis": "Horizontal",
                                          "verticalAxis": "Vertical"}]},
         {"name": "Zoom", "components": [{"type": "HoldButton", "axis": "Mouse ScrollWheel"}]}])",
     "", "", "", "", ""},
    {"declared_and_used_in_a_prefab", R"([{"name": "Yard", "children": [{"prefab": "TestCrane"}]}])", "", "", "", "",
     ""},
    {"misspelt_in_the_scene",
     R"([{"name": "Keys", "components": [{"type": "AxisBindings", "bindings": [{"axis": "Boom"}]}]},
         {"name": "Canvas", "children": [{"name": "Up", "components": [{"type": "HoldButton", "axis": "Bom"}]}]}])",
     "scene", "Canvas/Up", "HoldButton", "axis", "Bom"},
    {"declared_by_nobody",
     R"([{"name": "Stick", "components": [{"type": "Joystick", "horizontalAxis": "Horizontal",
                                            "verticalAxis": "Verticle"}]}])",
     "scene", "Stick", "Joystick", "verticalAxis", "Verticle"},
    {"vehicle_throttle",
     R"([{"name": "Truck", "components": [{"type": "VehicleController", "throttleAxis": "Throttle"}]}])", "scene",
     "Truck", "VehicleController", "throttleAxis", "Throttle"},
    {"slider", R"([{"name": "Trolley", "components": [{"type": "SliderAxis", "axis": "PortTroley"}]}])", "scene",
     "Trolley", "SliderAxis", "axis", "PortTroley"},
    {"an_override_in_the_scene_is_checked_there",
     R"([{"name": "Yard", "children": [{"prefab": "TestCrane", "overrides": {
         "Left": {"HoldButton": {"axis": "SCranRotateHorr"}}}}]}])",
     "scene", "Yard/?/Left", "HoldButton", "axis", "SCranRotateHorr"},
    {"a_prefab_cannot_use_a_scene_binding",
     R"([{"name": "Keys", "components": [{"type": "AxisBindings", "bindings": [{"axis": "Lift"}]}]},
         {"prefab": "TestLiftPad"}])",
     "TestLiftPad.json", "Pad/Up", "HoldButton", "axis", "Lift"},
};

class AxisNames : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisNames, LoadOnlyWhenABindingDeclaresThem) {
  const AxisCase& c = GetParam();
  // Both prefabs are written for every row. TestLiftPad cannot load on its own terms, yet the good
  // rows must still succeed with it in the folder, so a prefab counts only where a scene places
  // it.
  TempDir assets;
  assets.write("prefabs/TestCrane.json", kCranePrefab);
  assets.write("prefabs/TestLiftPad.json", R"({"name": "Pad", "children": [
      {"name": "Up", "components": [{"type": "HoldButton", "axis": "Lift"}]}]})");
  World world;
  auto result = load_scene_json(world, nlohmann::json::parse(std::string(R"({"objects": )") + c.scene + "}"), "scene",
                                assets.str());
  // Null when the result holds something other than an error, which is how success is recognised
  // here.
  const LoadError* e = std::get_if<LoadError>(&result);
  // Looks at the first character: an empty string starts with its terminator, so the row expects a
  // successful load.
  if (!*c.file) {
    // The message is evaluated only when the check fails, so a null pointer is not followed on
    // success.
    EXPECT_EQ(e, nullptr) << e->message();
    return;
  }
  ASSERT_NE(e, nullptr) << "the scene loaded";
  // Only the end is compared, which lets a folder stand before the prefab's file name.
  EXPECT_TRUE(e->file.ends_with(c.file)) << e->file;
  EXPECT_EQ(e->object, c.object);
  EXPECT_EQ(e->component, c.component);
  EXPECT_EQ(e->field, c.field);
  // The quotes are part of the search, so the whole axis name has to match and not just its
  // beginning.
  EXPECT_NE(e->problem.find("no binding declares the axis \"" + std::string(c.axis) + "\""), std::string::npos)
      << e->problem;
  // These three are expected in every failing row, including those whose scene has no AxisBindings
  // at all.
  for (const char* known : {"\"Horizontal\"", "\"Vertical\"", "\"Mouse ScrollWheel\""})
    EXPECT_NE(e->problem.find(known), std::string::npos) << "the declared names are listed: " << e->problem;
}

INSTANTIATE_TEST_SUITE_P(Fields, AxisNames, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AxisCase>& p) { return std::string(p.param.name); });

TEST(AxisNames, ListTheAxesDeclaredInTheFile) {
  TempDir assets;
  assets.write("prefabs/TestCrane.json", kCranePrefab);
  World world;
  // The override doubles the last letter of the axis, while the binding inside the prefab keeps
  // the right spelling.
  auto result = load_scene_json(world, nlohmann::json::parse(R"({"objects": [{"prefab": "TestCrane", "overrides": {
      "Left": {"HoldButton": {"axis": "SCranRotateHorr"}}}}]})"),
                                "scene", assets.str());
  // Stops here on a successful load, since std::get would throw on the wrong alternative.
  ASSERT_TRUE(std::holds_alternative<LoadError>(result));
  // The closing quote matters: without it the misspelt "SCranRotateHorr", which the message also
  // quotes, would satisfy the search.
  EXPECT_NE(std::get<LoadError>(result).problem.find("\"SCranRotateHor\""), std::string::npos)
      << "the prefab's own binding is among the declared names";
}

}  // namespace
}  // namespace cy::testing
