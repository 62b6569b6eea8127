/*
 * Runs the level grid of the main menu. At start it opens or locks each button by the stored
 * unlock level. A choice goes into Preferences and then loads the loading screen, which reads the
 * level from there, so the number has to be stored before the load.
 */
#include "shell/level_selection.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/system/device.hpp"
#include "shell/main_menu_ui.hpp"
#include "shell/preferences.hpp"

namespace cy {

void LevelSelection::on_start() {
  // Sets the world's clock to normal speed, whatever scale was in force before.
  world().time().scale = 1;
  const int unlock = Preferences::Instance().LevelUnlock();
  for (size_t i = 0; i < levels.size(); ++i) {
    Button& button = *levels[i];
    // Index i is level i + 1: an unlock level of 3 opens indexes 0 to 2.
    const bool open = static_cast<int>(i) + 1 <= unlock;
    button.interactable = open;
    if (GameObject* lock = button.transform().child(0)) {
      lock->set_active(!open);
      // The picture is switched along with its object, since a disabled Image would stay hidden on
      // an active one.
      if (auto* image = lock->get_component<Image>()) image->set_enabled(!open);
    }
  }
}

void LevelSelection::startDialog() { device::set_activity_indicator(true); }
void LevelSelection::stopDialog() { device::set_activity_indicator(false); }

void LevelSelection::PlaySound() {
  // The menu script makes the sound; without one in the world the click is silent.
  if (MainMenuUI* menu = world().find_component<MainMenuUI>()) menu->PlaySound();
}

void LevelSelection::btnSelectLevel(int levelNum) {
  PlaySound();
  startDialog();
  Preferences::Instance().Level(levelNum);
  world().scenes().load("LoadingScene");
}

void LevelSelection::btn_back() {
  PlaySound();
  mainMenu->set_active(true);
  levelSelection->set_active(false);
}

CY_COMPONENT(LevelSelection,
             "The main menu's level grid: locks and opens the level buttons from the stored progress.") {
  r.convention("each level button's first child is its lock picture");
  r.field("mainMenu", &LevelSelection::mainMenu);
  r.field("levelSelection", &LevelSelection::levelSelection);
  r.field("levels", &LevelSelection::levels);
  r.field("texts", &LevelSelection::texts);
  r.field("btnPlay", &LevelSelection::btnPlay);
  r.field("buttonLock", &LevelSelection::buttonLock);
  r.field("simple", &LevelSelection::simple);
  r.op("btnSelectLevel", &LevelSelection::btnSelectLevel);
  r.op("btn_back", &LevelSelection::btn_back);
  r.op("PlaySound", &LevelSelection::PlaySound);
  // on_start() silently passes over a button without a child, so the missing lock is reported
  // here.
  r.validate([](const LevelSelection& s) -> std::string {
    for (size_t i = 0; i < s.levels.size(); ++i)
      if (s.levels[i] && !s.levels[i]->transform().child(0))
        return "levels[" + std::to_string(i) + "]: the level button has no lock image as its child 0";
    return {};
  });
}

}  // namespace cy
