/*
 * Decides when a run stops and how it is reported; a quit request outranks the time limit in both.
 */
#include "app/run_loops.hpp"

namespace cy {

bool keeps_running(const World& world, std::optional<double> until) {
  return !world.quit_requested() && (!until || world.time().real_time + 1e-9 < *until);
}

RunEnd loop_end(const World& world) {
  if (!world.quit_requested()) return {0, "until"};
  return {world.exit_code(), world.exit_code() == 0 ? "quit" : "error"};
}

}  // namespace cy
