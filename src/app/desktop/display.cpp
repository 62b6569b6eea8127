/*
 * Counts a display as present when DISPLAY or WAYLAND_DISPLAY is set and not empty.
 */
#include <cstdlib>

#include "app/run_loops.hpp"

namespace cy {
namespace {
bool named(const char* variable) {
  const char* v = std::getenv(variable);
  return v && *v;
}
}  // namespace

bool display_available() { return named("DISPLAY") || named("WAYLAND_DISPLAY"); }

}  // namespace cy
