#pragma once
// Small scenery motions on the game clock: textures that scroll (a conveyor belt, a flag, water)
// and objects that float, bobbing and rolling on the water (buoys, a moored dinghy). They move only
// what they sit on and its drawing; put them on objects without colliders, so physics and
// recordings stay as they are.
#include <string>

#include "platform/core/component.hpp"

namespace cy {

// Moves the texture of material property `property` ("_MainTex" or "_NormalMap") of this object's
// MeshRenderer by `speed` texture widths a second on each axis.
class TextureScroller : public Component {
 public:
  std::string property = "_MainTex";
  vec2 speed{0.1f, 0};

  void on_start() override;
  void on_frame() override;

 private:
  vec2 start_{0};
};

// Bobs `height` metres up and down every `period` seconds about where the object was placed,
// rolling and pitching by up to `roll` degrees a little out of step; `phase` (0..1) starts it
// part of the way through, so neighbours do not move in step.
class Floating : public Component {
 public:
  float height = 0.25f;
  float period = 3.5f;
  float roll = 4;
  float phase = 0;

  void on_start() override;
  void on_frame() override;

 private:
  vec3 rest_position_{0};
  quat rest_rotation_{1, 0, 0, 0};
  double started_ = 0;
};

}  // namespace cy
