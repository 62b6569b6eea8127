#pragma once
// The designer's pose viewer (F2 in a window): the game stands still and a free camera flies over
// the scene (W A S D forward, left, back, right; Q E down, up; Shift faster; the right mouse
// button held or the arrow keys turn it). A panel shows the camera's pose and that of the object under the
// pointer; C copies the pose as JSON to paste into a scene file ("position" and "rotation" of the
// object under the pointer, else of the camera); P saves the view as pose-view-N.png in the
// working folder; triggers and markers are outlined with their names. The keyboard is the
// viewer's while it is on: no key reaches the game (C no longer also cycles a crane's views).
// F2 again gives the scene back as it was.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/math.hpp"
#include "platform/core/world.hpp"
#include "platform/render/overlay.hpp"

namespace cy {

namespace devices {
class InputState;
}

// A pose as a scene file writes it: {"position": [x, y, z], "rotation": [pitch, yaw, roll]},
// rounded to centimetres and tenths of a degree.
std::string pose_json(vec3 position, vec3 euler_degrees);

// The outlines of the triggers and markers the main camera sees: for each, its box's corners on
// the screen give a frame and a label (overlay coordinates: pixels, origin bottom-left).
render::Overlay trigger_outlines(World& world, glm::ivec2 pixels);

class PoseViewer : public System {
 public:
  struct Outputs {
    std::function<void(const std::string&)> show;        // the readout ("" when the viewer is off)
    std::function<void(render::Overlay)> draw;           // the outlines for this frame
    std::function<void(const std::string&)> copy;        // to the clipboard
    std::function<glm::ivec2()> pixels;                  // the window's size
    std::function<void(const std::string&)> screenshot;  // write this frame to the file
  };
  explicit PoseViewer(Outputs outputs) : out_(std::move(outputs)) {}

  void begin_frame(World& world) override;
  void scene_replaced(World& world) override;
  bool on() const { return on_; }

 private:
  void switch_on(World& world);
  void switch_off(World& world);
  static void give_keyboard_back();
  void fly(World& world, const devices::InputState& input);
  void report(World& world, const devices::InputState& input);

  Outputs out_;
  bool on_ = false;
  float saved_scale_ = 1;
  GameObject* camera_ = nullptr;  // the free camera's object, while on
  vec3 position_{0};
  float yaw_ = 0, pitch_ = 0;
  glm::vec2 last_pointer_{0};
  int shots_ = 0;
};

}  // namespace cy
