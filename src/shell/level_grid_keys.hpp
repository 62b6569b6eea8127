#pragma once
// The level grid from the keyboard: the arrow keys move a focus frame over the buttons (rows of
// `columns`), Enter clicks the focused one as the pointer would (a locked level refuses it, with
// the shake of its LockedTile).
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class LevelGridKeys : public Component {
 public:
  std::vector<Ref<Button>> buttons;
  int columns = 5;
  Ref<GameObject> focusFrame;  // drawn over the focused button; placed on its anchored position

  int focused() const { return focused_; }

  void on_enable() override;
  void on_frame() override;

 private:
  void show_focus();
  int focused_ = 0;
};

}  // namespace cy
