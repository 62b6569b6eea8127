#pragma once
// The settings screen, opened from the main menu and from the pause panel: master, music and
// effects volume, fullscreen, graphics quality, camera sensitivity, and the controls table. Every
// change takes effect at once and is kept in the settings store; Back (or Escape) shows the panel
// it was opened from again, so a paused level stays paused underneath.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/controls_table.hpp"
#include "shell/player_settings.hpp"

namespace cy {

class SettingsScreen : public Component {
 public:
  Ref<GameObject> openedFrom;  // hidden while the screen shows
  Ref<Slider> masterVolume, musicVolume, effectsVolume, sensitivity;
  Ref<Label> masterValue, musicValue, effectsValue, sensitivityValue;  // "80%"
  Ref<Label> fullscreenText;                                           // "On" / "Off"
  Ref<Image> fullscreenButton;                                         // lit only while on
  std::vector<Ref<Image>> qualityButtons;                              // low, medium, high
  vec4 chosenColor{0.95f, 0.69f, 0.12f, 1};
  vec4 otherColor{0.55f, 0.58f, 0.62f, 1};
  Ref<GameObject> generalPage, controlsPage;    // one shows at a time
  std::vector<Ref<Image>> pageTabs;             // general, controls; the shown one lit
  Ref<Label> machineName, actions, keys, pads;  // the controls table, one machine at a time

  void open();
  void back();
  void toggle_fullscreen();
  void set_quality(int level);  // 0 low, 1 medium, 2 high
  void show_page(int page);     // 0 general, 1 controls
  void next_machine() { show_machine(machine_ + 1); }
  void previous_machine() { show_machine(machine_ - 1); }

  const PlayerSettings& settings() const { return settings_; }
  int machine_shown() const { return machine_; }
  const std::vector<controls::Machine>& machines() const { return machines_; }

  void on_enable() override;
  void on_disable() override;

 private:
  void sliders_moved();
  void change(const PlayerSettings& to);
  void show_values();
  void show_machine(int index);
  PlayerSettings settings_;
  std::vector<controls::Machine> machines_;
  int machine_ = 0;
  bool listening_ = false;
  bool unsaved_ = false;
};

}  // namespace cy
