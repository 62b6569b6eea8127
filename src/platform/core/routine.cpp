/*
 * Stores what a suspended routine waits for in its promise, turning a length in seconds into an
 * end time, and destroys the coroutine frame a Routine still owns.
 */
#include "platform/core/routine.hpp"

#include <exception>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace cy {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error(std::string("a wait routine failed: ") + e.what());
  } catch (...) {
    log::error("a wait routine failed");
  }
  // Set after a failure as after a normal return, so holders of the shared state see the end.
  state->done = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Wait::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  const Time& t = World::current()->time();
  p.wait = kind;
  p.condition = condition;
  // A wait of 3 begun at game time 10 ends at 13.
  if (kind == WaitKind::game_seconds) p.until = t.time + seconds;
  if (kind == WaitKind::real_seconds) p.until = t.real_time + seconds;
}

}  // namespace cy
