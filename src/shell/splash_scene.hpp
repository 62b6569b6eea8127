#pragma once
// The splash: the activity indicator spins for 3 s of game time, then the main menu loads.
#include "platform/core/component.hpp"

namespace cy {

class SplashScene : public Component {
 public:
  void on_start() override;

 private:
  Routine lateStart();
};

}  // namespace cy
