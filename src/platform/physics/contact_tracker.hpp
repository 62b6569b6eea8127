#pragma once
// Turns the set of collider pairs touching after each step into enter, stay and exit events, in
// a fixed order: trigger enters, trigger stays, trigger exits, collision enters, each group
// sorted by (lower collider id, higher collider id).
#include <vector>

#include "platform/physics/physics_types.hpp"

namespace cy::physics {

struct TouchingPair {
  ColliderId a{};  // the lower id
  ColliderId b{};
  bool trigger = false;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float depth = 0.0f;  // penetration, positive when overlapping
};

struct PairEvent {
  ContactKind kind = ContactKind::trigger_enter;
  ColliderId a{};
  ColliderId b{};
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

class ContactTracker {
 public:
  // `touching` may list a pair several times (one entry per contact point) and in any order;
  // the deepest entry of a pair gives its point and normal. Returns this step's events.
  std::vector<PairEvent> update(std::vector<TouchingPair> touching);

  // The collider was removed or disabled: its pairs end without an exit event.
  void forget(ColliderId collider);

  std::size_t pair_count() const { return touching_.size(); }

 private:
  std::vector<TouchingPair> touching_;  // last step's pairs, sorted, one per pair
};

}  // namespace cy::physics
