#pragma once
// The game-play scene's shell: its panels and buttons, the two outcomes of a level, the flash
// between views, unlocking the next level, and the facade calls at their moments.
#include "platform/core/component.hpp"
#include "platform/scene/clip_player.hpp"
#include "shell/level_manager.hpp"

namespace cy {

class GameManager : public Component {
 public:
  Ref<ClipPlayer> fadAnimation;
  Ref<GameObject> pnLevelComplete;
  Ref<GameObject> pnGamePlay;
  Ref<GameObject> pnGameOver;
  Ref<GameObject> pnPause;
  Ref<GameObject> nextButton;
  Ref<GameObject> pnPleaseWait;
  Ref<GameObject> fadScreen;
  Ref<GameObject> interal;
  Ref<GameObject> all;
  Ref<LevelManager> levelManager;
  Ref<GameObject> emptyObject;

  void LevelComplete();
  void GameOver();
  void BlinkingScreen();
  void btn_pause();
  void btn_resume();
  void btn_Next();
  void btn_Replay();
  void btn_MainMenu();
  void btn_moreFun();
  void btn_rate_Now();

  bool completed() const { return isCompleted; }
  bool over() const { return isOver; }

  void on_create() override;
  void on_start() override;

 private:
  Routine WaitLevelComplete();
  Routine WaitGameOver();
  Routine WaitMainMenu();
  void show_outcome_panel(GameObject& panel);
  bool isCompleted = false;
  bool isOver = false;
};

}  // namespace cy
