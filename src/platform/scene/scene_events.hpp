#pragma once
// Scene events: small components that invoke an Event (bindings to registered operations, which
// start routines when the operation returns one) at a moment the scene chooses.
//   TriggerEvent     an object with the given tag or name enters this object's trigger volume
//   TimerEvent       `seconds` of game time after the object becomes active
//   ActivationEvent  each time the object becomes active
// ObjectSwitch is what such an event may call to open a stage: it hides and shows objects.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace cy {

class TriggerEvent : public Component {
 public:
  std::string tag;   // empty: any tag
  std::string name;  // empty: any name; with both set, either one matches
  bool once = true;  // only the first matching entry counts
  Event onEnter;

  void on_trigger_enter(const Contact& contact) override;

  // Whether an object of this name and tag sets the event off (the collider's object or its body's).
  bool matches(const GameObject& object) const;

 private:
  bool fired_ = false;
};

class TimerEvent : public Component {
 public:
  float seconds = 0;
  Event onElapsed;

  void on_enable() override;

 private:
  Routine Elapse();
};

class ActivationEvent : public Component {
 public:
  Event onActivate;

  void on_enable() override { onActivate.invoke(); }
};

// `Switch` deactivates every object of `hide`, then activates every object of `show` (a stage's
// panel goes away as the next stage's appears). An object destroyed meanwhile is logged.
class ObjectSwitch : public Component {
 public:
  std::vector<Ref<GameObject>> hide;
  std::vector<Ref<GameObject>> show;

  void Switch();
};

}  // namespace cy
