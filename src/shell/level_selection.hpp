#pragma once
// The main menu's level grid: ten buttons, open up to `LevelUnlock` and locked (with their lock
// image) above it. Choosing a level stores it and loads the loading screen. The carousel of the
// same menu sets the picture of `btnPlay` (ListPositionCtrl) and the captions in `texts` (ListBox).
#include <vector>

#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class LevelSelection : public Component {
 public:
  Ref<GameObject> mainMenu;
  Ref<GameObject> levelSelection;
  std::vector<Ref<Button>> levels;     // button i starts level i + 1; its child 0 is the lock image
  std::vector<Ref<GameObject>> texts;  // one caption per carousel entry
  Ref<Button> btnPlay;                 // the carousel's Play button
  Picture buttonLock;
  Picture simple;

  void btnSelectLevel(int levelNum);
  void btn_back();
  void PlaySound();
  // The loading indicator: shown while a scene loads, taken down by the screen that waits for the
  // load (splash, loading screen) as soon as the loaded scene is active.
  static void startDialog();
  static void stopDialog();

  void on_start() override;
};

}  // namespace cy
