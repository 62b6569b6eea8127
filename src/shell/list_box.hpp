#pragma once
// One box of the level carousel: slides, lies on the curve and grows towards the centre, wraps
// from one end to the other taking the next or previous entry, and then shows that entry's lock
// state on the Play button and its caption. A box of a locked level shows its lock picture.
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class LevelSelection;

class ListBox : public Component {
 public:
  int listBoxID = 0;
  Ref<Label> content;
  Ref<ListBox> lastListBox;
  Ref<ListBox> nextListBox;
  Ref<LevelSelection> levelSelection;
  Ref<GameObject> lockImage;  // optional: shown (dimming the box) while its level is locked

  bool keepSliding() const { return _keepSliding; }
  void keepSliding(bool v) { _keepSliding = v; }
  int slidingFramesLeft() const { return _slidingFramesLeft; }

  void setSlidingDistance(vec3 distance, int slidingFrames);
  void unitMove(int unit, bool up_right);
  void updatePosition(vec3 delta);
  void initialPosition(int listBoxID);
  void initialContent();
  void updateContent(const std::string& text);
  int getCurrentContentID() const { return _contentID; }
  void updateToLastContent();
  void updateToNextContent();

  void on_start() override;
  void on_frame() override;

 private:
  bool vertical() const;
  void updateXPosition();  // curve X of a vertical list
  void updateYPosition();  // curve Y of a horizontal list
  void updateSize(float bound, float value);
  void checkBoundaryY();
  void checkBoundaryX();
  void took_entry();
  void show_lock();

  int _contentID = 0;
  vec2 _canvasMaxPos_L{0}, _unitPos_L{0}, _lowerBoundPos_L{0}, _upperBoundPos_L{0}, _shiftBoundPos_L{0};
  vec3 _slidingDistance{0};
  vec3 _slidingDistanceLeft{0};
  vec3 _originalLocalScale{1};
  bool _keepSliding = false;
  int _slidingFramesLeft = 0;
};

}  // namespace cy
