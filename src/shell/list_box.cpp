/*
 * Moves one box of an endless carousel and keeps its entry in step with its place. on_start()
 * copies the measures of ListPositionCtrl, then derives place and entry from listBoxID. A slide
 * set by setSlidingDistance() or unitMove() is spent by on_frame() through updatePosition(), which
 * shifts the box, lays it on the curve and wraps it at either end. A wrapped box takes its entry
 * from its neighbour's, so the boxes go on showing a consecutive run.
 */
#include "shell/list_box.hpp"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/input/axes.hpp"
#include "shell/level_selection.hpp"
#include "shell/list_bank.hpp"
#include "shell/list_position_ctrl.hpp"
#include "shell/preferences.hpp"

namespace cy {
namespace {
// The box that starts the alignment to the centre once its slide is over.
constexpr int kAligningBox = 2;

// Dereferenced without a test; on_start() makes sure of the instance before its first use there.
ListPositionCtrl& ctrl() { return *ListPositionCtrl::Instance(); }
int box_count() { return static_cast<int>(ctrl().listBoxes.size()); }
int entries() { return ListBank::Instance()->getListLength(); }
}  // namespace

bool ListBox::vertical() const { return ctrl().direction == Direction::VERTICAL; }

void ListBox::on_start() {
  if (!ListPositionCtrl::Instance() || !ListBank::Instance()) {
    log::error(game_object().path() + ": ListBox needs a ListPositionCtrl and a ListBank in the scene");
    set_enabled(false);
    return;
  }
  const ListPositionCtrl& c = ctrl();
  // Copied once: a later change of the controller's measures does not reach this box.
  _canvasMaxPos_L = c.canvasMaxPos_L();
  _unitPos_L = c.unitPos_L();
  _lowerBoundPos_L = c.lowerBoundPos_L();
  _upperBoundPos_L = c.upperBoundPos_L();
  _shiftBoundPos_L = c.shiftBoundPos_L();
  _originalLocalScale = transform().local_scale();
  initialPosition(listBoxID);
  initialContent();
}

void ListBox::initialPosition(int id) {
  const int n = box_count();
  const bool even = n % 2 == 0;
  if (vertical()) {
    const float u = _unitPos_L.y;
    // The middle box sits at 0 and lower ids lie above it: of five boxes, id 0 is at 2u and id 4
    // at -2u. Four boxes have no middle one, so half a unit comes off and they lie at 1.5u, 0.5u,
    // -0.5u and -1.5u.
    float y = u * static_cast<float>(n / 2 - id);
    if (even) y -= u / 2;
    transform().set_local_position({0, y, 0});
    updateXPosition();
  } else {
    const float u = _unitPos_L.x;
    float x = u * static_cast<float>(id - n / 2);
    if (even) x -= u / 2;
    transform().set_local_position({x, 0, 0});
    updateYPosition();
  }
}

void ListBox::initialContent() {
  const int half = box_count() / 2;
  const int length = entries();
  // The middle box shows entry 0 and the ones before it count back from the end: with five boxes
  // and ten entries, ids 0 to 4 get entries 8, 9, 0, 1 and 2. The loop and the remainder cover
  // lists with more boxes than entries.
  int id = listBoxID == half ? 0 : listBoxID < half ? length + listBoxID - half : listBoxID - half;
  while (id < 0) id += length;
  _contentID = id % length;
  updateContent(ListBank::Instance()->getListContent(_contentID));
  show_lock();
}

// Entry e stands for level e + 1.
void ListBox::show_lock() {
  if (lockImage) lockImage->set_active(_contentID + 1 > Preferences::Instance().LevelUnlock());
}

void ListBox::updateContent(const std::string& text) { content->text = text; }

void ListBox::updateXPosition() {
  vec3 p = transform().local_position();
  // The cosine is 1 at the centre and 0 at the bound, so the box is pushed out furthest in the
  // middle of the list and returns to x = 0 at its ends.
  p.x = _canvasMaxPos_L.x * ctrl().angularity * std::cos(p.y / _upperBoundPos_L.y * glm::half_pi<float>());
  transform().set_local_position(p);
  updateSize(_upperBoundPos_L.y, p.y);
}

void ListBox::updateYPosition() {
  vec3 p = transform().local_position();
  p.y = _canvasMaxPos_L.y * ctrl().angularity * std::cos(p.x / _upperBoundPos_L.x * glm::half_pi<float>());
  transform().set_local_position(p);
  updateSize(_upperBoundPos_L.x, p.x);
}

// Largest at the centre: t runs from 0 at the bound to 1 at the centre.
void ListBox::updateSize(float bound, float value) {
  // With a bound of 100, a box at 25 or -25 gives (25 - 100) / -100 = 0.75. The clamp leaves boxes
  // beyond the bound at their original size.
  const float t = std::clamp((std::abs(value) - bound) / (0 - bound), 0.0f, 1.0f);
  transform().set_local_scale(_originalLocalScale * (ctrl().scaleFactor * t + 1));
}

// Uses only the part of delta along the list; the other coordinate follows from the curve.
void ListBox::updatePosition(vec3 delta) {
  vec3 p = transform().local_position();
  if (vertical()) {
    p.y += delta.y;
    transform().set_local_position(p);
    updateXPosition();
    checkBoundaryY();
  } else {
    p.x += delta.x;
    transform().set_local_position(p);
    updateYPosition();
    checkBoundaryX();
  }
}

// A box past one end reappears at the other with its overshoot kept, so the spacing holds. Say the
// bounds are -300 and 300, the unit 100 and the shift 30: a box at -280 is 10 past -270 and lands
// at 230 - 10 = 220, five units higher.
void ListBox::checkBoundaryY() {
  const float lower = _lowerBoundPos_L.y, upper = _upperBoundPos_L.y;
  const float shift = _shiftBoundPos_L.y, unit = _unitPos_L.y;
  vec3 p = transform().local_position();
  if (p.y < lower + shift) {
    p.y = (upper - unit + shift) - ((lower + shift) - p.y);
    transform().set_local_position(p);
    // Now at the top, the box takes the entry before that of the box below it.
    updateToLastContent();
  } else if (p.y > upper - shift) {
    p.y = (p.y - (upper - shift)) + (lower + unit - shift);
    transform().set_local_position(p);
    updateToNextContent();
  }
  updateXPosition();
}

void ListBox::checkBoundaryX() {
  const float lower = _lowerBoundPos_L.x, upper = _upperBoundPos_L.x;
  const float shift = _shiftBoundPos_L.x, unit = _unitPos_L.x;
  vec3 p = transform().local_position();
  if (p.x < lower + shift) {
    p.x = (upper - unit + shift) - ((lower + shift) - p.x);
    transform().set_local_position(p);
    // Opposite to the vertical list: entries rise from left to right, so a box leaving on the left
    // comes back after the last one.
    updateToNextContent();
  } else if (p.x > upper - shift) {
    p.x = (p.x - (upper - shift)) + (lower + unit - shift);
    transform().set_local_position(p);
    updateToLastContent();
  }
  updateYPosition();
}

void ListBox::updateToLastContent() {
  _contentID = nextListBox->getCurrentContentID() - 1;
  // A neighbour on entry 0 gives -1, which becomes 9 with ten entries.
  if (_contentID < 0) _contentID = entries() - 1;
  took_entry();
}

void ListBox::updateToNextContent() {
  _contentID = lastListBox->getCurrentContentID() + 1;
  // A neighbour on entry 9 gives 10, which becomes 0.
  if (_contentID >= entries()) _contentID = 0;
  took_entry();
}

// The Play button and the caption follow the centre box (ListPositionCtrl), not the box that wrapped.
void ListBox::took_entry() {
  updateContent(ListBank::Instance()->getListContent(_contentID));
  show_lock();
  log::info("Content Id: " + std::to_string(_contentID));
}

// Replaces a slide still under way; what was left of it is dropped.
void ListBox::setSlidingDistance(vec3 distance, int slidingFrames) {
  _keepSliding = true;
  _slidingFramesLeft = slidingFrames;
  _slidingDistanceLeft = distance;
  _slidingDistance = distance * ctrl().slidingFactor;
}

void ListBox::unitMove(int unit, bool up_right) {
  // Counts in box spacings, towards positive y or x when up_right is set.
  vec2 d = _unitPos_L * static_cast<float>(unit);
  if (!up_right) d = -d;
  setSlidingDistance(vertical() ? vec3(0, d.y, 0) : vec3(d.x, 0, 0), ctrl().slidingFrames);
}

void ListBox::on_frame() {
  if (!_keepSliding) return;
  ListPositionCtrl& c = ctrl();
  // Counted down before the test, so 4 sliding frames make three eased steps and one closing
  // frame.
  if (--_slidingFramesLeft > 0) {
    if (axes::get("Vertical") > 0) {
      log::info("....Moving UP");
      return;
    }
    updatePosition(_slidingDistance);
    _slidingDistanceLeft -= _slidingDistance;
    // Each step is a fixed share of what is left: a distance of 100 at a factor of 0.2 moves 20,
    // then 16, then 12.8.
    _slidingDistance = _slidingDistanceLeft * c.slidingFactor;
    return;
  }
  // Cleared before the alignment call below, so that a slide set from there is not cancelled.
  _keepSliding = false;
  // Easing never quite covers the distance; the rest is added in one step when the box has to end
  // exactly in place.
  if (c.alignToCenter || c.controlByButton) updatePosition(_slidingDistanceLeft);
  // One box alone asks for the alignment, so that it is not started once for each box.
  if (listBoxID == kAligningBox && c.needToAlignToCenter) c.alignToCenterSlide();
}

CY_COMPONENT(ListBox, "One box of the level carousel: slides along the curve and shows its level's lock state.") {
  r.field("listBoxID", &ListBox::listBoxID);
  r.field("content", &ListBox::content);
  r.field("lastListBox", &ListBox::lastListBox);
  r.field("nextListBox", &ListBox::nextListBox);
  r.field("levelSelection", &ListBox::levelSelection);
  r.field("lockImage", &ListBox::lockImage).optional();
}

}  // namespace cy
