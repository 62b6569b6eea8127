#pragma once
// The touches on the screen this frame, each with a stable id and the phase it is in. A touch
// lives from began to ended (or cancelled) and is listed one frame more with that final phase;
// a touch that did not move in a frame reports stationary.
#include <glm/vec2.hpp>

#include <span>
#include <utility>
#include <vector>

namespace cy::devices {

enum class TouchPhase { began, moved, stationary, ended, cancelled };

const char* touch_phase_name(TouchPhase phase);

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::began;
  glm::vec2 position{0.0f};  // window pixels
  glm::vec2 delta{0.0f};     // movement during this frame
};

class TouchTable {
 public:
  // Drops the touches that finished last frame; the others become stationary until they move.
  void begin_frame();

  // One change of touch `id`: began, moved, ended or cancelled (stationary is never fed; it is
  // what a touch reports when nothing came). Throws std::invalid_argument for a change that
  // does not fit the touch's life: a second began, a move or end of an unknown or ended touch.
  void apply(int id, TouchPhase phase, glm::vec2 position);

  // Every live touch ends as cancelled (the window lost focus).
  void cancel_all();

  // In the order the touches began.
  std::span<const Touch> touches() const { return touches_; }
  const Touch* find(int id) const;

 private:
  Touch* find(int id);
  Touch* find_live(int id, TouchPhase phase);

  std::vector<Touch> touches_;
  // A touch that began and finished within one frame still reports began; its end shows next
  // frame so that neither phase is lost.
  std::vector<std::pair<int, TouchPhase>> deferred_ends_;
};

}  // namespace cy::devices
