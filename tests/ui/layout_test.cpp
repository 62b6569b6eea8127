// Widget rectangles on windows of different sizes and shapes.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/ui/layout.hpp"

namespace cy::ui {
namespace {

// The game's panels: a 1920 x 1080 reference with a stretched panel holding a top-right button
// and a card centred on it.
class Layout : public ::testing::Test {
 protected:
  // Builds the tree that the tests share. The pointers kept in the fixture refer to objects that
  // the world owns.
  Layout() {
    GameObject& root = world.create("Canvas");
    canvas = &root.add_component<Canvas>();
    panel = &world.create("Panel", &root);
    auto& stretch = panel->add_component<UiRect>();
    stretch.anchorMin = vec2(0);
    stretch.anchorMax = vec2(1);
    // Between spread anchors the size is added to the anchors' span: 1920 - 100 = 1820 wide and
    // 1080 - 50 = 1030 high.
    stretch.size = vec2(-100, -50);  // 50 and 25 reference pixels in from each side
    // Anchor and pivot are both the top-right corner, so the negative position moves the button
    // inwards.
    button = &rect(*panel, "Pause", vec2(1), vec2(1), vec2(-20, -20), vec2(200, 100));
    card = &rect(*panel, "Card", vec2(0.5f), vec2(0.5f), vec2(0), vec2(400, 200));
  }
  // With both anchors on one point the span is zero, and size is the widget's full size.
  GameObject& rect(GameObject& parent, const char* name, vec2 anchor, vec2 pivot, vec2 position, vec2 size) {
    GameObject& o = world.create(name, &parent);
    auto& r = o.add_component<UiRect>();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.size = size;
    return o;
  }
  // The place is used unchecked, so this is only for objects that sit under an enabled canvas.
  render::Rect at(const GameObject& o, glm::ivec2 window) { return place(o, window)->rect(); }

  World world;
  Canvas* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* button = nullptr;
  GameObject* card = nullptr;
};

void expect_rect(const render::Rect& r, const render::Rect& want, const std::string& what) {
  EXPECT_FLOAT_EQ(r.x, want.x) << what;
  EXPECT_FLOAT_EQ(r.y, want.y) << what;
  EXPECT_FLOAT_EQ(r.width, want.width) << what;
  EXPECT_FLOAT_EQ(r.height, want.height) << what;
}

struct WindowCase {
  const char* name;
  glm::ivec2 window;
  float scale;
};

TEST_F(Layout, StretchPivotAndScaleFollowTheWindow) {
  // The scale is the smaller of the two ratios to the reference. For 1440 x 1080 they are 0.75 and
  // 1, so 0.75; for 2520 x 1080 they are 1.3125 and 1, so 1.
  for (const WindowCase& c : {WindowCase{"16:9 reference", {1920, 1080}, 1}, WindowCase{"16:9 half", {960, 540}, 0.5f},
                              WindowCase{"21:9", {2520, 1080}, 1}, WindowCase{"4:3", {1440, 1080}, 0.75f}}) {
    const vec2 w(c.window);
    const float k = c.scale;
    EXPECT_FLOAT_EQ(canvas_scale(*canvas, c.window), k) << c.name;
    // At 960 x 540 this is 25, 12.5, 910 and 515.
    expect_rect(at(*panel, c.window), {50 * k, 25 * k, w.x - 100 * k, w.y - 50 * k}, std::string(c.name) + " panel");
    // Pivot at the button's top-right corner, 20 reference pixels in from the panel's corner.
    expect_rect(at(*button, c.window),
                {w.x - 50 * k - 20 * k - 200 * k, w.y - 25 * k - 20 * k - 100 * k, 200 * k, 100 * k},
                std::string(c.name) + " button");
    // The panel's margins are equal on opposite sides, so its middle is the window's middle and
    // the card is centred there.
    expect_rect(at(*card, c.window), {w.x / 2 - 200 * k, w.y / 2 - 100 * k, 400 * k, 200 * k},
                std::string(c.name) + " card");
  }
}

TEST_F(Layout, EverythingStaysOnScreenFrom4By3To21By9) {
  // The last window is upright. Its scale is 1080 / 1920 = 0.5625, which puts the button's right
  // edge at 1080 - 70 * 0.5625 = 1040.625.
  for (glm::ivec2 window : {glm::ivec2(1440, 1080), glm::ivec2(2520, 1080), glm::ivec2(1080, 1920)}) {
    const render::Rect r = at(*button, window);
    EXPECT_GE(r.x, 0) << window.x << "x" << window.y;
    EXPECT_LE(r.x + r.width, window.x) << window.x << "x" << window.y;
    EXPECT_LE(r.y + r.height, window.y) << window.x << "x" << window.y;
  }
}

TEST_F(Layout, BlendMatchesWidthHeightOrBetween) {
  canvas->scaleMode = CanvasScale::blend;
  const glm::ivec2 wide{3840, 1080};  // twice the reference width, the same height
  canvas->matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(canvas_scale(*canvas, wide), 2);
  canvas->matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(canvas_scale(*canvas, wide), 1);
  // Halfway gives the geometric mean of 2 and 1, about 1.414, not the average 1.5.
  canvas->matchWidthOrHeight = 0.5f;
  EXPECT_FLOAT_EQ(canvas_scale(*canvas, wide), std::sqrt(2.0f));
}

TEST_F(Layout, LocalPositionOffsetsAndLocalScaleScalesTheSubtreeAboutThePivot) {
  const glm::ivec2 half{960, 540};
  // The text is a child of the card, 50 reference pixels above its middle.
  GameObject& story = rect(*card, "Story", vec2(0.5f), vec2(0.5f), vec2(0, 50), vec2(300, 60));
  card->transform().set_local_position(vec3(0, 1000, 0));  // the briefing card slid up out of view
  // The offset is in reference pixels: 1000 at scale 0.5 moves the card 500 window pixels up.
  expect_rect(at(*card, half), {480 - 100, 270 - 50 + 500, 200, 100}, "slid card");
  card->transform().set_local_position(vec3(0));
  card->transform().set_local_scale(vec3(0.5f));
  expect_rect(at(*card, half), {480 - 50, 270 - 25, 100, 50}, "card at half scale, same centre");
  // The canvas scale and the card's scale multiply to 0.25. The text's size becomes 75 x 15 and
  // its distance from the card's middle 12.5.
  expect_rect(at(story, half), {480 - 37.5f, 270 + 12.5f - 7.5f, 75, 15},
              "its text shrinks with it, towards the card's pivot");
}

TEST_F(Layout, ObjectsOutsideACanvasHaveNoPlace) {
  GameObject& loose = world.create("Crate");
  EXPECT_FALSE(place(loose, {800, 600}));
  // The button is still under the canvas, but a disabled canvas gives its widgets no place.
  canvas->set_enabled(false);
  EXPECT_FALSE(place(*button, {800, 600}));
}

TEST_F(Layout, LocalOffsetForPutsThePivotOnAWindowPoint) {
  const glm::ivec2 window{1280, 720};
  card->transform().set_local_scale(vec3(1));
  const vec2 target{100, 650};
  // The scale here is 2/3 and the card's middle is at (640, 360), so the offset comes out as
  // (-810, 435) reference pixels.
  const auto offset = local_offset_for(*card, window, target);
  ASSERT_TRUE(offset);
  card->transform().set_local_position(vec3(*offset, 0));
  const render::Rect r = at(*card, window);
  EXPECT_NEAR(r.x + r.width / 2, target.x, 1e-3);
  EXPECT_NEAR(r.y + r.height / 2, target.y, 1e-3);
}

TEST_F(Layout, CanvasesDrawBySortOrderThenSceneOrder) {
  GameObject& top = world.create("Popup");
  top.add_component<Canvas>().sortOrder = 5;
  GameObject& same = world.create("Hud");
  same.add_component<Canvas>();
  // The popup was created before the HUD but comes last for its sort order. The other two have
  // equal orders and keep the order of the scene.
  const auto order = canvases_in_order(world);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], canvas);
  EXPECT_EQ(&order[1]->game_object(), &same);
  EXPECT_EQ(&order[2]->game_object(), &top);
}

}  // namespace
}  // namespace cy::ui
