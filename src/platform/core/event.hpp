#pragma once
// Events a scene binds to operations (a button's click, a trigger, a timer): each binding names
// a target component, a registered operation and an optional argument. Code may add listeners.
#include <functional>
#include <vector>

#include "platform/core/registry.hpp"

namespace cy {

struct EventBinding {
  Ref<Component> target;
  const TypeInfo* by_type = nullptr;  // target "*": the first active component of this type, found when called
  const OpInfo* op = nullptr;
  Arg arg;
};

class Event {
 public:
  std::vector<EventBinding> bindings;

  void add_listener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void remove_all_listeners() { listeners_.clear(); }
  // Calls every binding whose target still exists, then every listener, in order.
  void invoke() const;
  bool empty() const { return bindings.empty() && listeners_.empty(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace cy
