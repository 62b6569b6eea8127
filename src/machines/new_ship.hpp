#pragma once
// The ship towed in level 3: once told to follow, it sits on its marker every frame.
#include "platform/core/component.hpp"

namespace cy {

class NewShip : public Component {
 public:
  Ref<GameObject> folowPoint;
  bool follow = false;

  void on_frame() override {
    if (follow) transform().set_position(folowPoint->transform().position());
  }
};

}  // namespace cy
