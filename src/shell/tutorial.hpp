#pragma once
// Level 1's nine instruction messages: each stays until the player does the step it names (the
// scene calls that step's operation), then the next one shows 1 s later.
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

class Tutorial : public Component {
 public:
  std::vector<Ref<GameObject>> tutorials;  // entry k: the message of step k

  // The steps, in order 0 to 8.
  void CharacterMove() { step(0); }
  void CharacterRotate() { step(1); }
  void PickUpCar() { step(2); }
  void GunAimSet() { step(3); }
  void ShootFire() { step(4); }
  void PlayerHealth() { step(5); }
  void MissionHelp() { step(6); }
  void MissionKey() { step(7); }
  void Radar() { step(8); }

  int current_step() const { return count; }
  void on_start() override;

 private:
  void step(int k);
  Routine WaitNextMessage(int t);
  int count = 0;
};

}  // namespace cy
