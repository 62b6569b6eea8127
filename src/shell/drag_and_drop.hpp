#pragma once
// The screen drag-and-drop task: the player drags a picture (Draggable) onto a zone (DropZone);
// the right picture completes one task of the progress bar, a wrong one slides back home.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/pointer.hpp"

namespace cy {

class Draggable : public Component, public PointerHandler {
 public:
  std::vector<Ref<GameObject>> Sprite;  // entry 0: the picture that moves
  bool rightplace = false;              // while true a released picture stays where it was dropped
  vec3 pos1{0};                         // the picture's local position on the first frame

  // Both take an object path from the top of the scene, as scene bindings give it.
  void returntoposition(const std::string& obj);
  void destroy(const std::string& gb);

  void on_start() override;
  void on_begin_drag(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;
  void on_end_drag(const PointerEvent& e) override;

 private:
  // Null once the picture has been removed (the destroy operation can remove any object).
  GameObject* picture() const { return Sprite.empty() ? nullptr : Sprite[0].get(); }
  static void follow_pointer(GameObject& p, const PointerEvent& e);
  static void set_catches_pointer(GameObject& p, bool catches);
  GameObject* object_at(const std::string& path) const;
};

class DropZone : public Component, public PointerHandler {
 public:
  Ref<GameObject> dragObj;       // its name is the right answer
  Ref<GameObject> activeObject;  // shown when the right picture is dropped
  Ref<GameObject> hand;          // the pointing hand of the hint
  std::string fieldname;         // the name of the last picture dropped
  int handAnimCount = 0;

  void AnimateHand();
  void Levelcomplete();

  void on_drop(const PointerEvent& e) override;
};

}  // namespace cy
