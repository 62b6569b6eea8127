/*
 * Passes a component's requests on to its world, and turns a change of the enabled flag into a
 * live or dead notice.
 */
#include "platform/core/component.hpp"

#include <typeinfo>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace cy {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

// typeid of the dereferenced pointer gives the most derived class, not Component.
const TypeInfo* Component::type() const { return Registry::find(typeid(*this)); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // With no owner, or an inactive one, there is no live state to switch, so just the flag changes.
  if (!owner_ || !owner_->active_in_hierarchy()) return;
  if (enabled) world().component_went_live(*this);
  else world().component_went_dead(*this);
}

void Component::start_routine(Routine routine) { world().start_routine(*this, std::move(routine)); }
void Component::stop_routines() { world().stop_routines(*this); }
void Component::invoke_later(std::string_view name, float seconds) { world().invoke_later(*this, name, seconds); }

}  // namespace cy
