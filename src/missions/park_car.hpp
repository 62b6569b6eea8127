#pragma once
// A car of the car-loading stage, driven by the player (tag "Player") or by a path (AI). Entering
// a parking marker stops it; 1.5 s later it stands on the marker's pose, a task is reported and the
// stage's ManagePosition opens the next marker.
#include "platform/core/component.hpp"

namespace cy {

class ParkCar : public Component {
 public:
  Ref<GameObject> parent;  // player cars only: may be empty on computer-driven cars
  bool AI = false;

  static constexpr float kParkSeconds = 1.5f;

  void on_trigger_enter(const Contact& contact) override;

 private:
  bool park_player_car();
  bool park_computer_car();
  Routine NewPosition();
  Ref<GameObject> newPos;
};

}  // namespace cy
