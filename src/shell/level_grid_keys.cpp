/*
 * Keeps the index of the focused button and treats the button list as rows of `columns` entries.
 * Arrow keys change the index, show_focus then lays the frame over that button, and Enter clicks
 * it.
 */
#include "shell/level_grid_keys.hpp"

#include <algorithm>

#include "platform/core/register.hpp"
#include "platform/input/rig.hpp"
#include "shell/locked_tile.hpp"

namespace cy {

void LevelGridKeys::on_enable() { show_focus(); }

void LevelGridKeys::on_frame() {
  const int count = static_cast<int>(buttons.size());
  // With 10 buttons in 4 columns, index 9 is in column 1: Up goes to 5, Left to 8, while Right and
  // Down find no button and leave the focus alone.
  const int column = focused_ % columns;
  int next = focused_;
  if (rig::key_went_down("Left") && column > 0) next -= 1;
  if (rig::key_went_down("Right") && column + 1 < columns && focused_ + 1 < count) next += 1;
  if (rig::key_went_down("Up") && focused_ - columns >= 0) next -= columns;
  if (rig::key_went_down("Down") && focused_ + columns < count) next += columns;
  if (next != focused_) {
    focused_ = next;
    show_focus();
  }
  if (rig::key_went_down("Return")) {
    Button& button = *buttons[static_cast<size_t>(focused_)];
    LockedTile* lock = button.game_object().get_component<LockedTile>();
    // A refused click on a tile with a LockedTile is passed to it, so the lock can respond.
    if (!button.click() && lock) lock->refuse();
  }
}

void LevelGridKeys::show_focus() {
  UiRect* frame = focusFrame->get_component<UiRect>();
  const UiRect* target = buttons[static_cast<size_t>(focused_)]->game_object().get_component<UiRect>();
  if (frame && target) {
    frame->anchorMin = target->anchorMin;
    frame->anchorMax = target->anchorMax;
    frame->anchoredPosition = target->anchoredPosition;
  }
}

CY_COMPONENT(LevelGridKeys, "Moves a focus frame over the level grid with the arrow keys; Enter clicks.") {
  r.field("buttons", &LevelGridKeys::buttons);
  r.field("columns", &LevelGridKeys::columns);
  r.field("focusFrame", &LevelGridKeys::focusFrame);
  // on_frame takes a remainder by `columns` and show_focus indexes the list, so neither may be
  // zero or empty.
  r.validate([](const LevelGridKeys& g) -> std::string {
    if (g.buttons.empty()) return "buttons: the grid needs at least one button";
    if (g.columns < 1) return "columns: must be at least 1, found " + std::to_string(g.columns);
    return {};
  });
}

}  // namespace cy
