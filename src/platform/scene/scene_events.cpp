#include "platform/scene/scene_events.hpp"

#include "platform/core/register.hpp"

namespace cy {

bool TriggerEvent::matches(const GameObject& object) const {
  if (tag.empty() && name.empty()) return true;
  return (!tag.empty() && object.tag == tag) || (!name.empty() && object.name == name);
}

void TriggerEvent::on_trigger_enter(const Contact& contact) {
  if (once && fired_) return;
  const bool hit = matches(*contact.other) || (contact.other_body && matches(*contact.other_body));
  if (!hit) return;
  fired_ = true;
  onEnter.invoke();
}

// Counted again from each activation: a timer on an object shown later starts with it.
void TimerEvent::on_enable() { start_routine(Elapse()); }

Routine TimerEvent::Elapse() {
  co_await wait_seconds(seconds);
  onElapsed.invoke();
}

CY_COMPONENT(TriggerEvent) {
  r.field("tag", &TriggerEvent::tag);
  r.field("name", &TriggerEvent::name);
  r.field("once", &TriggerEvent::once);
  r.field("onEnter", &TriggerEvent::onEnter);
}

CY_COMPONENT(TimerEvent) {
  r.field("seconds", &TimerEvent::seconds);
  r.field("onElapsed", &TimerEvent::onElapsed);
  r.validate([](const TimerEvent& t) -> std::string { return t.seconds < 0 ? "seconds must not be negative" : ""; });
}

CY_COMPONENT(ActivationEvent) { r.field("onActivate", &ActivationEvent::onActivate); }

}  // namespace cy
