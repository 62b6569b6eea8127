#pragma once
// Activates the current level's sub-tree of the game-play scene on the first frame.
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

class LevelManager : public Component {
 public:
  std::vector<Ref<GameObject>> Levels;  // entry i is level i + 1
  int curLevel = 0;
  Ref<GameObject> seaShip;
  bool testLevel = false;
  int testLevelNum = 1;

  void on_start() override;
};

}  // namespace cy
