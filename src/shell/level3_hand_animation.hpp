#pragma once
// A pointing hand that traces four points (0.5 s each) eight times, then hides.
#include "platform/core/component.hpp"

namespace cy {

class Level3HandAnimation : public Component {
 public:
  Ref<GameObject> hand;
  Ref<GameObject> pos1, pos2, pos3, pos4;
  int counter = 0;

  void AnimateHand();  // one pass of the path; the next pass follows until the eighth
  void on_start() override;

 private:
  void move_to(size_t point);
};

}  // namespace cy
