/*
 * Turns moments in a scene into calls of bound events, and switches objects on and off. A trigger
 * entry is filtered by matches() and by the once flag before its event runs; a timer waits in a
 * routine started on each activation. The registrations at the end expose the fields to scene
 * data, and Switch as an operation.
 */
#include "platform/scene/scene_events.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"

namespace cy {

bool TriggerEvent::matches(const GameObject& object) const {
  if (tag.empty() && name.empty()) return true;
  // The emptiness checks keep an unset filter from matching objects whose own tag or name is
  // empty.
  return (!tag.empty() && object.tag == tag) || (!name.empty() && object.name == name);
}

void TriggerEvent::on_trigger_enter(const Contact& contact) {
  if (once && fired_) return;
  // The body is tried as well because the collider may sit on a child that lacks the tag;
  // other_body may be null.
  const bool hit = matches(*contact.other) || (contact.other_body && matches(*contact.other_body));
  if (!hit) return;
  // Set before the bindings run, so an entry they cause themselves is already refused when once is
  // on.
  fired_ = true;
  onEnter.invoke();
}

// Counted again from each activation: a timer on an object shown later starts with it.
void TimerEvent::on_enable() { start_routine(Elapse()); }

Routine TimerEvent::Elapse() {
  co_await wait_seconds(seconds);
  onElapsed.invoke();
}

// Since show is applied last, an object in both lists ends up active. A missing object is logged
// and the rest are still switched.
void ObjectSwitch::Switch() {
  auto apply = [this](const std::vector<Ref<GameObject>>& objects, bool active, const char* list) {
    for (const auto& object : objects) {
      if (object) object->set_active(active);
      else log::error("ObjectSwitch on " + game_object().path() + ": an object of " + list + " is gone");
    }
  };
  apply(hide, false, "hide");
  apply(show, true, "show");
}

CY_COMPONENT(TriggerEvent, "Calls its bindings when an object of a given tag or name enters its trigger volume.") {
  r.field("tag", &TriggerEvent::tag);
  r.field("name", &TriggerEvent::name);
  r.field("once", &TriggerEvent::once);
  r.field("onEnter", &TriggerEvent::onEnter);
}

CY_COMPONENT(TimerEvent, "Calls its bindings a set time after its object becomes active.") {
  r.field("seconds", &TimerEvent::seconds);
  r.field("onElapsed", &TimerEvent::onElapsed);
  r.validate([](const TimerEvent& t) -> std::string { return t.seconds < 0 ? "seconds must not be negative" : ""; });
}

CY_COMPONENT(ActivationEvent, "Calls its bindings each time its object becomes active.") {
  r.field("onActivate", &ActivationEvent::onActivate);
}

CY_COMPONENT(ObjectSwitch, "Hides some objects and shows others when its Switch operation is called.") {
  r.field("hide", &ObjectSwitch::hide);
  r.field("show", &ObjectSwitch::show);
  r.op("Switch", &ObjectSwitch::Switch);
}

}  // namespace cy
