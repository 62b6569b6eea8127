// The orbit camera under the player's mouse, fed through the input system by a script: a drag turns
// it within its pitch limits, the wheel zooms within its distances, and it circles by itself only
// while nobody touches it.
#include "platform/scene/orbit_camera.hpp"

#include "platform/input/axes.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/input_system.hpp"
#include "scenery_fixture.hpp"

namespace cy::testing {
namespace {

class OrbitCameraTest : public SceneryTest {
 protected:
  void TearDown() override {
    if (player_) world.remove_system(*player_);
    world.remove_system(input_);
    axes::clear();
  }
  // Loads one orbit camera with these extra fields and plays the input script on it.
  OrbitCamera& start(const std::string& fields, const std::string& script) {
    axes::clear();
    world.add_system(input_);
    std::vector<ScriptLine> lines;
    if (auto e = parse_input_script(script, "test.input", lines)) ADD_FAILURE() << e->message;
    player_ = std::make_unique<InputScriptPlayer>(std::move(lines), "test.input", input_.script_sink());
    world.add_system(*player_);
    load(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}, {"type": "OrbitCamera",
        "centre": [10, 0, 0], "yaw": 0, "pitch": 30, "distance": 50, "minDistance": 20, "maxDistance": 80,
        "minPitch": 10, "maxPitch": 60, "autoOrbit": 6, "idleSeconds": 2)" +
         fields + "}]}]}");
    return component<OrbitCamera>("Cam");
  }
  void wheel_notches(int notches) {  // as the window writes them: one frame each
    for (int i = 0; i < std::abs(notches); ++i) {
      axes::set(axes::kScrollWheel, notches > 0 ? 1.0f : -1.0f);
      world.frame(1.0f / 60);
      axes::set(axes::kScrollWheel, 0);
      world.frame(1.0f / 60);
    }
  }
  void play_until(double seconds) {
    while (world.time().real_time + 1e-9 < seconds) world.frame(1.0f / 60);
  }

  InputSystem input_{glm::ivec2{1280, 720}};
  std::unique_ptr<InputScriptPlayer> player_;
};

TEST_F(OrbitCameraTest, ItCirclesByItselfWhileIdleLookingAtItsCentreFromItsDistance) {
  OrbitCamera& cam = start("", "");
  play_until(2.0);
  EXPECT_NEAR(cam.yaw, 6 * 2.0, 0.2) << "idle from the start: 6 degrees a second";
  const Transform& t = cam.transform();
  EXPECT_NEAR(glm::distance(t.position(), vec3(10, 0, 0)), 50, 1e-3);
  EXPECT_GT(glm::dot(t.forward(), glm::normalize(vec3(10, 0, 0) - t.position())), 0.9999f);
  EXPECT_NEAR(t.position().y, 50 * std::sin(glm::radians(30.0f)), 1e-3);
}

TEST_F(OrbitCameraTest, ADragTurnsItWithinItsPitchLimitsAndHoldsTheAutoOrbitUntilIdle) {
  // Right 100 px, then down 1000 px: far past the lowest pitch.
  OrbitCamera& cam = start("", R"(0.5 pointer down 640 360
0.6 pointer move 740 360
0.7 pointer move 740 1360
0.8 pointer up 740 1360
)");
  play_until(0.55);
  const float before = cam.yaw;
  play_until(0.65);
  EXPECT_NEAR(normalize_angle(cam.yaw - before), 100 * 1.5f / 5, 0.2f);
  play_until(0.9);
  EXPECT_FLOAT_EQ(cam.pitch, 60) << "stops at maxPitch";
  const float dragged = cam.yaw;
  play_until(2.7);
  EXPECT_FLOAT_EQ(cam.yaw, dragged) << "still within idleSeconds of the drag";
  play_until(4.0);
  EXPECT_GT(normalize_angle(cam.yaw - dragged), 3) << "circling again";
  cam.orbit({0, -5000});
  EXPECT_FLOAT_EQ(cam.pitch, 10) << "and up to minPitch";
}

TEST_F(OrbitCameraTest, TheWheelZoomsWithinItsDistances) {
  OrbitCamera& cam = start(R"(, "autoOrbit": 0)", "");
  world.frame(1.0f / 60);
  wheel_notches(1);
  EXPECT_NEAR(cam.distance, 45, 1e-3) << "a notch towards the player: a tenth closer";
  wheel_notches(40);
  EXPECT_FLOAT_EQ(cam.distance, 20);
  EXPECT_NEAR(glm::distance(cam.transform().position(), vec3(10, 0, 0)), 20, 1e-3);
  wheel_notches(-40);
  EXPECT_FLOAT_EQ(cam.distance, 80);
}

TEST_F(OrbitCameraTest, LimitsThatCannotHoldAreLoadErrors) {
  for (const char* fields : {R"("minDistance": 0)", R"("minDistance": 30, "maxDistance": 20)", R"("maxPitch": 95)",
                             R"("minPitch": 40, "maxPitch": 20)"})
    EXPECT_NE(load_error(std::string(R"({"objects": [{"name": "C", "components": [{"type": "OrbitCamera", )") + fields +
                         "}]}]}"),
              "")
        << fields;
}

}  // namespace
}  // namespace cy::testing
