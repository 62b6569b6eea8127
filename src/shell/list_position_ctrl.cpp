/*
 * Measures the visible canvas in the list's units, then turns pointer movement into movement of
 * the boxes. on_start derives a step and the outer bounds from the camera, the window and the
 * number of boxes. on_frame picks press, drag or release from the touch or the mouse; these share
 * the pointer's start point, last point and latest movement, and hand the same result to every box
 * so that the row stays together. Later in the frame on_late_frame asks centreBox which box is
 * nearest the middle and sets the Play button and the captions from it.
 */
#include "shell/list_position_ctrl.hpp"

#include <cmath>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/input/rig.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/system/device.hpp"
#include "shell/level_selection.hpp"
#include "shell/list_bank.hpp"
#include "shell/list_box.hpp"
#include "shell/preferences.hpp"

namespace cy {

template <>
struct EnumNames<Direction> {
  static constexpr std::pair<Direction, const char*> values[] = {{Direction::VERTICAL, "VERTICAL"},
                                                                 {Direction::HORIZONTAL, "HORIZONTAL"}};
};

namespace {
constexpr int kFastSlideFrames = 14;  // a flick is released within this many frames
constexpr float kFastSlideBoost = 5;
Ref<ListPositionCtrl> g_instance;
}  // namespace

ListPositionCtrl* ListPositionCtrl::Instance() { return g_instance.get(); }

void ListPositionCtrl::on_create() {
  // A controller created later takes the place of an earlier one.
  g_instance = this;
  _isTouchingDevice = device::touch_screen();
}

void ListPositionCtrl::on_start() {
  // The screen's top-right and bottom-left corners at the canvas depth (window y grows down).
  const glm::ivec2 window = main_camera::window_size();
  const vec3 top_right = on_screen({window.x, 0});
  const vec3 bottom_left = on_screen({0, window.y});
  const GameObject* parent = transform().parent();
  const vec3 parent_scale = parent ? parent->transform().lossy_scale() : vec3(1);
  // Half the visible extent, from the middle to an edge: 20 world units across under a parent
  // scaled by 2 give 20 / 4 = 5.
  _canvasMaxPos_L = vec2(divideComponent(top_right - bottom_left, parent_scale * 2.0f));
  _unitPos_L = _canvasMaxPos_L / divideFactor;
  // The bounds lie n + 1 steps apart for n boxes. Five boxes give half = 2 and bounds at -3 and +3
  // steps; four also give half = 2, and the correction for even counts brings them in to -2.5 and
  // +2.5.
  const int half = static_cast<int>(listBoxes.size()) / 2;
  _lowerBoundPos_L = _unitPos_L * static_cast<float>(-half - 1);
  _upperBoundPos_L = _unitPos_L * static_cast<float>(half + 1);
  _shiftBoundPos_L = _unitPos_L * 0.3f;
  if (listBoxes.size() % 2 == 0) {
    _lowerBoundPos_L += _unitPos_L / 2.0f;
    _upperBoundPos_L -= _unitPos_L / 2.0f;
  }
  if (!controlByButton)
    for (auto& b : buttons) b->game_object().set_active(false);
}

vec3 ListPositionCtrl::divideComponent(vec3 a, vec3 b) { return a / b; }

// In the camera's own frame: the camera may stand and look anywhere, and move (the menu's camera
// orbits the site behind the panels) without moving the list under the pointer.
vec3 ListPositionCtrl::on_screen(vec2 screen) const {
  const vec3 seen = main_camera::screen_to_world(world(), {screen.x, screen.y, canvasDistance});
  const Camera* camera = main_camera::find(world());
  return camera ? camera->transform().inverse_transform_point(seen) : seen;
}

vec3 ListPositionCtrl::pointer_in_list(vec2 screen) const {
  // Only differences between two such points are used, so dividing by the scale is enough and the
  // list's own position need not be subtracted.
  return divideComponent(on_screen(screen), transform().lossy_scale());
}

void ListPositionCtrl::on_frame() {
  if (controlByButton) return;
  if (_isTouchingDevice) {
    // Only touch 0 moves the list, and the mouse is not read at all on a touch device.
    const auto touch = rig::touch(0);
    if (!touch) return;
    switch (touch->phase) {
      case devices::TouchPhase::began:
        press(pointer_in_list(touch->position));
        break;
      case devices::TouchPhase::moved:
        drag(pointer_in_list(touch->position));
        break;
      case devices::TouchPhase::ended:
        release();
        break;
      default:
        break;
    }
    return;
  }
  // The frame of the press only records the point; dragging can start in the next one. A mouse
  // held without moving still counts as a drag frame, with a movement of zero.
  if (rig::pointer_went_down()) press(pointer_in_list(rig::pointer_position()));
  else if (rig::pointer_held()) drag(pointer_in_list(rig::pointer_position()));
  else if (rig::pointer_went_up()) release();
}

void ListPositionCtrl::press(vec3 p) {
  // Both points start equal, so the first drag measures from the press and the boxes do not jump
  // to the pointer.
  _lastInputPos_L = _startInputPos_L = p;
  _numofSlideFrames = 0;
  for (auto& box : listBoxes) box->keepSliding(false);
}

void ListPositionCtrl::drag(vec3 p) {
  _currentInputPos_L = p;
  // Movement since the previous drag frame, not since the press: y going from 1.0 to 1.2 passes
  // 0.2 to every box. release uses the last such value again.
  _deltaInputPos_L = p - _lastInputPos_L;
  for (auto& box : listBoxes) box->updatePosition(_deltaInputPos_L);
  _lastInputPos_L = p;
  ++_numofSlideFrames;
}

// A flick slides five times its last movement, for twice as long (as long when snapping).
void ListPositionCtrl::release() {
  // The whole travel since the press decides whether this was a flick, while the length of the
  // slide comes from the last movement alone.
  const bool fast = isFastSliding(_numofSlideFrames, _lastInputPos_L - _startInputPos_L);
  const vec3 distance = fast ? _deltaInputPos_L * kFastSlideBoost : _deltaInputPos_L;
  // With slidingFrames at 35 a flick takes 70 frames and a slow drag 35; when snapping they take
  // 35 and 17, the half being rounded down.
  const int frames =
      alignToCenter ? (fast ? slidingFrames : slidingFrames / 2) : (fast ? slidingFrames * 2 : slidingFrames);
  for (auto& box : listBoxes) box->setSlidingDistance(distance, frames);
  // Only a request: the boxes have just been given their slide, and the flag stays up until
  // alignToCenterSlide runs.
  if (alignToCenter) needToAlignToCenter = true;
}

bool ListPositionCtrl::isFastSliding(int frames, vec3 distance) const {
  if (frames > kFastSlideFrames) return false;
  // The limit is two thirds of the half extent, so a third of the visible height: with 5 from
  // middle to edge the pointer must travel more than 3.33 within 14 frames.
  if (direction == Direction::VERTICAL) return std::abs(distance.y) > (2 * _canvasMaxPos_L.y) / 3;
  return std::abs(distance.x) > (2 * _canvasMaxPos_L.x) / 3;
}

void ListPositionCtrl::nextContent() {
  for (auto& box : listBoxes) box->unitMove(1, true);
}

void ListPositionCtrl::lastContent() {
  for (auto& box : listBoxes) box->unitMove(1, false);
}

// A tie keeps the box that comes first in listBoxes, and an empty list gives null.
const ListBox* ListPositionCtrl::centreBox() const {
  const ListBox* best = nullptr;
  float nearest = 0;
  const int axis = direction == Direction::VERTICAL ? 1 : 0;
  for (auto& box : listBoxes) {
    const float d = std::abs(box->transform().local_position()[axis]);
    if (!best || d < nearest) {
      best = box.get();
      nearest = d;
    }
  }
  return best;
}

// One offset for the whole list: a centre box at y = -0.4 gives (0, 0.4, 0), and moving every box
// by it keeps their spacing.
vec3 ListPositionCtrl::findDeltaPositionToCenter() const {
  const ListBox* centre = centreBox();
  if (!centre) return vec3(0);
  const vec3 p = centre->transform().local_position();
  switch (direction) {
    case Direction::VERTICAL:
      return {0, -p.y, 0};
    case Direction::HORIZONTAL:
      return {-p.x, 0, 0};
  }
  return vec3(0);
}

// Call it only when the bank exists and the list has a box. The box's content ID is an index into
// the bank, and the entry found there is the level number.
int ListPositionCtrl::centreLevel() const {
  return ListBank::Instance()->contents[static_cast<size_t>(centreBox()->getCurrentContentID())];
}

void ListPositionCtrl::btnPlayCentre() {
  const int level = centreLevel();
  // A level equal to LevelUnlock is open: at 3, level 3 starts and level 4 does nothing.
  // on_late_frame makes the same split, so change both together.
  if (level <= Preferences::Instance().LevelUnlock()) centreBox()->levelSelection->btnSelectLevel(level);
}

// Every frame rather than when a box wraps: the wrapping box is two steps from the centre, and a
// free slide can bring a new box to the centre without any wrap.
void ListPositionCtrl::on_late_frame() {
  if (!ListBank::Instance()) return;  // the boxes report the missing bank
  LevelSelection& menu = *centreBox()->levelSelection;
  const bool locked = centreLevel() > Preferences::Instance().LevelUnlock();
  menu.btnPlay->picture = locked ? menu.buttonLock : menu.simple;
  menu.btnPlay->interactable = !locked;
  show_centre_caption(menu);
}

// Caption k names entry k + 1; the last caption names entry 0.
void ListPositionCtrl::show_centre_caption(LevelSelection& menu) const {
  const int centre = centreBox()->getCurrentContentID();
  const int last = ListBank::Instance()->getListLength() - 1;
  for (int k = 0; k < static_cast<int>(menu.texts.size()) && k <= last; ++k) {
    // With five entries last is 4: captions 0 to 3 stand for entries 1 to 4, and caption 4 for
    // entry 0.
    const bool shown = k < last ? centre == k + 1 : centre == 0;
    GameObject& caption = *menu.texts[static_cast<size_t>(k)];
    if (caption.active_self() != shown) caption.set_active(shown);
  }
}

void ListPositionCtrl::alignToCenterSlide() {
  // Measured once, before any box gets its new slide, so that all of them share the same offset.
  const vec3 delta = findDeltaPositionToCenter();
  for (auto& box : listBoxes) box->setSlidingDistance(delta, slidingFrames / 2);
  needToAlignToCenter = false;
}

CY_COMPONENT(ListPositionCtrl,
             "The level carousel's controller: turns drags and step buttons into slides of every box.") {
  r.field("controlByButton", &ListPositionCtrl::controlByButton);
  r.field("alignToCenter", &ListPositionCtrl::alignToCenter);
  r.field("listBoxes", &ListPositionCtrl::listBoxes);
  r.field("buttons", &ListPositionCtrl::buttons);
  r.field("direction", &ListPositionCtrl::direction);
  r.field("canvasDistance", &ListPositionCtrl::canvasDistance);
  r.field("divideFactor", &ListPositionCtrl::divideFactor);
  r.field("slidingFrames", &ListPositionCtrl::slidingFrames);
  r.field("slidingFactor", &ListPositionCtrl::slidingFactor);
  r.field("angularity", &ListPositionCtrl::angularity);
  r.field("scaleFactor", &ListPositionCtrl::scaleFactor);
  r.op("nextContent", &ListPositionCtrl::nextContent);
  r.op("lastContent", &ListPositionCtrl::lastContent);
  r.op("alignToCenterSlide", &ListPositionCtrl::alignToCenterSlide);
  r.op("btnPlayCentre", &ListPositionCtrl::btnPlayCentre);
  // The boxes copy the measured canvas on their first frame.
  r.start_order(-10);
  r.validate([](const ListPositionCtrl& c) -> std::string {
    if (c.listBoxes.empty()) return "listBoxes: the carousel needs at least one box";
    // An empty slot is passed over; a filled one must carry its own index as listBoxID.
    for (size_t i = 0; i < c.listBoxes.size(); ++i)
      if (c.listBoxes[i] && c.listBoxes[i]->listBoxID != static_cast<int>(i))
        return "listBoxes[" + std::to_string(i) + "]: the box has listBoxID " +
               std::to_string(c.listBoxes[i]->listBoxID);
    // on_start divides the half extent by this to get the step.
    if (c.divideFactor == 0) return "divideFactor: must not be 0";
    return {};
  });
}

}  // namespace cy
