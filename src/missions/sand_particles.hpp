#pragma once
// A stream of poured sand or gravel. In levels 7 and 9 its first hit on the receiving object named
// "UpComing" raises that object to a fixed height; one task is reported when it gets there.
#include "platform/core/component.hpp"

namespace cy {

class SandParticles : public Component {
 public:
  static constexpr float kLevel7Height = 7.84f;
  static constexpr float kLevel7Seconds = 10.0f;
  static constexpr float kLevel9Height = 10.0f;
  static constexpr float kLevel9Seconds = 15.0f;

  void on_particle_hit(GameObject& other) override;
};

}  // namespace cy
