#pragma once
// A crane's hook: grabs a "PickAble" load that touches it (freezing every active crane for a
// moment), sets the carried load on the exact pose of a "Position" marker and reports the task,
// and removes "Destroy" objects. Levels 3, 5, 6 and 8 add their own steps.
#include "machines/cran_controller.hpp"
#include "machines/mobile_tower_crane.hpp"
#include "machines/sea_port_crane.hpp"
#include "platform/core/component.hpp"

namespace cy {

class Hook : public Component {
 public:
  bool isPick = false;
  Ref<GameObject> placingObject;
  Ref<GameObject> pickObjectPos;
  Ref<CranController> towerCrane;
  Ref<MobileTowerCrane> mobileCrane;
  Ref<SeaPortCrane> seaPortCrane;
  Ref<GameObject> cranControls;
  Ref<GameObject> driveControls;
  Ref<GameObject> mobileTowerCrane;
  Ref<GameObject> ship;
  Ref<GameObject> secondPlacingObjects;

  // How long a grab freezes the cranes, and the glides of a grabbed and a placed load.
  static constexpr float kFreezeSeconds = 0.7f;
  static constexpr float kGrabSeconds = 0.5f;
  static constexpr float kPlaceSeconds = 1.0f;

  void SecondTaskAbjects();

  void on_trigger_enter(const Contact& contact) override;

 private:
  void grab(GameObject& load);
  void place(GameObject& marker);
  Routine WaitToStartTowerCrane();
  Routine WaitToStartMobileCrane();
  Routine WaitToSeaPost();
  Routine DragNOw();
};

}  // namespace cy
