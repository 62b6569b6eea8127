/*
 * Switches between the menu, level and quit panels, with the click sound played first by each
 * button. on_start adds the player that PlaySound needs, clears the global audio pause and time
 * scale, and starts a pulse on the Play button that renews itself from its own tween callbacks.
 */
#include "shell/main_menu_ui.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/system/device.hpp"
#include "shell/facade_calls.hpp"
#include "shell/store_pages.hpp"

namespace cy {

void MainMenuUI::on_start() {
  srcBtnClick = &game_object().add_component<AudioPlayer>();
  // The listener pause and the time scale are shared state, so a pause set earlier would otherwise
  // carry over into the menu.
  audio::set_listener_paused(false);
  world().time().scale = 1;
  pulse();
}

// Down to 0.9 and back to 1, 0.3 s each way, for as long as the scene lives.
void MainMenuUI::pulse() {
  Ref<MainMenuUI> self = this;
  tween::scale(*btnPlay, 0.9f, 0.3f).on_complete([self] {
    // The tween ends later than this call, so both the component and the button are checked again
    // before use.
    if (!self || !self->btnPlay) return;
    tween::scale(*self->btnPlay, 1.0f, 0.3f).on_complete([self] {
      if (self && self->btnPlay) self->pulse();
    });
  });
}

void MainMenuUI::PlaySound() {
  if (!srcBtnClick) return;  // before the first frame there is no player yet
  srcBtnClick->clip = BtnClickClip;
  srcBtnClick->play();
}

void MainMenuUI::btn_Play() {
  PlaySound();
  MainMenu->set_active(false);
  panelLevel->set_active(true);
}

void MainMenuUI::btn_More_Fun() {
  PlaySound();
  device::open_url(developer_page_url());
}

void MainMenuUI::btn_RateUs() {
  PlaySound();
  // Without the SDK there is no address to open, and the button only clicks.
  if (TovikSdk* sdk = facade()) device::open_url(sdk->RateUsURL());
}

void MainMenuUI::btn_Exit() {
  PlaySound();
  // The menu is hidden while the question is up; btn_Exit_No reverses both switches.
  exit_Panel->set_active(true);
  MainMenu->set_active(false);
}

void MainMenuUI::btn_Exit_Yes() {
  PlaySound();
  world().request_quit(0);
}

void MainMenuUI::btn_Exit_No() {
  PlaySound();
  exit_Panel->set_active(false);
  MainMenu->set_active(true);
}

CY_COMPONENT(MainMenuUI, "The main menu's panels and buttons: play, levels, more games, rate, quit.") {
  r.field("BtnClickClip", &MainMenuUI::BtnClickClip);
  r.field("MainMenu", &MainMenuUI::MainMenu);
  r.field("panelLevel", &MainMenuUI::panelLevel);
  r.field("exit_Panel", &MainMenuUI::exit_Panel);
  r.field("btnPlay", &MainMenuUI::btnPlay);
  r.op("btn_Play", &MainMenuUI::btn_Play);
  r.op("btn_More_Fun", &MainMenuUI::btn_More_Fun);
  r.op("btn_RateUs", &MainMenuUI::btn_RateUs);
  r.op("btn_Exit", &MainMenuUI::btn_Exit);
  r.op("btn_Exit_Yes", &MainMenuUI::btn_Exit_Yes);
  r.op("btn_Exit_No", &MainMenuUI::btn_Exit_No);
  r.op("PlaySound", &MainMenuUI::PlaySound);
}

}  // namespace cy
