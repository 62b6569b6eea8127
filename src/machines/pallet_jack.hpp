#pragma once
// The pallet jack's fork: driving against a "PickAble" pallet takes it onto the fork and raises it;
// driving into a "Thrower" drop zone sets it on the zone's next drop point and reports the task;
// Unload lowers the fork and leaves the pallet where it is; "Water" loses the level. A take tells
// the player so: the jack's sound, the pallet lit up for a moment, and `pickNotice` shown once the
// pallet sits on the fork, hidden again as it leaves it. The pallet rides on the fork's seat; a
// pallet the jack has let go of is solid again as soon as the jack is clear of it, so the jack
// drives into it rather than through it, and one left by Unload is taken again by driving into it.
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

class PalletJack : public Component {
 public:
  Ref<GameObject> lifter;
  float moveSpeed = 1;
  bool picked = false;
  float lifterHeightMin = -0.73f;
  float lifterHeightMax = 0.5f;
  bool placed = false;
  bool moveUp = false;
  bool moveDown = false;
  Ref<GameObject> myObject;
  Ref<GameObject> objectPos;
  Ref<GameObject> pickNotice;  // optional: a short text on the jack's panel, shown after a take

  static constexpr float kTakeSeconds = 1.0f;
  static constexpr float kLitSeconds = 0.8f;     // the taken pallet lit up
  static constexpr float kNoticeSeconds = 3.0f;  // pickNotice shown at most
  static constexpr float kDropTurnSeconds = 2.0f;
  static constexpr float kDropMoveSeconds = 1.0f;

  void Unload() {
    moveUp = false;
    moveDown = true;
  }
  int delivered() const { return count; }

  void on_step() override;
  void on_collision_enter(const Contact& contact) override;
  void on_trigger_enter(const Contact& contact) override;

 private:
  void take(GameObject& pallet);
  void drop(GameObject& zone);
  void set_down_here();
  void on_the_seat();
  void let_go(GameObject& pallet);
  void make_clear_pallets_solid();
  void show_notice(bool shown);
  Routine light_up(Ref<GameObject> pallet);
  Routine hide_notice_later(int take);
  int count = 0;
  int takes_ = 0;
  std::vector<Ref<GameObject>> letting_go_;  // boxes off until the jack is clear of them
};

}  // namespace cy
