#pragma once
// Life about the site on the game clock: people and machines that wander within an area and walk
// round what stands in their way, and followers that keep near a target (gulls circling a ship, a
// dog after a worker). They move only their own object, from seeded draws and the frame's game
// time, so every run moves them the same way; put them on objects without colliders, so physics
// and recordings stay as they are.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

// Walks from one goal to the next, each drawn at random inside `area` (metres across on x and z,
// centred where the object was placed), standing a while at each. It keeps `clearance` metres from
// the centre of every object in `obstacles`, steering round them on its way, and stands on the
// terrain where there is one.
class Wandering : public Component {
 public:
  vec2 area{20, 20};
  float speed = 1.4f;    // m/s
  float turnRate = 180;  // degrees a second
  float pause = 2;       // seconds at a goal, on average
  std::vector<Ref<GameObject>> obstacles;
  float clearance = 2;  // metres
  int seed = 1;

  void on_start() override;
  void on_frame() override;

 private:
  float draw();  // the next of this wanderer's repeatable draws in [0, 1)
  vec2 pick_goal();
  vec2 steer(vec2 at) const;
  vec2 keep_clear(vec2 at) const;
  vec2 inside_area(vec2 at) const;

  vec2 home_{0};
  vec2 goal_{0};
  float heading_ = 0;    // degrees about y, 0 facing +z
  float waiting_ = 0;    // seconds still to stand
  float goal_time_ = 0;  // seconds left to reach the goal before another is drawn
  std::uint32_t draws_ = 0;
};

// Keeps `distance` metres from `target` (across the ground) and `height` metres above it. With
// `circleSpeed` 0 it walks after the target at up to `speed` and stops at its distance, facing it;
// otherwise it circles the target at that many degrees a second, starting `phase` degrees round,
// rising and falling by `bob` metres. Without a target it circles the point where it was placed.
class Following : public Component {
 public:
  Ref<GameObject> target;
  float distance = 4;
  float height = 0;
  float speed = 4;  // m/s at most
  float circleSpeed = 0;
  float phase = 0;
  float bob = 0;

  void on_start() override;
  void on_frame() override;

 private:
  vec3 centre() const;
  vec3 anchor_{0};
  float angle_ = 0;  // degrees round the target, while circling
};

}  // namespace cy
