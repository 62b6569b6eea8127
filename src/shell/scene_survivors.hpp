#pragma once
// Objects that outlive scene loads: the first one created survives, a later copy (the first
// scene entered again) removes its own object. StayAwake also keeps the screen from dimming.
#include "platform/core/component.hpp"

namespace cy {

class StayAwake : public Component {
 public:
  static bool created;
  void on_create() override;
};

class PersistAcrossScenes : public Component {
 public:
  static bool created;
  void on_create() override;
};

}  // namespace cy
