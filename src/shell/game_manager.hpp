#pragma once
// The game-play scene's shell: its panels and buttons, the two outcomes of a level, the flash
// between views, unlocking the next level, and the facade calls at their moments. "Please wait..."
// shows only while the level's opening ad is on the screen; an outcome panel's ad comes when the
// player leaves the panel, never over it. The pause panel
// stops the world's clock and the sound until resume; an outcome panel says why a level was lost
// and takes the briefing card away.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/scene/clip_player.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/level_manager.hpp"
#include "shell/level_rating.hpp"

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
  Ref<GameObject> briefing;   // optional: the mission briefing panel, hidden under an outcome panel
  Ref<Label> gameOverReason;  // optional: says why the level was lost
  Ref<LevelRating> rating;    // optional: the level-complete panel's time and stars

  void LevelComplete();
  void GameOver();
  // Ends the level as lost and says why on the game-over panel ("The truck went into the water").
  void GameOverBecause(const std::string& why);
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
  bool paused() const { return paused_; }

  void on_start() override;

 private:
  Routine WaitLevelComplete();
  Routine WaitGameOver();
  Routine WaitMainMenu();
  Routine WaitAdClosed();
  Routine LeaveAfterAd(std::function<void()> go);
  void leave(std::function<void()> go);
  void showPleaseWait();
  void show_outcome_panel(GameObject& panel);
  void leave_pause();
  bool isCompleted = false;
  bool isOver = false;
  bool paused_ = false;
  double startedAt_ = 0;    // game time of the level's first frame
  double tookSeconds_ = 0;  // from the first frame to the level's completion
  float scaleBeforePause_ = 1;
  std::vector<Ref<GameObject>> hiddenByPause_;  // the hints the pause panel took away
};

}  // namespace cy
