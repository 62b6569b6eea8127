// The pose viewer: F2 stops the scene and flies a free camera; the pose of the object under the
// pointer is copied as scene JSON; triggers and markers are outlined; F2 gives the scene back.
#include "platform/scene/pose_viewer.hpp"
#include "machine_world.hpp"
#include "platform/input/axis_bindings.hpp"
#include "platform/input/input_system.hpp"
#include "platform/input/rig.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/scene/render_components.hpp"

namespace cy::testing {
namespace {

class Poses : public MachineWorld {
 protected:
  static constexpr glm::ivec2 kWindow{800, 600};
  void SetUp() override {
    main_camera::set_window_size(kWindow);
    world->add_system(input);
    physics = std::make_unique<PhysicsSystem>(*world);
    view = &make("View", nullptr, {0, 1, -20});
    view->add_component<Camera>().depth = 3;
    GameObject& marker = make("Position", nullptr, {0, 0, 0});
    marker.transform().set_euler({0, 90, 0});
    auto& box = marker.add_component<BoxCollider>();
    box.size = vec3(4);
    box.isTrigger = true;
    make("Wall", nullptr, {30, 0, 0}).add_component<BoxCollider>();  // solid: not outlined
    world->add_system(viewer);
    frame();
  }
  void TearDown() override {
    world->remove_system(viewer);
    world->remove_system(input);
  }
  void frame() { world->frame(1.0f / 60); }
  void tap(const char* key) {
    sink.key(key, true);
    frame();
    sink.key(key, false);
    frame();
  }
  GameObject* free_camera() const {
    Camera* main = main_camera::find(*world);
    return main && &main->game_object() != view ? &main->game_object() : nullptr;
  }

  InputSystem input{kWindow};
  RawInputSink sink = input.script_sink();
  std::unique_ptr<PhysicsSystem> physics;
  GameObject* view = nullptr;
  std::string shown, copied, saved;
  render::Overlay drawn;
  PoseViewer viewer{{[this](const std::string& t) { shown = t; }, [this](render::Overlay o) { drawn = std::move(o); },
                     [this](const std::string& t) { copied = t; }, [] { return kWindow; },
                     [this](const std::string& file) { saved = file; }}};
};

TEST_F(Poses, F2StopsTheSceneAndFliesAFreeCameraFromTheView) {
  world->time().scale = 0.5f;
  tap("F2");
  ASSERT_TRUE(viewer.on());
  EXPECT_EQ(world->time().scale, 0.0f);
  ASSERT_NE(free_camera(), nullptr);
  EXPECT_EQ(free_camera()->transform().position(), vec3(0, 1, -20));
  sink.key("W", true);
  for (int i = 0; i < 60; ++i) frame();  // a second of real time forward
  sink.key("W", false);
  frame();
  EXPECT_NEAR(free_camera()->transform().position().z, -20 + 12, 0.5f);
  EXPECT_NE(shown.find("camera {\"position\": [0, 1, -8"), std::string::npos) << shown;
  tap("F2");
  EXPECT_FALSE(viewer.on());
  EXPECT_EQ(world->time().scale, 0.5f);
  EXPECT_EQ(free_camera(), nullptr);
  EXPECT_EQ(shown, "");
  EXPECT_TRUE(drawn.empty());
}

TEST_F(Poses, CCopiesThePoseOfTheObjectUnderThePointer) {
  tap("F2");
  sink.pointer("move", kWindow.x / 2.0f, kWindow.y / 2.0f);  // the marker is in the middle of the view
  tap("C");
  EXPECT_EQ(copied, R"({"position": [0, 0, 0], "rotation": [0, 90, 0]})");
  EXPECT_NE(shown.find("under the pointer: Position"), std::string::npos) << shown;
  sink.pointer("move", 5, 5);  // sky: the camera's own pose
  tap("C");
  EXPECT_EQ(copied, R"({"position": [0, 1, -20], "rotation": [0, 0, 0]})");
  tap("P");
  EXPECT_EQ(saved, "pose-view-1.png");
}

// C copies a pose and W flies the camera: while the viewer is on no key reaches the game (a
// crane's View button on C, a vehicle on W); with the viewer off they do again.
TEST_F(Poses, TheViewerKeepsTheKeysFromTheGame) {
  make("Bindings").add_component<AxisBindings>().bindings.push_back(AxisBinding{"Throttle", {}, {"W"}});
  auto game_sees = [&](const char* key) {
    sink.key(key, true);
    frame();
    const bool seen = rig::key_went_down(key) && rig::key_held(key);
    const float axis = axes::get("Throttle");
    sink.key(key, false);
    frame();
    return seen || axis != 0;
  };
  tap("F2");
  ASSERT_TRUE(viewer.on());
  EXPECT_FALSE(game_sees("C"));
  EXPECT_FALSE(game_sees("W"));
  EXPECT_FALSE(copied.empty());  // the viewer itself still had the C
  tap("F2");
  EXPECT_TRUE(game_sees("C"));
  EXPECT_TRUE(game_sees("W"));
}

TEST_F(Poses, TriggersAndMarkersAreOutlinedWithTheirNames) {
  tap("F2");
  int frames = 0, labels = 0;
  for (const auto& item : drawn) {
    if (std::holds_alternative<render::OverlayQuad>(item)) ++frames;
    if (auto* text = std::get_if<render::OverlayText>(&item)) {
      ++labels;
      EXPECT_EQ(text->text, "Position");
    }
  }
  EXPECT_EQ(frames, 4);  // the marker's four sides; the solid wall has none
  EXPECT_EQ(labels, 1);
}

TEST(PoseJson, RoundsToCentimetresAndTenthsOfADegree) {
  EXPECT_EQ(pose_json({1.23456f, -0.001f, 100}, {30.04f, -89.96f, 0}),
            R"({"position": [1.23, 0, 100], "rotation": [30, -90, 0]})");
}

}  // namespace
}  // namespace cy::testing
