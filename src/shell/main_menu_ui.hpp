#pragma once
// The main menu: its three panels (menu, level selection, quit question), the pulsing Play button
// and the click sound every front-end button plays.
#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/scene/audio_player.hpp"

namespace cy {

class MainMenuUI : public Component {
 public:
  AudioClip BtnClickClip;
  Ref<AudioPlayer> srcBtnClick;  // added to this object on the first frame
  Ref<GameObject> MainMenu;
  Ref<GameObject> panelLevel;
  Ref<GameObject> exit_Panel;
  Ref<GameObject> btnPlay;

  void btn_Play();
  void btn_More_Fun();
  void btn_RateUs();
  void btn_Exit();
  void btn_Exit_Yes();
  void btn_Exit_No();
  void PlaySound();

  void on_start() override;

 private:
  void pulse();
};

}  // namespace cy
