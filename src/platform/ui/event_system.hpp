#pragma once
// The overlay's event system: each pointer is tested against the widgets front to back and the
// frame's press, release, click, enter, exit, drag and drop events go to the PointerHandlers of
// the widget hit (or its nearest parent with handlers), buttons get their clicks and sliders
// follow the pointer that holds them.
#include <glm/vec2.hpp>

#include <map>
#include <span>

#include "platform/core/world.hpp"
#include "platform/ui/pointer.hpp"

namespace cy::ui {

// One pointer this frame: the mouse or a finger.
struct PointerSample {
  int id = -1;       // -1 the mouse, else the touch id
  vec2 position{0};  // window pixels, origin bottom-left, y up
  bool went_down = false;
  bool held = false;
  bool went_up = false;
  bool cancelled = false;  // a finger the system took away: released, but no click or drop
};

// A pointer that moves this far (window pixels) while pressed starts a drag; a click needs less.
inline constexpr float kDragThreshold = 8.0f;

class EventSystem {
 public:
  // Pointers missing from `pointers` that were seen before are released as cancelled.
  void update(World& world, glm::ivec2 window, std::span<const PointerSample> pointers);
  // The pointer is over a widget that catches it, or holds a press that began on one.
  bool over_ui(int pointer_id) const;
  // Forgets every pointer's objects (the scene was replaced).
  void forget() { tracks_.clear(); }

 private:
  struct Track {
    Ref<GameObject> hovered;
    Ref<GameObject> hovered_button;  // the mouse's: drawn in its hover look
    Ref<GameObject> pressed;         // receives pointer up; clicks need the release over it too
    Ref<GameObject> dragged;         // the object a drag started on, or would start on
    vec2 press_position{0};
    vec2 last_position{0};
    bool dragging = false;
    bool over_ui = false;
    bool press_on_ui = false;
  };
  void handle(World& world, glm::ivec2 window, const PointerSample& p, Track& track);
  void release(glm::ivec2 window, const PointerSample& p, Track& track, GameObject* hit);

  std::map<int, Track> tracks_;
};

}  // namespace cy::ui
