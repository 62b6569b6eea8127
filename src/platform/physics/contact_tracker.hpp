#pragma once
// Turns the set of collider pairs touching after each step into enter, stay and exit events, in
// a fixed order: trigger enters, trigger stays, trigger exits, collision enters, each group
// sorted by (lower collider id, higher collider id).
#include <functional>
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
  // The two objects the pair was found between, for the caller's test of which pairs rest.
  const void* objects[2] = {nullptr, nullptr};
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
  // Tells whether a pair of the last step still touches exactly as it did (both sides rest), so
  // that it is carried over without being collected again.
  using Resting = std::function<bool(const TouchingPair&)>;

  // `touching` may list a pair several times (one entry per contact point) and in any order;
  // the deepest entry of a pair gives its point and normal. Pairs of the last step for which
  // `resting` holds are carried over as they were; `touching` must not list them. Returns this
  // step's events (valid until the next update).
  const std::vector<PairEvent>& update(std::vector<TouchingPair> touching, const Resting& resting = {});

  // The collider was removed or disabled: its pairs end without an exit event.
  void forget(ColliderId collider);

  std::size_t pair_count() const { return touching_.size(); }

 private:
  std::vector<TouchingPair> touching_;  // last step's pairs, sorted, one per pair
  std::vector<TouchingPair> merged_;    // this step's, built here and then swapped in
  // This step's events by group, kept to save their memory from step to step.
  std::vector<PairEvent> stays_, exits_, collisions_, events_;
};

}  // namespace cy::physics
