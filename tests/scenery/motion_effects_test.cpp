// Scrolling textures and floating objects on the deterministic clock.
#include "platform/scene/motion_effects.hpp"
#include "platform/scene/render_components.hpp"
#include "scenery_fixture.hpp"

namespace cy::testing {
namespace {

using MotionEffects = SceneryTest;

// Offsets wrap into the range 0 to 1. After 2 seconds the belt's x is 0.25 * 2 = 0.5, and its y is
// -0.2, which wraps to 0.8.
TEST_F(MotionEffects, TexturesScrollBySpeedPerAxisOnTheNamedProperty) {
  load(R"({"objects": [
    {"name": "Belt", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
       {"type": "TextureScroller", "speed": [0.25, -0.1]}]},
    {"name": "Sea", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer", "material": {"normalOffset": [0.5, 0]}},
       {"type": "TextureScroller", "property": "_NormalMap", "speed": [0, 0.2]}]}]})");
  world.advance(2.0);
  const Material& belt = component<MeshRenderer>("Belt").material;
  // Expected offsets come from the world's own clock, so they match the time its steps reached.
  const float t = static_cast<float>(world.time().time);
  EXPECT_NEAR(belt.textureOffset.x, std::fmod(0.25f * t, 1.0f), 1e-4f);
  EXPECT_NEAR(belt.textureOffset.y, 1.0f - std::fmod(0.1f * t, 1.0f), 1e-4f);
  const Material& sea = component<MeshRenderer>("Sea").material;
  EXPECT_EQ(sea.textureOffset, vec2(0)) << "only the named property moves";
  // The scroll adds to the offset the material was loaded with: x has speed 0 and keeps its 0.5.
  EXPECT_NEAR(sea.normalOffset.x, 0.5f, 1e-6f);
  EXPECT_NEAR(sea.normalOffset.y, std::fmod(0.2f * t, 1.0f), 1e-4f);
  EXPECT_NE(
      load_error(R"({"objects": [{"name": "X", "components": [{"type": "TextureScroller", "property": "_Bump"}]}]})"),
      "");
}

// Placed at y = -0.5 with height 0.3, the buoy swings between -0.8 and -0.2. The 240 frames last 4
// seconds, two full periods, so both ends are sampled.
TEST_F(MotionEffects, FloatingBobsAboutWhereItWasPlacedAndRollsWithinItsLimit) {
  load(R"({"objects": [{"name": "Buoy", "position": [4, -0.5, 9], "components": [
      {"type": "Floating", "height": 0.3, "period": 2, "roll": 5}]}]})");
  GameObject& buoy = object("Buoy");
  float lowest = 1e9f, highest = -1e9f, most_tilt = 0;
  for (int frame = 0; frame < 240; ++frame) {
    world.advance(1.0 / 60.0);
    const vec3 p = buoy.transform().position();
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.z, 9);
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
    const vec3 up = buoy.transform().rotation() * vec3(0, 1, 0);
    // Tilt is the angle between the buoy's up and the world's. Rounding can push up.y just past 1,
    // where acos gives NaN, hence the clamp.
    most_tilt = std::max(most_tilt, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
  }
  EXPECT_NEAR(highest, -0.2f, 0.02f);
  EXPECT_NEAR(lowest, -0.8f, 0.02f);
  EXPECT_GT(most_tilt, 2.0f);
  // The upper bound is 6 degrees, a fifth above the roll setting.
  EXPECT_LT(most_tilt, 5.0f * 1.2f);
}

}  // namespace
}  // namespace cy::testing
