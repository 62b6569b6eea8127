#pragma once
// The ship the player steers to its destination marker. Arriving reports a task and stops it;
// in level 3 the mobile crane takes over to hang the towing chain, in level 9 the unloading crane.
#include "platform/core/component.hpp"

namespace cy {

class Ship : public Component {
 public:
  Ref<GameObject> containers;
  Ref<GameObject> active;
  Ref<GameObject> hide;
  Ref<GameObject> craneControls;
  Ref<GameObject> crane;
  Ref<GameObject> cranePositoin;
  Ref<GameObject> dragRope;
  Ref<GameObject> driveControls;
  Ref<GameObject> shipNewPos;
  Ref<GameObject> newDestination;
  Ref<GameObject> cameNewTarget;
  Ref<GameObject> mobileCranControls;
  Ref<GameObject> active1;
  Ref<GameObject> hid1e;
  Ref<GameObject> mobileCran;

  // From arrival to the crane's hand-over.
  static constexpr float kHandOverSeconds = 1.5f;

  void on_start() override;
  void on_trigger_enter(const Contact& contact) override;

 private:
  void arrive(GameObject& marker);
  Routine SwitchForthird();
  Routine SwitchToCrane();
};

}  // namespace cy
