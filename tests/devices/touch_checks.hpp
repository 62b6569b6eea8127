#pragma once
// Helpers for touch expectations: phases print by name, and a missing touch fails the test
// instead of crashing it.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/devices/input_state.hpp"

namespace cy::devices {

inline void PrintTo(TouchPhase phase, std::ostream* out) { *out << touch_phase_name(phase); }

inline const Touch& touch_at(const InputState& input, int id) {
  static const Touch missing{-1, TouchPhase::cancelled, glm::vec2(-1.0f), glm::vec2(0.0f)};
  const Touch* touch = input.find_touch(id);
  if (!touch) ADD_FAILURE() << "no touch " << id;
  return touch ? *touch : missing;
}

}  // namespace cy::devices
