#pragma once
// A world with an input system on an 800 x 600 window and a canvas whose reference resolution is
// the window, so widget coordinates are window pixels. Pointer helpers take overlay points
// (origin bottom-left, y up) and feed them as a person would, through the input-script sink.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/input_system.hpp"
#include "platform/input/rig.hpp"
#include "platform/ui/widgets.hpp"

namespace cy::testing {

class InputWorld : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kWindow{800, 600};

  InputWorld() {
    axes::clear();
    world.add_system(input);
  }

  void frame() { world.frame(1.0f / 60); }

  GameObject& canvas(int sort_order = 0, const char* name = "Canvas") {
    GameObject& c = world.create(name);
    auto& canvas = c.add_component<Canvas>();
    canvas.sortOrder = sort_order;
    canvas.referenceResolution = vec2(kWindow);
    return c;
  }
  // A widget centred on `centre` (from the parent's bottom-left corner) with a raycast-target Image.
  GameObject& widget(GameObject& parent, const char* name, vec2 centre, vec2 size) {
    GameObject& w = world.create(name, &parent);
    auto& r = w.add_component<UiRect>();
    r.anchorMin = r.anchorMax = vec2(0);
    r.anchoredPosition = centre;
    r.size = size;
    w.add_component<Image>();
    return w;
  }

  void pointer(const char* phase, vec2 p) { sink.pointer(phase, p.x, float(kWindow.y) - p.y); }
  void mouse_down(vec2 p) {
    pointer("down", p);
    frame();
  }
  void mouse_move(vec2 p) {
    pointer("move", p);
    frame();
  }
  void mouse_up(vec2 p) {
    pointer("up", p);
    frame();
  }
  void click(vec2 p) {
    mouse_down(p);
    mouse_up(p);
  }
  // Presses at `from`, moves there in `steps` frames, releases at `to`.
  void drag(vec2 from, vec2 to, int steps = 5) {
    mouse_down(from);
    for (int i = 1; i <= steps; ++i) mouse_move(glm::mix(from, to, float(i) / steps));
    mouse_up(to);
  }

  World world;
  InputSystem input{kWindow};
  RawInputSink sink = input.script_sink();
};

}  // namespace cy::testing
