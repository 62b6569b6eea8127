/*
 * Keeps the list of touches between frames and moves each through its phases. Within a frame,
 * apply() changes entries through find_live(), which refuses touches that are gone or finished;
 * begin_frame() then opens the next frame by dropping finished entries and resetting the rest. An
 * end that arrives while its touch still reads began waits in deferred_ends_ until that next call.
 */
#include "platform/devices/touch_table.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace cy::devices {
namespace {

bool finished(TouchPhase phase) { return phase == TouchPhase::ended || phase == TouchPhase::cancelled; }

// Being noreturn, it lets find_live() use the pointer after its null check and the stationary case
// in apply() go without a break.
[[noreturn]] void reject(int id, TouchPhase phase, const char* problem) {
  throw std::invalid_argument("input: touch " + std::to_string(id) + " " + touch_phase_name(phase) + ": " + problem);
}

}  // namespace

const char* touch_phase_name(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::began:
      return "began";
    case TouchPhase::moved:
      return "moved";
    case TouchPhase::stationary:
      return "stationary";
    case TouchPhase::ended:
      return "ended";
    case TouchPhase::cancelled:
      return "cancelled";
  }
  return "unknown";
}

void TouchTable::begin_frame() {
  std::erase_if(touches_, [](const Touch& t) { return finished(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::stationary;
    t.delta = glm::vec2(0.0f);
  }
  // Must come after the erase and the reset: earlier, the end would be dropped unseen or
  // overwritten with stationary.
  for (auto [id, phase] : deferred_ends_)
    if (Touch* touch = find(id)) touch->phase = phase;
  deferred_ends_.clear();
}

const Touch* TouchTable::find(int id) const {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  return it == touches_.end() ? nullptr : &*it;
}

Touch* TouchTable::find(int id) { return const_cast<Touch*>(std::as_const(*this).find(id)); }

Touch* TouchTable::find_live(int id, TouchPhase phase) {
  Touch* touch = find(id);
  if (!touch) reject(id, phase, "no such touch is down");
  // A touch with a deferred end still reads began, so its phase alone would let a second end
  // through.
  const bool end_pending =
      std::any_of(deferred_ends_.begin(), deferred_ends_.end(), [id](const auto& d) { return d.first == id; });
  if (finished(touch->phase) || end_pending) reject(id, phase, "the touch has already finished");
  return touch;
}

void TouchTable::apply(int id, TouchPhase phase, glm::vec2 position) {
  switch (phase) {
    case TouchPhase::stationary:
      reject(id, phase, "stationary is reported, not fed");
    case TouchPhase::began:
      // A finished touch stays listed until begin_frame(), so its id cannot begin again in the
      // same frame.
      if (find(id)) reject(id, phase, "a touch with this id is still listed");
      touches_.push_back(Touch{id, TouchPhase::began, position, glm::vec2(0.0f)});
      return;
    case TouchPhase::moved:
    case TouchPhase::ended:
    case TouchPhase::cancelled: {
      Touch* touch = find_live(id, phase);
      // Adds up over the frame: x going 10, 14, 12 leaves a delta of 2. The stored position is
      // replaced last because this line and the move test need the old one.
      touch->delta += position - touch->position;
      // Began wins over a move within its first frame; an unchanged position is no move.
      if (phase == TouchPhase::moved) {
        if (touch->phase == TouchPhase::stationary && position != touch->position) {
          touch->phase = TouchPhase::moved;
        }
      } else if (touch->phase == TouchPhase::began) {
        deferred_ends_.emplace_back(id, phase);
      } else {
        touch->phase = phase;
      }
      touch->position = position;
      return;
    }
  }
}

void TouchTable::cancel_all() {
  // Cancelling through apply() alters entries or deferred_ends_ but never resizes touches_, so the
  // loop's iterators stay valid.
  for (const Touch& t : touches_) {
    if (!finished(t.phase) &&
        std::none_of(deferred_ends_.begin(), deferred_ends_.end(), [&t](const auto& d) { return d.first == t.id; })) {
      apply(t.id, TouchPhase::cancelled, t.position);
    }
  }
}

}  // namespace cy::devices
