#pragma once
// A level's briefing: places the level's machines, hands the first one to the player and slides in
// the instruction panel. Mission scripts reuse the panel through ShowBriefening. While the panel's
// card is up no vehicle moves: OK or Return closes it, and so does a push on a driving control
// that begins while the card is up, in the step before the vehicle answers it (a key still held
// from the last stage leaves a new card standing).
#include <string>

#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/scene/audio_player.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class MissionAI : public Component {
 public:
  AudioClip buttonSound;
  Ref<AudioPlayer> audioSource;
  Ref<GameObject> firstPlayer;  // may be empty
  Ref<GameObject> driver;       // may be empty
  Ref<GameObject> firstPlayerPosition;
  Ref<GameObject> secondPlayer;  // may be empty
  Ref<GameObject> secondPlayerPosition;
  Ref<GameObject> thirdPlayer;  // may be empty
  Ref<GameObject> thirdPlayerPosition;
  int taskCounter = 1;
  Ref<Label> txtStory;
  std::string levelStory;
  Ref<GameObject> missionPanel;  // may be empty
  Ref<GameObject> panelChild;
  Ref<GameObject> driveControls;  // may be empty

  void ShowBriefening();
  void HideBriefening();
  // A new instruction: `txtStory` takes the text, then the panel slides in (scene events use it to
  // tell the player what a stage that no mission script announces asks for).
  void ShowInstruction(const std::string& text);
  void on_start() override;
  void on_step() override;

 private:
  void hold_vehicles(bool held);
  bool driving_controls_pushed() const;
  bool holding_ = false;
  bool controls_let_go_ = false;  // the driving controls were at rest since the card came up
};

}  // namespace cy
