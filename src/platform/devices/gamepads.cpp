/*
 * Keeps the state of each pad slot in a vector that grows when a slot is first changed. Changes go
 * through pad_for_change, which creates the slot if needed and marks it connected; reads go
 * through pad_if_known, which creates nothing, so asking about an unseen pad yields rest values.
 * Both check the slot range. Axes are stored raw and the dead zone is applied on reading, so
 * changing it takes effect at once.
 */
#include "platform/devices/gamepads.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace cy::devices {
namespace {

void check_pad(int pad) {
  if (pad < 0 || pad >= kMaxGamepads) {
    throw std::invalid_argument("input: gamepad " + std::to_string(pad) + " is outside 0.." +
                                std::to_string(kMaxGamepads - 1));
  }
}

std::size_t axis_index(SDL_GameControllerAxis axis) {
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) {
    throw std::invalid_argument("input: no gamepad axis " + std::to_string(int(axis)));
  }
  return static_cast<std::size_t>(axis);
}

std::size_t button_index(SDL_GameControllerButton button) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) {
    throw std::invalid_argument("input: no gamepad button " + std::to_string(int(button)));
  }
  return static_cast<std::size_t>(button);
}

// Its frames are 0, which no input frame uses, so it never reads as pressed or released in the
// current frame.
const ButtonRecord kNeverPressed{};

}  // namespace

SDL_GameControllerAxis gamepad_axis_from_name(std::string_view name) {
  const std::string text(name);
  const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(text.c_str());
  if (axis == SDL_CONTROLLER_AXIS_INVALID) {
    throw std::invalid_argument("input: no gamepad axis named \"" + text + "\"");
  }
  return axis;
}

SDL_GameControllerButton gamepad_button_from_name(std::string_view name) {
  const std::string text(name);
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(text.c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) {
    throw std::invalid_argument("input: no gamepad button named \"" + text + "\"");
  }
  return button;
}

Gamepads::Pad& Gamepads::pad_for_change(int pad) {
  check_pad(pad);
  // Slots below the new one come into being too, not connected: changing pad 3 first makes four
  // entries. Growing can move the pads, so a reference obtained earlier from button() must not be
  // kept across changes.
  if (pads_.size() <= static_cast<std::size_t>(pad)) pads_.resize(static_cast<std::size_t>(pad) + 1);
  Pad& p = pads_[static_cast<std::size_t>(pad)];
  p.connected = true;
  return p;
}

const Gamepads::Pad* Gamepads::pad_if_known(int pad) const {
  check_pad(pad);
  return static_cast<std::size_t>(pad) < pads_.size() ? &pads_[static_cast<std::size_t>(pad)] : nullptr;
}

void Gamepads::connect(int pad) { pad_for_change(pad); }

void Gamepads::disconnect(int pad, FrameStamp now) {
  // This marks the pad connected for a moment, so the flag has to be cleared afterwards.
  Pad& p = pad_for_change(pad);
  for (ButtonRecord& b : p.buttons) b.release(now);
  p.axes.fill(0.0f);
  p.connected = false;
}

void Gamepads::set_axis(int pad, SDL_GameControllerAxis axis, float value) {
  // Checked before the pad is fetched, so a bad axis throws without creating or connecting the
  // pad.
  const std::size_t index = axis_index(axis);
  pad_for_change(pad).axes[index] = std::clamp(value, -1.0f, 1.0f);
}

void Gamepads::press(int pad, SDL_GameControllerButton button, FrameStamp now) {
  const std::size_t index = button_index(button);
  pad_for_change(pad).buttons[index].press(now);
}

void Gamepads::release(int pad, SDL_GameControllerButton button, FrameStamp now) {
  const std::size_t index = button_index(button);
  pad_for_change(pad).buttons[index].release(now);
}

void Gamepads::release_all(FrameStamp now) {
  for (Pad& p : pads_) {
    for (ButtonRecord& b : p.buttons) b.release(now);
  }
}

float Gamepads::axis(int pad, SDL_GameControllerAxis axis) const {
  const std::size_t index = axis_index(axis);
  const Pad* p = pad_if_known(pad);
  if (!p) return 0.0f;
  const float raw = p->axes[index];
  const float magnitude = std::abs(raw);
  if (magnitude <= dead_zone_) return 0.0f;
  // Stretches what lies beyond the dead zone back to 0..1 and restores the sign. With a dead zone
  // of 0.15, a raw -0.575 gives 0.425 / 0.85 = 0.5, read as -0.5.
  return std::copysign((magnitude - dead_zone_) / (1.0f - dead_zone_), raw);
}

const ButtonRecord& Gamepads::button(int pad, SDL_GameControllerButton button) const {
  const std::size_t index = button_index(button);
  const Pad* p = pad_if_known(pad);
  return p ? p->buttons[index] : kNeverPressed;
}

bool Gamepads::connected(int pad) const {
  const Pad* p = pad_if_known(pad);
  return p && p->connected;
}

void Gamepads::set_dead_zone(float dead_zone) {
  // Written as a negated range so that NaN is refused too. 1 is excluded because axis() divides by
  // 1 - dead_zone.
  if (!(dead_zone >= 0.0f && dead_zone < 1.0f)) {
    throw std::invalid_argument("input: gamepad dead zone " + std::to_string(dead_zone) + " is outside [0, 1)");
  }
  dead_zone_ = dead_zone;
}

}  // namespace cy::devices
