#pragma once
// Components that react to the pointer (mouse or finger) implement this beside Component; the
// event system calls them for the widget or object under the pointer. An event goes to the hit
// widget or, when it has no handler, to the nearest parent with one; every handler there gets it.
#include "platform/core/math.hpp"

namespace cy {

class GameObject;

struct PointerEvent {
  vec2 position{0};               // window pixels, origin bottom-left, y up (as the overlay is laid out)
  vec2 delta{0};                  // since the pointer's last event
  int pointer_id = 0;             // -1 the mouse, else a finger
  GameObject* dragged = nullptr;  // for drops: the object being dragged
  vec2 window{0};                 // the window's size in pixels, to lay widgets out (ui::place)
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void on_pointer_down(const PointerEvent&) {}
  virtual void on_pointer_up(const PointerEvent&) {}
  virtual void on_pointer_click(const PointerEvent&) {}
  virtual void on_pointer_enter(const PointerEvent&) {}
  virtual void on_pointer_exit(const PointerEvent&) {}
  virtual void on_begin_drag(const PointerEvent&) {}
  virtual void on_drag(const PointerEvent&) {}
  virtual void on_end_drag(const PointerEvent&) {}
  virtual void on_drop(const PointerEvent&) {}
  // Whether the control is held down (by a pointer or its keys) and draws its pressed look.
  virtual bool shows_pressed() const { return false; }
};

}  // namespace cy
