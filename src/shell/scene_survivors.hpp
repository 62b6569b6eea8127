#pragma once
// Objects that outlive scene loads: the first one created survives, a later copy (the first
// scene entered again) removes its own object. StayAwake also keeps the screen from dimming.
#include "platform/core/component.hpp"
#include "platform/core/world.hpp"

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

// The run's own keeper object, made before the first scene: its StayAwake and KeyPressPaused
// survive every load, so the screen stays on and the speed keys work in every scene however the
// run started (--level and --scene skip the front-end scenes, whose keepers then remove themselves).
GameObject& create_keepers(World& world);

}  // namespace cy
