#pragma once
// A walker that follows its target once it is within range, and stands for good once it has come
// near. It walks with the character controller and plays the walk and idle clips of its animation
// player, both on its own object.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/scene/character_component.hpp"
#include "platform/scene/clip_player.hpp"

namespace cy {

class PlayerFollower : public Component {
 public:
  float maxForwardSpeed = 6;
  float gravity = 20;
  std::string Idle = "Idle";  // clip names of the animation player
  std::string Walk = "Walk";
  Ref<GameObject> targetPlayer;
  int32_t followRange = 20;

  static constexpr float kStopDistance = 3.0f;
  static constexpr float kNearDistance = 5.0f;
  static constexpr float kTurnRate = 10.0f;

  void on_start() override;
  void on_step() override;

 private:
  void play(const std::string& clip, bool loop);
  Ref<CharacterController> controller;
  Ref<ClipPlayer> animation;
  vec3 moveDirection{0};
  bool isNear = false;
};

}  // namespace cy
