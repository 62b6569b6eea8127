/*
 * Carries a level from its first frame to the next scene. LevelComplete and GameOver each latch a
 * flag, and the first of them to be called starts a delayed routine that swaps game play for its
 * panel; the other is then only traced. Buttons that change the scene go through leave(), which
 * takes an outcome panel down, asks for an ad and holds the change until no ad is showing. Pausing
 * sets the world's clock to 0, so a routine that waits in game seconds needs leave_pause() first.
 */
#include "shell/game_manager.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/register.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/audio_player.hpp"
#include "platform/system/device.hpp"
#include "shell/facade_calls.hpp"
#include "shell/hidden_while_paused.hpp"
#include "shell/level_rules.hpp"
#include "shell/preferences.hpp"
#include "shell/progress_bar.hpp"
#include "shell/store_pages.hpp"

namespace cy {

void GameManager::on_start() {
  startedAt_ = world().time().time;
  audio::set_listener_paused(false);
  // A binding made in the scene wins; the search only fills an empty one. If it finds nothing, the
  // level count used further down is 0.
  if (!levelManager) levelManager = world().find_component<LevelManager>();
  if (TovikSdk* sdk = facade()) {
    sdk->ShowSequence(1);
    sdk->HideNative();
    sdk->HideBanner();
  }
  // This check has to follow ShowSequence(1): made earlier, it would miss an ad put up by that
  // call.
  if (ad_card_showing()) showPleaseWait();
}

// "Please wait..." stays while the opening ad is up, for at most 4 s of real time (the object's scale
// is already 1: the tween only serves as a real-time timer).
void GameManager::showPleaseWait() {
  pnPleaseWait->set_active(true);
  // The callback holds its own Ref and tests it, since the panel may be gone when the timer ends.
  Ref<GameObject> wait = pnPleaseWait;
  tween::scale(*emptyObject, 1.0f, 4.0f).real_time().on_complete([wait] {
    if (wait) wait->set_active(false);
  });
  // The timer and this routine both hide the panel, and the earlier one decides: an ad closed
  // after 1.5 s takes it away then, one still up at 4 s leaves it to the timer.
  start_routine(WaitAdClosed());
}

Routine GameManager::WaitAdClosed() {
  co_await wait_until([] { return !ad_card_showing(); });
  pnPleaseWait->set_active(false);
}

void GameManager::LevelComplete() {
  if (isCompleted) return;
  isCompleted = true;
  // Measured in game time, so a pause does not count: 40 s of play, a 15 s pause and 20 s more
  // give 60.
  tookSeconds_ = world().time().time - startedAt_;
  trace::event("outcome", {{"outcome", "complete"}, {"shown", !isOver}});
  // A lost level stays lost: the completion is latched and traced with "shown" false, but the bar
  // is not filled and no panel follows.
  if (isOver) return;
  if (auto* bar = world().find_component<ProgressBar>()) bar->FillToEnd();
  start_routine(WaitLevelComplete());
}

void GameManager::GameOverBecause(const std::string& why) {
  // Written only while the level is not yet over, so a later cause cannot replace the text that
  // explains the first.
  if (!isOver && gameOverReason) gameOverReason->text = why;
  GameOver();
}

void GameManager::GameOver() {
  if (isOver) return;
  isOver = true;
  trace::event("outcome", {{"outcome", "over"}, {"shown", !isCompleted}});
  // A loss during the three seconds before the level-complete panel is traced but does not change
  // the outcome the player sees.
  if (!isCompleted) start_routine(WaitGameOver());
}

void GameManager::BlinkingScreen() {
  fadScreen->set_active(true);
  fadAnimation->Play("FadInFadOut");
  Ref<GameObject> screen = fadScreen;
  // This tween also times the flash: its completion switches the overlay off after 4 s of game
  // time, so a pause holds it on the screen.
  tween::scale(*fadScreen, 2.0f, 4.0f).on_complete([screen] {
    if (screen) screen->set_active(false);
  });
}

void GameManager::show_outcome_panel(GameObject& panel) {
  if (briefing) briefing->set_active(false);  // an outcome panel is never drawn over a briefing
  // The hints of game play go with it: their text would run through the panel's title and buttons.
  for (HiddenWhilePaused* hint : world().find_components<HiddenWhilePaused>()) hint->game_object().set_active(false);
  trace::event("panel", {{"name", panel.name}});
}

Routine GameManager::WaitLevelComplete() {
  co_await wait_seconds(3);
  interal->set_active(false);
  all->set_active(false);
  pnGamePlay->set_active(false);
  pnLevelComplete->set_active(true);
  show_outcome_panel(*pnLevelComplete);
  Preferences& prefs = Preferences::Instance();
  if (rules::no_next_button(prefs.Level())) nextButton->set_active(false);
  const int levels = levelManager ? static_cast<int>(levelManager->Levels.size()) : 0;
  // Only finishing the newest unlocked level opens another. With 10 levels and 4 unlocked,
  // finishing 4 unlocks 5, while replaying 2 changes nothing; at 10 the count stays at 10.
  if (prefs.Level() == prefs.LevelUnlock() && prefs.LevelUnlock() < levels) prefs.LevelUnlock(prefs.LevelUnlock() + 1);
  if (rating) rating->show(prefs.Level(), tookSeconds_);
  if (TovikSdk* sdk = facade()) sdk->ShowBanner();
}

Routine GameManager::WaitGameOver() {
  co_await wait_seconds(2);
  interal->set_active(false);
  all->set_active(false);
  pnGameOver->set_active(true);
  pnGamePlay->set_active(false);
  show_outcome_panel(*pnGameOver);
  if (TovikSdk* sdk = facade()) sdk->ShowBanner();
}

// An outcome panel is the player's to read: its ad comes once they leave it, with the panel gone,
// and the next scene only after the ad has closed. From the pause panel they leave at once (its ad
// came with the pause).
void GameManager::leave(std::function<void()> go) {
  GameObject* outcome = pnLevelComplete->active_self() ? pnLevelComplete.get()
                        : pnGameOver->active_self()    ? pnGameOver.get()
                                                       : nullptr;
  if (!outcome) {
    go();
    return;
  }
  outcome->set_active(false);
  if (TovikSdk* sdk = facade()) sdk->ShowSequence(2);
  // The action is moved into the routine's by-value parameter, so it outlives this call while the
  // ad is up.
  start_routine(LeaveAfterAd(std::move(go)));
}

Routine GameManager::LeaveAfterAd(std::function<void()> go) {
  co_await wait_until([] { return !ad_card_showing(); });
  go();
}

// The world stands still behind the pause panel: its clock (physics, routines, tweens of game
// time) and its sound; resume gives back the speed it had.
void GameManager::btn_pause() {
  // Refused once the level is completed, because a stopped clock would also stop the wait that
  // brings up the level-complete panel.
  if (isCompleted) return;
  // Saved on the first pause only: a repeated call would store the 0 set below, and resume would
  // leave the world frozen. A level paused at 0.3 resumes at 0.3.
  if (!paused_) scaleBeforePause_ = world().time().scale;
  paused_ = true;
  world().time().scale = 0;
  audio::set_listener_paused(true);
  interal->set_active(false);
  all->set_active(false);
  pnGamePlay->set_active(false);
  for (HiddenWhilePaused* hint : world().find_components<HiddenWhilePaused>()) {
    hiddenByPause_.emplace_back(&hint->game_object());
    hint->game_object().set_active(false);
  }
  pnPause->set_active(true);
  if (TovikSdk* sdk = facade()) {
    sdk->ShowBanner();
    sdk->ShowSequence(2);
  }
}

void GameManager::leave_pause() {
  // Without a pause to undo, the speed falls back to 1.
  world().time().scale = paused_ ? scaleBeforePause_ : 1;
  paused_ = false;
  audio::set_listener_paused(false);
  for (const Ref<GameObject>& hint : hiddenByPause_)
    if (hint) hint->set_active(true);
  // Emptied so that a later call cannot bring back hints that an outcome panel has hidden in the
  // meantime.
  hiddenByPause_.clear();
}

void GameManager::btn_resume() {
  interal->set_active(true);
  all->set_active(true);
  leave_pause();
  pnGamePlay->set_active(true);
  pnPause->set_active(false);
  if (TovikSdk* sdk = facade()) sdk->HideBanner();
}

void GameManager::btn_Next() {
  Preferences& prefs = Preferences::Instance();
  const int levels = levelManager ? static_cast<int>(levelManager->Levels.size()) : 0;
  // Stops at the last level: with 10 levels, 9 becomes 10 and 10 stays 10. The number is stored
  // before leave(), so it is in place when the loading scene starts.
  if (prefs.Level() < levels) prefs.Level(prefs.Level() + 1);
  leave([this] { world().scenes().load("LoadingScene"); });
}

void GameManager::btn_Replay() {
  leave([this] { world().scenes().load("LoadingScene"); });
}

void GameManager::btn_MainMenu() {
  if (paused_) leave_pause();  // the half-second wait runs on the world's clock
  // The wait is part of the action given to leave(), so after an outcome panel the order is ad
  // closed, "Please wait...", half a second, main menu.
  leave([this] { start_routine(WaitMainMenu()); });
}

Routine GameManager::WaitMainMenu() {
  pnPleaseWait->set_active(true);
  co_await wait_seconds(0.5);
  world().scenes().load("MainMenu");
}

void GameManager::btn_moreFun() { device::open_url(developer_page_url()); }

void GameManager::btn_rate_Now() {
  if (TovikSdk* sdk = facade()) device::open_url(sdk->RateUsURL());
}

// The optional fields are the ones the methods test for null before use. The others are
// dereferenced directly and must be bound in the scene.
CY_COMPONENT(GameManager,
             "The game-play shell: outcome panels, pause, replay, next level and the ad moments around them.") {
  r.field("fadAnimation", &GameManager::fadAnimation);
  r.field("pnLevelComplete", &GameManager::pnLevelComplete);
  r.field("pnGamePlay", &GameManager::pnGamePlay);
  r.field("pnGameOver", &GameManager::pnGameOver);
  r.field("pnPause", &GameManager::pnPause);
  r.field("nextButton", &GameManager::nextButton);
  r.field("pnPleaseWait", &GameManager::pnPleaseWait);
  r.field("fadScreen", &GameManager::fadScreen);
  r.field("interal", &GameManager::interal);
  r.field("all", &GameManager::all);
  r.field("levelManager", &GameManager::levelManager).optional();
  r.field("emptyObject", &GameManager::emptyObject);
  r.field("briefing", &GameManager::briefing).optional();
  r.field("gameOverReason", &GameManager::gameOverReason).optional();
  r.field("rating", &GameManager::rating).optional();
  r.op("LevelComplete", &GameManager::LevelComplete);
  r.op("GameOver", &GameManager::GameOver);
  r.op("GameOverBecause", &GameManager::GameOverBecause);
  r.op("BlinkingScreen", &GameManager::BlinkingScreen);
  r.op("btn_pause", &GameManager::btn_pause);
  r.op("btn_resume", &GameManager::btn_resume);
  r.op("btn_Next", &GameManager::btn_Next);
  r.op("btn_Replay", &GameManager::btn_Replay);
  r.op("btn_MainMenu", &GameManager::btn_MainMenu);
  r.op("btn_moreFun", &GameManager::btn_moreFun);
  r.op("btn_rate_Now", &GameManager::btn_rate_Now);
}

}  // namespace cy
