#pragma once
// The truck-and-trailer the player drives to the port or site. At its destination marker it stops
// and reports a task; in levels 2, 4, 6 and 8 the tower crane or the sea-port crane takes over the
// loads waiting under the marker. Driving into the water loses the level.
#include "platform/core/component.hpp"

namespace cy {

class Trailer : public Component {
 public:
  Ref<GameObject> trailerRigid;
  Ref<GameObject> shipModules;
  Ref<GameObject> container;
  Ref<GameObject> shipBuilding;
  Ref<GameObject> towerCranControls;
  Ref<GameObject> driveControlse;
  Ref<GameObject> seaportShipControls;

  static constexpr float kHandOverSeconds = 1.5f;

  void on_start() override;
  void on_trigger_enter(const Contact& contact) override;

 private:
  Routine SwitchToTowerCrane(Ref<GameObject> marker);
  Ref<GameObject> active;
};

}  // namespace cy
