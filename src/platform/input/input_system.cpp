/*
 * Collects SDL events and scripted changes in one queue and applies them to the device state in
 * order of arrival at each begin_frame. From that state it then reports pointers to the observer,
 * sets the bound axes and feeds the overlay's event system, so these steps must follow the queue.
 * Positions take three forms on the way: drawable pixels in scripts and recordings, window points
 * in the device state, and pixels with y counted from the bottom for the overlay.
 */
#include "platform/input/input_system.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/axis_bindings.hpp"

namespace cy {
namespace {

InputSystem* g_current = nullptr;

std::string at_text(vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
  return text;
}

// Null means there is nothing to record. Scripts have no word for a cancelled touch, so it is
// written as "ended" and replays as an ordinary lift.
const char* recorded_phase(devices::TouchPhase phase) {
  switch (phase) {
    case devices::TouchPhase::began:
      return "began";
    case devices::TouchPhase::moved:
      return "moved";
    case devices::TouchPhase::stationary:
      return nullptr;  // nothing happened
    case devices::TouchPhase::ended:
    case devices::TouchPhase::cancelled:
      break;
  }
  return "ended";
}

std::optional<devices::TouchPhase> script_phase(const std::string& phase) {
  if (phase == "began") return devices::TouchPhase::began;
  if (phase == "moved") return devices::TouchPhase::moved;
  if (phase == "ended") return devices::TouchPhase::ended;
  return std::nullopt;
}

}  // namespace

// The former current system is saved before the body replaces it, so the destructor can put it
// back.
InputSystem::InputSystem(glm::ivec2 window_pixels)
    : sdl_(state_, vec2(window_pixels)), pixels_(window_pixels), previous_current_(g_current) {
  g_current = this;
}

InputSystem::~InputSystem() {
  // Axes are held under this object's address, so they are released before it goes.
  axes::let_go_all(this);
  if (g_current == this) g_current = previous_current_;
}

InputSystem* InputSystem::current() { return g_current; }

void InputSystem::set_window_size(glm::ivec2 window_pixels, glm::ivec2 window_points) {
  pixels_ = window_pixels;
  sdl_.set_window_size(vec2(window_points));
  // A 2560x1440 drawable in a 1280x720 window gives 2. A window without size gives 1, which avoids
  // dividing by zero.
  points_to_pixels_ = window_points.x > 0 && window_points.y > 0 ? vec2(window_pixels) / vec2(window_points) : vec2(1);
}

void InputSystem::handle_event(const SDL_Event& event) { queue_.emplace_back(event); }

// The functions capture `this`, so the sink must not be called after the system is destroyed. They
// only queue; nothing changes until begin_frame.
RawInputSink InputSystem::script_sink() {
  // The device state holds window points, so script pixels are divided here: at a factor of 2, x =
  // 400 becomes 200.
  auto points = [this](float x, float y) { return vec2(x, y) / points_to_pixels_; };
  RawInputSink sink;
  sink.key_tap = [this](const std::string& key) {
    Scripted tap{Scripted::key_down, device_key_name(key)};
    tap.tap = true;
    queue_.emplace_back(tap);
  };
  sink.key = [this](const std::string& key, bool down) {
    queue_.emplace_back(Scripted{down ? Scripted::key_down : Scripted::key_up, device_key_name(key)});
  };
  sink.pointer = [this, points](const std::string& phase, float x, float y) {
    const auto kind = phase == "down" ? Scripted::pointer_down
                      : phase == "up" ? Scripted::pointer_up
                                      : Scripted::pointer_move;
    queue_.emplace_back(Scripted{kind, {}, points(x, y)});
  };
  sink.touch = [this, points](int id, const std::string& phase, float x, float y) {
    if (auto p = script_phase(phase)) queue_.emplace_back(Scripted{Scripted::touch, {}, points(x, y), id, *p});
  };
  return sink;
}

void InputSystem::begin_frame(World& world) {
  // Must come first: it opens the new frame, and presses and releases made after it count as this
  // frame's.
  state_.begin_frame();
  // Keys tapped last frame go up now, before this frame's changes (a new tap may press them again).
  for (const auto& key : tapped_keys_) state_.release_key(key);
  tapped_keys_.clear();
  std::vector<std::variant<SDL_Event, Scripted>> queue;
  // Emptying the member first means that anything queued while the changes are applied waits for
  // the next frame and cannot disturb this loop.
  queue.swap(queue_);
  for (auto& item : queue) std::visit([this](const auto& change) { take(change); }, item);
  if (observer_) observe_pointers();
  update_bindings(world);
  dispatch_pointers(world);
}

void InputSystem::take(const SDL_Event& e) {
  // A held key sends repeated key-downs. They are not recorded, since the first one already says
  // the key is down, but SdlInput is still fed them.
  if (observer_ && (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !(e.type == SDL_KEYDOWN && e.key.repeat)) {
    tell(std::string(e.type == SDL_KEYDOWN ? "keydown " : "keyup ") +
         script_key_name(devices::key_name(e.key.keysym.sym)));
  }
  sdl_.feed(e);
}

void InputSystem::take(const Scripted& s) {
  // A key name the devices reject costs only its own change; the rest of the queue is still taken.
  // Since the throw skips the lines after it, such a key is neither remembered as tapped nor
  // reported.
  try {
    switch (s.kind) {
      case Scripted::key_down:
        state_.press_key(s.key);
        if (s.tap) tapped_keys_.push_back(s.key);
        tell((s.tap ? "key " : "keydown ") + script_key_name(s.key));
        break;
      case Scripted::key_up:
        state_.release_key(s.key);
        tell("keyup " + script_key_name(s.key));
        break;
      // Pointer and touch changes are not reported here; observe_pointers does that once the whole
      // queue is in.
      case Scripted::pointer_down:
        state_.pointer_down(s.at.x, s.at.y);
        break;
      case Scripted::pointer_move:
        state_.pointer_move(s.at.x, s.at.y);
        break;
      case Scripted::pointer_up:
        state_.pointer_up(s.at.x, s.at.y);
        break;
      case Scripted::touch:
        state_.touch(s.id, s.phase, s.at.x, s.at.y);
        break;
    }
  } catch (const std::invalid_argument& e) {
    log::error(std::string("input script: ") + e.what());
  }
}

// Pointers are recorded as the frame ends up, so a replay takes them in the same frames.
void InputSystem::observe_pointers() {
  const vec2 at = to_pixels(state_.pointer_position());
  // A press carries its position, so it needs no separate move. A press and release within one
  // frame give both lines, down first.
  if (state_.mouse_went_down()) tell("pointer down " + at_text(at));
  else if (at != last_pointer_) tell("pointer move " + at_text(at));
  if (state_.mouse_went_up()) tell("pointer up " + at_text(at));
  last_pointer_ = at;
  for (const devices::Touch& t : state_.touches())
    if (const char* phase = recorded_phase(t.phase))
      tell("touch " + std::to_string(t.id) + " " + phase + " " + at_text(to_pixels(t.position)));
}

// Takes the strongest value for each axis over all its bindings, by size and not sign: 0.3 and
// -0.8 give -0.8. On a tie the earlier binding wins, so the defaults come before those of the
// scene.
void InputSystem::update_bindings(World& world) {
  std::map<std::string, float, std::less<>> values;
  auto add = [&](const AxisBinding& b) {
    float v = 0;
    try {
      v = binding_value(b, state_, !keyboard_taken_);
    } catch (const std::invalid_argument& e) {
      log::error("axis binding \"" + b.axis + "\": " + e.what());
    }
    // Makes the entry even when the value is 0, so an idle axis is still let go below.
    float& strongest = values[b.axis];
    if (std::abs(v) > std::abs(strongest)) strongest = v;
  };
  for (const AxisBinding& b : default_axis_bindings()) add(b);
  for (const AxisBindings* c : AxisBindings::live())
    if (&c->world() == &world)
      for (const AxisBinding& b : c->bindings) add(b);
  // Only a change of the bindings writes the axis, so a value a script set lasts until a key moves it.
  std::vector<std::string> held;
  for (const auto& [axis, v] : values) {
    if (v != 0) {
      axes::hold(this, axis, v);
      held.push_back(axis);
    } else {
      axes::let_go(this, axis);
    }
  }
  // Covers an axis held last frame whose binding has since gone. It is no longer in `values`, so
  // without this it would keep its last value.
  for (const auto& axis : bound_axes_)
    if (!values.count(axis)) axes::let_go(this, axis);
  bound_axes_ = std::move(held);
}

void InputSystem::dispatch_pointers(World& world) {
  auto overlay_point = [this](glm::vec2 points) {
    const vec2 p = to_pixels(points);
    // The overlay counts y upwards: in a window 720 pixels high, y = 100 from the top becomes 620.
    return vec2(p.x, float(pixels_.y) - p.y);
  };
  // A mouse that neither moved nor pressed anything, and no fingers: nothing to hit-test.
  const vec2 mouse = overlay_point(state_.pointer_position());
  const bool mouse_busy =
      state_.mouse_went_down() || state_.mouse_held() || state_.mouse_went_up() || mouse != last_mouse_;
  // Stored before the early return, so the next frame compares with this one.
  last_mouse_ = mouse;
  if (!mouse_busy && state_.touches().empty()) return;
  std::vector<ui::PointerSample> samples;
  // The mouse has the id -1, which pointer_over_ui also uses; scripted fingers count from 0.
  samples.push_back({-1, mouse, state_.mouse_went_down(), state_.mouse_held(), state_.mouse_went_up(), false});
  for (const devices::Touch& t : state_.touches()) {
    using devices::TouchPhase;
    // A cancelled touch also counts as finished, with the last field telling it from a normal
    // lift.
    const bool finished = t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
    samples.push_back({t.id, overlay_point(t.position), t.phase == TouchPhase::began, !finished, finished,
                       t.phase == TouchPhase::cancelled});
  }
  events_.update(world, pixels_, samples);
}

bool InputSystem::pointer_over_ui() const {
  const auto touches = state_.touches();
  // While a finger is on the screen the first one decides, and the mouse does so otherwise.
  return events_.over_ui(touches.empty() ? -1 : touches.front().id);
}

}  // namespace cy
