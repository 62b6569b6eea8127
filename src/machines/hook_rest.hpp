#pragma once
// A hanging hook, and the load it carries, rest on what lies below them: each physics step after
// the crane has moved, the rope is hauled in just enough that neither passes through the ground,
// a deck or another load. Coming to rest plays the hook's thud and writes a `rest` trace line.
#include <cstdint>

#include "machines/crane_motion.hpp"
#include "platform/core/world.hpp"

namespace cy {

// How far an empty hook's volume sinks into what it rests on, so that its trigger touches a load
// to grab it.
inline constexpr float kHookGrabDepth = 0.1f;

struct Clearance {
  float room;                   // metres; negative when already that deep in something
  GameObject* below = nullptr;  // what it would rest on; nullptr when nothing lies below
  vec3 bottom{0};               // the bottom centre of what hangs lowest (the load, else the hook)
  vec3 landing{0};              // straight below it, where it would come to rest
  bool water = false;           // it would fall into water: `landing` is on the water's surface
};

// How far `hook` (at its pose now) can go straight down before its volume, or the box of the load
// it carries, meets a solid collider. Over water (an object named "Water" above what is solid
// below, or with nothing solid below) it would land on the water's surface. The hook's volume is its BoxCollider; the
// carried load is its Hook component's load.
Clearance clearance_below(World& world, GameObject& hook);
// The same for what is shown (the drop line, the crane's views, the guide), which ask it several
// times a frame: worked out once a frame while the hook and its load keep their places.
Clearance clearance_shown(World& world, GameObject& hook);

class HookRest {
 public:
  // After the crane's moves of a step: `hang` is the point the hook follows (on the rope, whose
  // local Y scale is `value`), `hook` still stands where it hung at the step's start. Shortens the
  // rope where the hang point would take the hook below its clearance, never past
  // `range.shortest`.
  void settle(World& world, GameObject& rope, float& value, const RopeRange& range, GameObject& hook,
              const Transform& hang);
  bool resting() const { return resting_; }

 private:
  bool resting_ = false;
};

}  // namespace cy
