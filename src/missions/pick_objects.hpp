#pragma once
// A load that removes the target marker it enters; in level 3 it is removed itself when it hits
// the "Destroyer".
#include "platform/core/component.hpp"

namespace cy {

class PickObjects : public Component {
 public:
  void on_collision_enter(const Contact& contact) override;
  void on_trigger_enter(const Contact& contact) override;
};

}  // namespace cy
