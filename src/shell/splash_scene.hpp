#pragma once
// The splash: the activity indicator spins for 3 s of game time, then the main menu loads; the
// indicator goes with the splash, when the menu is active.
#include "platform/core/component.hpp"

namespace cy {

class SplashScene : public Component {
 public:
  void on_start() override;
  void on_destroy() override;

 private:
  Routine lateStart();
};

}  // namespace cy
