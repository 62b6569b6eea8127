#pragma once
// The car-loading stage before a trailer run. Each parked car (ParkCar) calls AdjuistColliders:
// the next marker opens, the next car gets control, after the second parking the lift rises and
// sends the computer-driven cars off, and from the third on the player is handed the trailer.
// The open marker of each car the player drives is tagged "Destination", so the objective pointer
// leads to it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/scene/vehicle_controller.hpp"

namespace cy {

class ManagePosition : public Component {
 public:
  std::vector<Ref<GameObject>> positions;
  std::vector<Ref<VehicleController>> cars;
  std::vector<Ref<GameObject>> AICars;
  Ref<GameObject> jack;
  Ref<GameObject> trailer;
  Ref<GameObject> trailerContainer;
  Ref<GameObject> trailerPosition;
  Ref<GameObject> activatedObject;
  Ref<GameObject> hidObjects;
  Ref<GameObject> drivControls;

  // What the stage needs of its arrays: markers up to the lift's, and two cars of each kind.
  static constexpr size_t kPositionsNeeded = 3;
  static constexpr size_t kCarsNeeded = 2;
  static constexpr size_t kAICarsNeeded = 2;
  static constexpr float kJackDelay = 2.0f;
  static constexpr float kJackHeight = 7.8f;
  static constexpr float kJackSeconds = 3.0f;
  static constexpr float kTrafficSpeed = 2.0f;
  static constexpr float kFlashDelay = 3.5f;
  static constexpr float kTrailerDelay = 1.5f;

  void on_start() override;
  void AdjuistColliders();
  void MoveJack();

  int parkings() const { return count; }

 private:
  Routine SwitchToTrailer();
  void send_traffic();
  int count = 0;
};

}  // namespace cy
