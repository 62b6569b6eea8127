#pragma once
// Activates the current level's sub-tree of the game-play scene on the first frame.
#include <vector>

#include "platform/core/component.hpp"
#include "shell/level_rules.hpp"

namespace cy {

class LevelManager : public Component {
 public:
  std::vector<Ref<GameObject>> Levels;  // entry i is level i + 1
  int curLevel = 0;
  Ref<GameObject> seaShip;
  bool testLevel = false;
  int testLevelNum = 1;
  rules::RuleSet rules = rules::RuleSet::ofTheLevel;  // the level rules the scene plays

  void on_start() override;
  void on_destroy() override;
};

}  // namespace cy
