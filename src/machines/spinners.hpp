#pragma once
// Small motion effects: a beacon turning about the world vertical, wheels turning a fixed angle
// each frame, and a texture scrolling with game time.
#include "platform/core/component.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {

// 100 degrees per second about the world vertical; X and Z stay at their first-frame values.
class Rotate : public Component {
 public:
  static constexpr float kDegreesPerSecond = 100.0f;
  void on_start() override { angle = transform().euler(); }
  void on_frame() override;

 private:
  vec3 angle{0};
};

// Turns about the chosen local axes by turnSpeed x direction degrees every frame.
class WheelMover : public Component {
 public:
  float turnSpeed = 10;
  bool X = false;
  bool Y = false;
  bool Z = false;
  float direction = 1;
  void on_frame() override;
};

// Scrolls the renderer's main texture along U at scrollSpeed units per second of game time.
class MoveOfset : public Component {
 public:
  float scrollSpeed = 0.5f;
  Ref<MeshRenderer> rend;
  void on_start() override { rend = game_object().get_component<MeshRenderer>(); }
  void on_frame() override;
};

}  // namespace cy
