/*
 * Translates SDL events into InputState calls; feed() returns true when it took the event and
 * false when it ignored it. Two maps turn SDL's identifiers into small reusable numbers: fingers_
 * gives each finger a touch id, and pads_ gives each joystick instance a slot. Controllers opened
 * here are held in opened_ and closed on removal or in the destructor. Window size events keep
 * window_size_ current, which touch positions depend on.
 */
#include "platform/devices/sdl_input.hpp"

#include <algorithm>

namespace cy::devices {
namespace {

// The signed range is lopsided: 32767 gives exactly 1, but -32768 would give slightly less than
// -1, so the low end is capped.
float axis_value(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

bool known_mouse_button(Uint8 button) { return button >= SDL_BUTTON_LEFT && button <= SDL_BUTTON_X2; }

}  // namespace

SdlInput::SdlInput(InputState& state, glm::vec2 window_size) : state_(state), window_size_(window_size) {}

SdlInput::~SdlInput() {
  for (auto& [instance, controller] : opened_) SDL_GameControllerClose(controller);
}

bool SdlInput::feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Repeats are taken but not passed on. After release_all() a key still physically down would
      // otherwise count as freshly pressed at its next repeat.
      if (e.key.repeat == 0) state_.press_key(e.key.keysym.sym);
      return true;
    case SDL_KEYUP:
      state_.release_key(e.key.keysym.sym);
      return true;
    case SDL_MOUSEMOTION:
      // SDL can make mouse events out of touches; the finger events already report those, so
      // taking both would count one contact twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      state_.pointer_move(float(e.motion.x), float(e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || !known_mouse_button(e.button.button)) return false;
      const auto button = static_cast<MouseButton>(e.button.button);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        state_.pointer_down(float(e.button.x), float(e.button.y), button);
      } else {
        state_.pointer_up(float(e.button.x), float(e.button.y), button);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return feed_touch(e.tfinger);
    case SDL_CONTROLLERAXISMOTION:
      state_.set_gamepad_axis(pad_slot(e.caxis.which), SDL_GameControllerAxis(e.caxis.axis), axis_value(e.caxis.value));
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      state_.press_gamepad_button(pad_slot(e.cbutton.which), SDL_GameControllerButton(e.cbutton.button));
      return true;
    case SDL_CONTROLLERBUTTONUP:
      state_.release_gamepad_button(pad_slot(e.cbutton.which), SDL_GameControllerButton(e.cbutton.button));
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      controller_added(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      controller_removed(e.cdevice.which);
      return true;
    case SDL_WINDOWEVENT:
      return feed_window(e.window);
    case SDL_APP_WILLENTERBACKGROUND:
      state_.release_all();
      return true;
    default:
      return false;
  }
}

bool SdlInput::feed_touch(const SDL_TouchFingerEvent& finger) {
  // The reverse case: touches SDL makes out of the mouse.
  if (finger.touchId == SDL_MOUSE_TOUCHID) return false;
  // SDL gives finger positions as fractions of the window: 0.5 across an 800 pixel window becomes
  // 400.
  const glm::vec2 at(finger.x * window_size_.x, finger.y * window_size_.y);
  const auto key = std::make_pair(finger.touchId, finger.fingerId);
  auto known = fingers_.find(key);
  if (finger.type == SDL_FINGERDOWN) {
    // A finger SDL reports down twice is lifted first, so its touch never lingers.
    if (known != fingers_.end()) state_.touch(known->second, TouchPhase::ended, at.x, at.y);
    // In the repeated-down case the map still holds the old id here, so the new touch gets a
    // different one before the entry is overwritten.
    const int id = free_touch_id();
    fingers_[key] = id;
    state_.touch(id, TouchPhase::began, at.x, at.y);
    return true;
  }
  // Fingers that went down before focus came to us are not ours to report.
  if (known == fingers_.end()) return false;
  if (finger.type == SDL_FINGERMOTION) {
    state_.touch(known->second, TouchPhase::moved, at.x, at.y);
  } else {
    state_.touch(known->second, TouchPhase::ended, at.x, at.y);
    fingers_.erase(known);
  }
  return true;
}

bool SdlInput::feed_window(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window_size_ = glm::vec2(float(window.data1), float(window.data2));
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      state_.release_all();
      // Forgetting the fingers makes later motion or lifting of one still on the screen go
      // unreported until it goes down anew.
      fingers_.clear();
      return true;
    default:
      return false;
  }
}

// The smallest id neither held by a finger nor still listed (a touch that ended this frame).
int SdlInput::free_touch_id() const {
  // With ids 0 and 2 taken, this gives 1.
  for (int id = 0;; ++id) {
    const bool held = std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; });
    if (!held && !state_.find_touch(id)) return id;
  }
}

// Pads take the lowest free slot when first seen, whether announced by a device event or not.
int SdlInput::pad_slot(SDL_JoystickID instance) {
  if (auto found = pads_.find(instance); found != pads_.end()) return found->second;
  int slot = 0;
  while (std::any_of(pads_.begin(), pads_.end(), [slot](const auto& p) { return p.second == slot; })) {
    ++slot;
  }
  pads_[instance] = slot;
  state_.connect_gamepad(slot);
  return slot;
}

void SdlInput::controller_added(int device_index) {
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) {
    SDL_LogWarn(SDL_LOG_CATEGORY_INPUT, "input: cannot open game controller %d: %s", device_index, SDL_GetError());
    return;
  }
  // An added event carries a device index, whereas the other controller events carry the instance
  // id, so the maps are keyed by the latter.
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (opened_.count(instance)) {
    SDL_GameControllerClose(controller);  // SDL opens the same pad once per call
  } else {
    opened_[instance] = controller;
  }
  // Called to reserve the slot and mark it connected. A pad that already got a slot from an
  // earlier axis or button event keeps it.
  pad_slot(instance);
}

void SdlInput::controller_removed(SDL_JoystickID instance) {
  if (auto found = opened_.find(instance); found != opened_.end()) {
    SDL_GameControllerClose(found->second);
    opened_.erase(found);
  }
  // Looked up directly because pad_slot() would give an unknown instance a new slot. Erasing the
  // entry frees the number: with pads in 0 and 1, removing the first lets the next new pad take 0.
  if (auto found = pads_.find(instance); found != pads_.end()) {
    state_.disconnect_gamepad(found->second);
    pads_.erase(found);
  }
}

}  // namespace cy::devices
