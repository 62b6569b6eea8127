// Key and pad bindings of the rig's axes, beside on-screen controls and scripted values.
#include "../core/log_capture.hpp"
#include "../core/temp_dir.hpp"
#include "input_world.hpp"
#include "platform/input/axis_bindings.hpp"
#include "platform/input/touch_controls.hpp"

namespace cy::testing {
namespace {

// Feeds key, stick and mouse changes into an input system and reads the resulting axis values. The
// two helpers each send one change and then step one frame, so an axis can be read straight after
// the call. Keys and sticks keep their state between calls, which the tests use to combine
// sources; a source must be released before another is measured alone. Axis values live outside
// the world, and the base fixture clears them before each test.
class Bindings : public InputWorld {
 protected:
  void key(const char* name, bool down) {
    sink.key(name, down);
    frame();
  }
  void stick(const char* axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 3;
    e.caxis.axis = static_cast<Uint8>(devices::gamepad_axis_from_name(axis));
    // Scales -1 to 1 onto SDL's signed 16-bit range: 1 gives 32767 and 0.5 gives 16383. Values
    // beyond that range would not fit.
    e.caxis.value = static_cast<Sint16>(value * 32767);
    input.handle_event(e);
    frame();
  }
};

struct KeyCase {
  const char* axis;
  const char* key;
  float value;
};

TEST_F(Bindings, DefaultKeysDriveHorizontalAndVerticalToExactlyOne) {
  for (const KeyCase& c : {KeyCase{"Horizontal", "A", -1}, KeyCase{"Horizontal", "Right", 1},
                           KeyCase{"Vertical", "W", 1}, KeyCase{"Vertical", "Down", -1}}) {
    // Each key is released before the next row, so no row sees the key of another.
    key(c.key, true);
    EXPECT_EQ(axes::get(c.axis), c.value) << c.key;
    key(c.key, false);
    EXPECT_EQ(axes::get(c.axis), 0.0f) << c.key << " released";
  }
}

TEST_F(Bindings, OpposingKeysCancel) {
  key("A", true);
  key("D", true);
  EXPECT_EQ(axes::get("Horizontal"), 0.0f);
  // The axis must be worked out again from the keys still held: with A gone, D alone gives 1, not
  // 0.
  key("A", false);
  EXPECT_EQ(axes::get("Horizontal"), 1.0f);
}

TEST_F(Bindings, LeftStickDrivesTheDefaultAxesWithUpPositive) {
  stick("lefty", -1);  // SDL's stick y grows downwards: this is pushed fully up
  EXPECT_EQ(axes::get("Vertical"), 1.0f);
  stick("lefty", 0.05f);  // inside the dead zone
  EXPECT_EQ(axes::get("Vertical"), 0.0f);
  // Full travel still reaches exactly 1 above, so what remains outside the dead zone is stretched;
  // half travel therefore lands below 0.5.
  stick("leftx", 0.5f);
  EXPECT_GT(axes::get("Horizontal"), 0.3f);
  EXPECT_LT(axes::get("Horizontal"), 0.5f) << "the dead zone is taken out of the travel";
  // The stick is still at half travel here, so adding both sources would give a value above -1.
  key("A", true);
  EXPECT_EQ(axes::get("Horizontal"), -1.0f) << "a held key wins over the stick";
}

TEST_F(Bindings, SceneBindingFeedsTheSameAxisAsTheOnScreenPad) {
  auto& bindings = world.create("Controls").add_component<AxisBindings>();
  bindings.bindings.push_back({"SCranRotateHor", {"A"}, {"D"}, "leftx", false});
  GameObject& pad = widget(canvas(), "Pad", {200, 200}, {200, 200});
  auto& arrows = pad.add_component<DirectionPad>();
  arrows.horizontalAxis = "SCranRotateHor";
  arrows.verticalAxis = "SCranRotateVer";

  key("D", true);
  EXPECT_EQ(axes::get("SCranRotateHor"), 1.0f);
  key("D", false);
  // The pad spans x 100 to 300 around its centre at 200, so x 120 is a press well to the left at
  // middle height.
  mouse_down({120, 200});
  EXPECT_EQ(axes::get("SCranRotateHor"), -1.0f) << "the pad";
  mouse_up({120, 200});
  stick("leftx", 1);
  EXPECT_EQ(axes::get("SCranRotateHor"), 1.0f) << "the stick";
  stick("leftx", 0);
  EXPECT_EQ(axes::get("SCranRotateHor"), 0.0f);
}

TEST_F(Bindings, ABindingFollowsItsNamesWhenCodeChangesThem) {
  auto& bindings = world.create("Controls").add_component<AxisBindings>();
  bindings.bindings.push_back({"HookLift", {"S"}, {"W"}, "", false});
  key("W", true);
  EXPECT_EQ(axes::get("HookLift"), 1.0f);
  key("W", false);
  // W is released before the names change, so no key is held across the switch.
  bindings.bindings[0].positiveKeys = {"Q"};
  bindings.bindings[0].padAxis = "righty";
  key("W", true);
  EXPECT_EQ(axes::get("HookLift"), 0.0f) << "the old key no longer drives it";
  key("W", false);
  key("Q", true);
  EXPECT_EQ(axes::get("HookLift"), 1.0f) << "the new key does";
  key("Q", false);
  // SDL's +1 arrives as +1 here, unlike on the default Vertical axis, where -1 reads as 1.
  stick("righty", 1);
  EXPECT_EQ(axes::get("HookLift"), 1.0f) << "and the new stick";
}

TEST_F(Bindings, AScriptedValueLastsUntilABindingChanges) {
  axes::set("Horizontal", 0.5f);
  frame();
  frame();
  EXPECT_EQ(axes::get("Horizontal"), 0.5f) << "idle keys do not overwrite it";
  // Press and release are both changes: the axis ends at 0 and does not fall back to the scripted
  // 0.5.
  key("D", true);
  key("D", false);
  EXPECT_EQ(axes::get("Horizontal"), 0.0f) << "a released key returns the axis to rest";
}

TEST_F(Bindings, ABadKeyNameStopsTheSceneLoadWithItsPlace) {
  TempDir assets;
  assets.write("scenes/Bad.json", R"({"objects": [{"name": "Controls", "components": [
      {"type": "AxisBindings", "bindings": [{"axis": "SCranRotateHor", "negativeKeys": ["A"], "positiveKeys": ["Dee"]}]}]}]})");
  world.scenes().set_asset_dir(assets.str());
  LogCapture log;
  const auto error = world.scenes().load_now("Bad");
  ASSERT_TRUE(error);
  // The message has to lead from the file through object and component to the list entry and the
  // bad name.
  for (const char* part : {"Bad.json", "Controls", "AxisBindings", "bindings[0]", "Dee"})
    EXPECT_NE(error->find(part), std::string::npos) << part << " missing from: " << *error;
}

}  // namespace
}  // namespace cy::testing
