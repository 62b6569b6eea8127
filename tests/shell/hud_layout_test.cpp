// The progress bar and the tutorial hints sit at the screen's edges, clear of the middle of the
// view where the player works, on a desktop window and on a phone held sideways.
#include "platform/core/object_path.hpp"
#include "platform/ui/layout.hpp"
#include "shell_fixture.hpp"

namespace cy::testing {
namespace {

using HudLayout = GamePlayFixture;

bool overlap(const render::Rect& a, const render::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(HudLayout, TheProgressBarAndTheHintsStayOutOfTheMiddleOfTheView) {
  start(1, 1);
  GameObject* tutorial = find_by_path(*world, "Canvas/Tutorial");
  ASSERT_TRUE(tutorial);
  std::vector<GameObject*> shown{find_by_path(*world, "Canvas/pnGamePlay/Progress")};
  for (size_t i = 0; GameObject* message = tutorial->transform().child(i); ++i) {
    message->set_active(true);
    shown.push_back(message);
  }
  ASSERT_GE(shown.size(), 10u);
  for (glm::ivec2 window : {glm::ivec2(1280, 720), glm::ivec2(844, 390)}) {
    const float w = static_cast<float>(window.x), h = static_cast<float>(window.y);
    // The top strip's middle third is where the view looks far ahead (and the objective pointer).
    const render::Rect top_middle{w / 3, 0.88f * h, w / 3, 0.12f * h};
    for (GameObject* o : shown) {
      ASSERT_TRUE(o);
      const render::Rect r = ui::place(*o, window)->rect();
      const std::string where = path_to(*o) + " at " + std::to_string(window.x) + "x" + std::to_string(window.y);
      const bool in_top_strip = r.y >= 0.88f * h, in_bottom_strip = r.y + r.height <= 0.22f * h;
      EXPECT_TRUE(in_top_strip || in_bottom_strip)
          << where << " reaches into the view: y " << r.y << ", height " << r.height;
      EXPECT_FALSE(in_top_strip && overlap(r, top_middle)) << where << " covers the middle of the top edge";
    }
  }
}

}  // namespace
}  // namespace cy::testing
