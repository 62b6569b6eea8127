#pragma once
// The player's input for one world: the devices' state fed from SDL events (windowed) or the
// input-script player (headless), stamped once a frame; the key and pad bindings of the rig's axes;
// and the overlay's event system. The rig's queries (rig.hpp) read the current input system.
//
// Events and scripted changes wait in a queue until the next begin_frame, which stamps the frame
// first, so "went down this frame" holds in exactly the frame a change is taken in, whatever order
// the systems run in. Positions given to and by the rig and scripts are drawable pixels, origin
// top-left; SDL's window points are converted when the drawable is larger (high-DPI).
#include <SDL_events.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/devices/input_state.hpp"
#include "platform/devices/sdl_input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/ui/event_system.hpp"

namespace cy {

class InputSystem : public System {
 public:
  explicit InputSystem(glm::ivec2 window_pixels = {1280, 720});
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The one the rig reads: the last constructed and not yet destroyed.
  static InputSystem* current();

  // `window_points` is the size SDL reports mouse positions in (the same as the pixels unless
  // the display is high-DPI).
  void set_window_size(glm::ivec2 window_pixels, glm::ivec2 window_points);
  void set_window_size(glm::ivec2 window_pixels) { set_window_size(window_pixels, window_pixels); }
  glm::ivec2 window_pixels() const { return pixels_; }

  void handle_event(const SDL_Event& event);
  // What the input-script player drives: keys, the mouse and fingers, as a person would.
  RawInputSink script_sink();
  // Receives every recordable change in the input-script format without the time ("keydown A",
  // "pointer down 10 20", "touch 0 moved 5 6"), during begin_frame.
  void set_observer(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }

  void begin_frame(World& world) override;
  void scene_replaced(World&) override { events_.forget(); }

  const devices::InputState& state() const { return state_; }
  // Drawable pixels, origin top-left.
  vec2 to_pixels(glm::vec2 points) const { return points * points_to_pixels_; }
  bool pointer_over_ui() const;
  // A tool that takes the keyboard (the pose viewer) keeps it from the game: the rig's key
  // queries and the axes' key bindings see no key until the tool gives it back.
  void take_keyboard(bool taken) { keyboard_taken_ = taken; }
  bool keyboard_taken() const { return keyboard_taken_; }

 private:
  struct Scripted {
    enum Kind { key_down, key_up, pointer_down, pointer_move, pointer_up, touch } kind;
    std::string key;
    vec2 at{0};  // device points
    int id = 0;
    devices::TouchPhase phase = devices::TouchPhase::began;
    bool tap = false;  // a key that goes up again in the next frame
  };
  void take(const SDL_Event& e);
  void take(const Scripted& s);
  void observe_pointers();
  void update_bindings(World& world);
  void dispatch_pointers(World& world);
  void tell(const std::string& line) const {
    if (observer_) observer_(line);
  }

  devices::InputState state_;
  devices::SdlInput sdl_;
  ui::EventSystem events_;
  glm::ivec2 pixels_;
  vec2 points_to_pixels_{1};
  std::vector<std::variant<SDL_Event, Scripted>> queue_;
  std::vector<std::string> tapped_keys_;  // pressed by a tap this frame, released at the next
  std::vector<std::string> bound_axes_;   // axes the bindings held last frame
  vec2 last_pointer_{0};
  vec2 last_mouse_{-1, -1};  // overlay pixels of the mouse at the last hit test
  std::function<void(const std::string&)> observer_;
  InputSystem* previous_current_ = nullptr;
  bool keyboard_taken_ = false;
};

}  // namespace cy
