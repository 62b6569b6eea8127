/*
 * Edits a working copy of the player's settings. on_enable loads the copy and sets the widgets
 * from it; the sliders, the fullscreen toggle and the quality choice each build a changed copy and
 * pass it to change, which applies it and refreshes the labels. The store is written in
 * on_disable, and only if something changed, so open and back do no saving of their own. The
 * controls page is separate: show_machine prints one entry of the machines read from the asset
 * folder.
 */
#include "shell/settings_screen.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

std::string percent(int value) { return std::to_string(value) + "%"; }

// Rounds to the nearest whole percent, for values not below zero: 79.6 becomes 80.1 and is cut to
// 80.
int slider_percent(const Ref<Slider>& slider) { return static_cast<int>(slider->value() + 0.5f); }

}  // namespace

void SettingsScreen::open() {
  if (openedFrom) openedFrom->set_active(false);
  game_object().set_active(true);
}

void SettingsScreen::back() {
  game_object().set_active(false);
  if (openedFrom) openedFrom->set_active(true);
}

void SettingsScreen::on_enable() {
  settings_ = player_settings::load();
  // An absent choice is shown as the quality in use, so that its button lights. unsaved_ stays
  // false, so merely opening and closing the screen stores nothing.
  if (!settings_.quality) settings_.quality = render::active_quality();
  // The sliders may start after this (their first start takes `initialValue`): set both.
  auto show = [](Slider& slider, int value) {
    slider.initialValue = static_cast<float>(value);
    // Without notify: otherwise, on a later opening, setting the first slider would call
    // sliders_moved while the other three still hold old values.
    slider.set_value_without_notify(slider.initialValue);
  };
  show(*masterVolume, settings_.masterVolume);
  show(*musicVolume, settings_.musicVolume);
  show(*effectsVolume, settings_.effectsVolume);
  show(*sensitivity, settings_.sensitivity);
  // on_enable runs at every opening; a second set of listeners would call sliders_moved twice for
  // each move.
  if (!listening_) {
    Ref<SettingsScreen> self = this;
    for (Slider* s : {masterVolume.get(), musicVolume.get(), effectsVolume.get(), sensitivity.get()})
      s->onValueChanged.add_listener([self] {
        if (self) self->sliders_moved();
      });
    listening_ = true;
  }
  // Read once and kept; after a read that leaves the list empty, the next opening tries again.
  if (machines_.empty()) {
    std::string error;
    machines_ = controls::read(world().scenes().asset_dir(), error);
    if (!error.empty()) log::error("controls table: " + error);
  }
  show_values();
  show_page(0);
  // machine_ outlives a closing, so the screen reopens with the machine last shown, though on the
  // general page.
  show_machine(machine_);
}

// Saved once when the screen closes (or its scene goes), not at every step of a dragged slider.
void SettingsScreen::on_disable() {
  if (unsaved_) player_settings::save(settings_);
  unsaved_ = false;
}

// Reads all four sliders whichever moved; fullscreen and quality come over from settings_. A move
// that rounds to the same percents ends in change without effect.
void SettingsScreen::sliders_moved() {
  PlayerSettings to = settings_;
  to.masterVolume = slider_percent(masterVolume);
  to.musicVolume = slider_percent(musicVolume);
  to.effectsVolume = slider_percent(effectsVolume);
  to.sensitivity = slider_percent(sensitivity);
  change(to);
}

void SettingsScreen::toggle_fullscreen() {
  PlayerSettings to = settings_;
  to.fullscreen = !to.fullscreen;
  change(to);
}

void SettingsScreen::set_quality(int level) {
  if (level < 0 || level > 2) {
    log::error(game_object().path() + ": SettingsScreen: no graphics quality " + std::to_string(level));
    return;
  }
  PlayerSettings to = settings_;
  to.quality = static_cast<render::Quality>(level);
  change(to);
}

void SettingsScreen::change(const PlayerSettings& to) {
  if (to == settings_) return;
  settings_ = to;
  unsaved_ = true;
  player_settings::apply(settings_);
  show_values();
}

void SettingsScreen::show_values() {
  masterValue->text = percent(settings_.masterVolume);
  musicValue->text = percent(settings_.musicVolume);
  effectsValue->text = percent(settings_.effectsVolume);
  sensitivityValue->text = percent(settings_.sensitivity);
  fullscreenText->text = settings_.fullscreen ? "On" : "Off";
  if (fullscreenButton) fullscreenButton->color = settings_.fullscreen ? chosenColor : otherColor;
  // -1 matches no button index, so an absent quality lights none.
  const int chosen = settings_.quality ? static_cast<int>(*settings_.quality) : -1;
  for (size_t i = 0; i < qualityButtons.size(); ++i)
    if (qualityButtons[i]) qualityButtons[i]->color = static_cast<int>(i) == chosen ? chosenColor : otherColor;
}

void SettingsScreen::show_page(int page) {
  generalPage->set_active(page != 1);
  controlsPage->set_active(page == 1);
  for (size_t i = 0; i < pageTabs.size(); ++i)
    if (pageTabs[i]) pageTabs[i]->color = static_cast<int>(i) == (page == 1 ? 1 : 0) ? chosenColor : otherColor;
}

void SettingsScreen::show_machine(int index) {
  if (machines_.empty()) return;
  const int count = static_cast<int>(machines_.size());
  // Wraps both ways; adding count is needed because % keeps the sign in C++. With 5 machines,
  // index -1 gives -1 + 5 = 4, and index 5 gives 0 + 5, which the second modulo brings to 0.
  machine_ = ((index % count) + count) % count;
  const controls::Machine& m = machines_[static_cast<size_t>(machine_)];
  machineName->text = m.name;
  std::string a, k, p;
  // Each row adds one line to all three columns, so the labels stay level; "-" marks an empty
  // cell.
  for (const controls::Row& r : m.rows) {
    a += r.action + "\n";
    k += (r.keys.empty() ? "-" : r.keys) + "\n";
    p += (r.pad.empty() ? "-" : r.pad) + "\n";
  }
  actions->text = a;
  keys->text = k;
  pads->text = p;
}

CY_COMPONENT(SettingsScreen,
             "The settings screen: volumes, fullscreen, graphics quality, camera sensitivity and the controls "
             "table; kept in the settings store.") {
  r.field("openedFrom", &SettingsScreen::openedFrom).optional();
  r.field("masterVolume", &SettingsScreen::masterVolume);
  r.field("musicVolume", &SettingsScreen::musicVolume);
  r.field("effectsVolume", &SettingsScreen::effectsVolume);
  r.field("sensitivity", &SettingsScreen::sensitivity);
  r.field("masterValue", &SettingsScreen::masterValue);
  r.field("musicValue", &SettingsScreen::musicValue);
  r.field("effectsValue", &SettingsScreen::effectsValue);
  r.field("sensitivityValue", &SettingsScreen::sensitivityValue);
  r.field("fullscreenText", &SettingsScreen::fullscreenText);
  r.field("fullscreenButton", &SettingsScreen::fullscreenButton).optional();
  r.field("qualityButtons", &SettingsScreen::qualityButtons);
  r.field("chosenColor", &SettingsScreen::chosenColor);
  r.field("otherColor", &SettingsScreen::otherColor);
  r.field("generalPage", &SettingsScreen::generalPage);
  r.field("controlsPage", &SettingsScreen::controlsPage);
  r.field("pageTabs", &SettingsScreen::pageTabs);
  r.field("machineName", &SettingsScreen::machineName);
  r.field("actions", &SettingsScreen::actions);
  r.field("keys", &SettingsScreen::keys);
  r.field("pads", &SettingsScreen::pads);
  r.op("open", &SettingsScreen::open);
  r.op("back", &SettingsScreen::back);
  r.op("toggle_fullscreen", &SettingsScreen::toggle_fullscreen);
  r.op("set_quality", &SettingsScreen::set_quality);
  r.op("show_page", &SettingsScreen::show_page);
  r.op("next_machine", &SettingsScreen::next_machine);
  r.op("previous_machine", &SettingsScreen::previous_machine);
}

}  // namespace cy
