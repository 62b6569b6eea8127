#pragma once
// The level carousel's controller: turns a finger or mouse drag (or the two step buttons) into
// slides of every box, decides fast flicks and snapping to the centre, and measures the canvas.
// Positions are local positions of the boxes inside this object, in its units.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class LevelSelection;

class ListBox;

enum class Direction : int { VERTICAL = 0, HORIZONTAL = 1 };

class ListPositionCtrl : public Component {
 public:
  static ListPositionCtrl* Instance();

  bool controlByButton = false;
  bool alignToCenter = false;
  bool needToAlignToCenter = false;
  std::vector<Ref<ListBox>> listBoxes;  // box i has listBoxID i
  std::vector<Ref<Button>> buttons;     // the step buttons (nextContent, lastContent)
  Direction direction = Direction::VERTICAL;
  float canvasDistance = 100;
  float divideFactor = 2;
  int slidingFrames = 35;
  float slidingFactor = 0.2f;
  float angularity = 0.3f;
  float scaleFactor = 0.32f;

  vec2 canvasMaxPos_L() const { return _canvasMaxPos_L; }
  vec2 unitPos_L() const { return _unitPos_L; }
  vec2 lowerBoundPos_L() const { return _lowerBoundPos_L; }
  vec2 upperBoundPos_L() const { return _upperBoundPos_L; }
  vec2 shiftBoundPos_L() const { return _shiftBoundPos_L; }

  void nextContent();
  void lastContent();
  void alignToCenterSlide();
  vec3 findDeltaPositionToCenter() const;
  bool isFastSliding(int frames, vec3 distance) const;
  static vec3 divideComponent(vec3 a, vec3 b);

  // The box nearest the centre along the slide axis.
  const ListBox* centreBox() const;
  // The level the centre box shows.
  int centreLevel() const;
  // The carousel's Play button: starts the centre box's level when that level is open.
  void btnPlayCentre();

  void on_create() override;
  void on_start() override;
  void on_frame() override;
  // The Play button's picture and enabled state and the one caption shown follow the centre level.
  void on_late_frame() override;

 private:
  void show_centre_caption(LevelSelection& menu) const;
  vec3 on_screen(vec2 screen) const;  // a window point at the canvas depth, in the camera's frame
  vec3 pointer_in_list(vec2 screen) const;
  void press(vec3 p);
  void drag(vec3 p);
  void release();

  bool _isTouchingDevice = false;
  vec2 _canvasMaxPos_L{0};
  vec2 _unitPos_L{0};
  vec2 _lowerBoundPos_L{0};
  vec2 _upperBoundPos_L{0};
  vec2 _shiftBoundPos_L{0};
  vec3 _startInputPos_L{0};
  vec3 _lastInputPos_L{0};
  vec3 _currentInputPos_L{0};
  vec3 _deltaInputPos_L{0};
  int _numofSlideFrames = 0;
};

}  // namespace cy
