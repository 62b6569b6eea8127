/*
 * Turns each frame's pointer samples into events, with one Track per pointer id remembering what
 * it hovers, presses and drags. A sample is hit-tested once, then hover changes are sent, then
 * press or drag events, then the release. Targets chosen at the press stay fixed until the
 * release, wherever the pointer goes. Handlers may change the scene between steps, so the code
 * goes back to the Track's references and tests them for null instead of holding on to earlier
 * results.
 */
#include "platform/ui/event_system.hpp"

#include <algorithm>
#include <vector>

#include "platform/ui/layout.hpp"
#include "platform/ui/widgets.hpp"

namespace cy::ui {
namespace {

// Disabled or inactive handlers are left out, so an object whose handlers are all off counts as
// having none and the event climbs to its parent.
std::vector<PointerHandler*> handlers_on(const GameObject& object) {
  std::vector<PointerHandler*> out;
  for (const auto& c : object.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->active_and_enabled()) out.push_back(h);
  return out;
}

// The object an event goes to: the hit one or its nearest parent for which `takes` holds.
template <class Takes>
GameObject* receiver(GameObject* hit, Takes takes) {
  for (GameObject* o = hit; o; o = o->parent())
    if (takes(*o)) return o;
  return nullptr;
}
bool has_handlers(const GameObject& o) { return !handlers_on(o).empty(); }
template <class C>
bool has_live(const GameObject& o) {
  const C* c = o.get_component<C>();
  return c && c->active_and_enabled();
}
GameObject* handler_object(GameObject* hit) { return receiver(hit, has_handlers); }
// Buttons and sliders take presses without any PointerHandler, so a press on a picture inside a
// button climbs to the button.
GameObject* press_object(GameObject* hit) {
  return receiver(hit,
                  [](const GameObject& o) { return has_handlers(o) || has_live<Button>(o) || has_live<Slider>(o); });
}
// A Button alone does not take drags: a drag that begins on one goes to the nearest parent with
// handlers or a slider, while the press still belongs to the button.
GameObject* drag_object(GameObject* hit) {
  return receiver(hit, [](const GameObject& o) { return has_handlers(o) || has_live<Slider>(o); });
}

template <class Call>
void send(GameObject* target, Call call) {
  if (!target) return;
  for (PointerHandler* h : handlers_on(*target)) call(*h);
}

// Asked again at each movement, so a slider that is switched off while held stops following the
// pointer.
Slider* held_slider(GameObject* object) {
  Slider* s = object ? object->get_component<Slider>() : nullptr;
  return s && s->active_and_enabled() && s->interactable && pointer_reaches(*object) ? s : nullptr;
}

void slide(Slider& slider, glm::ivec2 window, vec2 position) {
  const std::optional<Placement> at = place(slider.game_object(), window);
  if (!at) return;
  const render::Rect r = at->rect();
  // The pointer's share of the length: a slider starting at x 100 and 200 wide gives 0.25 for a
  // pointer at 150. A rectangle without length gives 0 instead of dividing by zero, and a pointer
  // beyond the ends gives a share below 0 or above 1.
  const float share = slider.vertical ? (r.height > 0 ? (position.y - r.y) / r.height : 0)
                                      : (r.width > 0 ? (position.x - r.x) / r.width : 0);
  slider.set_normalized_value(share);
}

}  // namespace

void EventSystem::update(World& world, glm::ivec2 window, std::span<const PointerSample> pointers) {
  for (const PointerSample& p : pointers) handle(world, window, p, tracks_[p.id]);
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    const bool present =
        std::any_of(pointers.begin(), pointers.end(), [&](const PointerSample& p) { return p.id == it->first; });
    if (present) {
      ++it;
      continue;
    }
    // A made-up last sample at the old position, so its delta is zero. Being cancelled it hits
    // nothing, which ends the hover, and being a release it ends any press or drag before the
    // track is erased.
    PointerSample gone{it->first, it->second.last_position, false, false, true, true};
    handle(world, window, gone, it->second);
    it = tracks_.erase(it);
  }
}

bool EventSystem::over_ui(int pointer_id) const {
  auto it = tracks_.find(pointer_id);
  // A press that began on a widget still counts after the pointer has slid off it, until the
  // release.
  return it != tracks_.end() && (it->second.over_ui || it->second.press_on_ui);
}

void EventSystem::handle(World& world, glm::ivec2 window, const PointerSample& p, Track& track) {
  GameObject* hit = p.cancelled ? nullptr : hit_test(world, window, p.position);
  PointerEvent e{p.position, p.position - track.last_position, p.id, nullptr, vec2(window)};

  GameObject* hover = handler_object(hit);
  if (hover != track.hovered.get()) {
    // The old object hears the exit before the new one hears the enter; parents in between are not
    // told.
    send(track.hovered.get(), [&](PointerHandler& h) { h.on_pointer_exit(e); });
    send(hover, [&](PointerHandler& h) { h.on_pointer_enter(e); });
    track.hovered = hover;
  }
  // Only the mouse hovers: a finger is over a button only while it presses it.
  Button* hover_button = nullptr;
  if (GameObject* o = p.id == -1 ? press_object(hit) : nullptr) hover_button = o->get_component<Button>();
  if (GameObject* before = track.hovered_button.get();
      before && (!hover_button || before != &hover_button->game_object()))
    if (auto* b = before->get_component<Button>()) b->set_hovered(false);
  if (hover_button) hover_button->set_hovered(true);
  track.hovered_button = hover_button ? &hover_button->game_object() : nullptr;

  if (p.went_down) {
    // Set from the raw hit, not from the press target, so a plain picture without handlers also
    // keeps the press from counting as off the UI.
    track.press_on_ui = hit != nullptr;
    track.press_position = p.position;
    track.dragging = false;
    track.pressed = press_object(hit);
    track.dragged = drag_object(hit);
    send(track.pressed.get(), [&](PointerHandler& h) { h.on_pointer_down(e); });
    if (GameObject* o = track.pressed.get())
      if (auto* b = o->get_component<Button>(); b && b->accepts_pointer()) b->set_pressed(true);
    // The slider jumps to the pressed point at once, without waiting for a drag.
    if (Slider* s = held_slider(track.dragged.get())) slide(*s, window, p.position);
  } else if ((p.held || p.went_up) && track.dragged) {
    // The release's frame counts too: a fast hand's last movement comes with the release.
    GameObject* drag = track.dragged.get();
    // Measured in a straight line from the press: a move of (6, 6) is about 8.5 pixels and starts
    // a drag, (5, 6) is about 7.8 and does not. Once begun, the drag lasts until the release even
    // if the pointer comes back. Without a drag target this is not reached, so such a press can
    // still end as a click after a long move.
    if (!track.dragging && glm::distance(p.position, track.press_position) >= kDragThreshold) {
      track.dragging = true;
      send(drag, [&](PointerHandler& h) { h.on_begin_drag(e); });
    }
    if (track.dragging && e.delta != vec2(0)) send(drag, [&](PointerHandler& h) { h.on_drag(e); });
    // Sliders follow every movement, even below the drag threshold.
    if (Slider* s = held_slider(drag); s && e.delta != vec2(0)) slide(*s, window, p.position);
  }

  // Outside the branches above, so a sample that both went down and went up gets its press and its
  // release in one frame.
  if (p.went_up) release(window, p, track, hit);
  // Must come after release, which works out its own delta from the previous position.
  track.last_position = p.position;
  track.over_ui = hit != nullptr;
}

void EventSystem::release(glm::ivec2 window, const PointerSample& p, Track& track, GameObject* hit) {
  PointerEvent e{p.position, p.position - track.last_position, p.id, nullptr, vec2(window)};
  GameObject* pressed = track.pressed.get();
  // Sent to the object pressed, even when the pointer is let go elsewhere or cancelled.
  send(pressed, [&](PointerHandler& h) { h.on_pointer_up(e); });
  if (pressed) {
    auto* button = pressed->get_component<Button>();
    if (button) button->set_pressed(false);
    // A click: released over what was pressed, without a drag in between.
    if (!p.cancelled && !track.dragging && press_object(hit) == pressed) {
      // Tested again because an on_pointer_up handler may just have switched the button off. The
      // button's click comes before the handlers' on_pointer_click.
      if (button && button->active_and_enabled()) button->click();
      send(pressed, [&](PointerHandler& h) { h.on_pointer_click(e); });
    }
  }
  if (track.dragging) {
    GameObject* dragged = track.dragged.get();
    // Only the drop and end-drag events name the dragged object; in the others it is null.
    e.dragged = dragged;
    // The drop comes before on_end_drag, so the receiver acts before the dragged object cleans up.
    // A cancelled pointer skips the drop, but its drag is still ended.
    if (!p.cancelled) send(handler_object(hit), [&](PointerHandler& h) { h.on_drop(e); });
    send(dragged, [&](PointerHandler& h) { h.on_end_drag(e); });
  }
  track.pressed.reset();
  track.dragged.reset();
  track.dragging = false;
  track.press_on_ui = false;
}

}  // namespace cy::ui
