#pragma once
// "The scene's X": the first component of a type that is active and enabled, looked up at the
// moment of use (components keep no references to scene-wide objects).
#include "platform/core/world.hpp"

namespace cy {

template <class T>
T* first_active(const World& world) {
  for (T* c : world.find_components<T>())
    if (c->enabled()) return c;
  return nullptr;
}

}  // namespace cy
