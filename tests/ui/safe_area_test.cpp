// Panels with a SafeArea stay clear of the strips an overlay keeps at the screen's edges: the
// covered edges of each kind of strip, and the real level selection under the ad banner.
#include <gtest/gtest.h>

#include "../core/temp_dir.hpp"
#include "monetisation/privacy_consent.hpp"
#include "monetisation/tovik_sdk.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/services/ads_runtime.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/safe_area.hpp"
#include "shell/preferences.hpp"

namespace cy::testing {
namespace {

// Strict comparisons mean that rectangles which only share an edge do not overlap: a control whose
// lower edge is exactly the banner's upper edge passes.
bool overlap(const render::Rect& a, const render::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(SafeArea, EachStripKeepsTheEdgeItTouches) {
  const glm::ivec2 window{960, 540};  // half the 1920 x 1080 reference: 0.5 window pixels each
  struct Case {
    const char* name;
    vec2 anchor;  // anchors and pivot
    vec2 size;    // reference pixels
    // Window pixels in the order left, right, bottom, top. The first row's strip is 100 reference
    // pixels high, so at 0.5 each it covers {0, 0, 50, 0}.
    ui::CoveredEdges edges;
  };
  // Touching an edge is not enough to cover it: the bottom banner also reaches both sides yet
  // takes only the bottom, and the full-screen card touches all four edges and takes none.
  const Case cases[] = {{"banner at the bottom", {0.5f, 0}, {1920, 100}, {0, 0, 50, 0}},
                        {"box at the top", {0.5f, 1}, {640, 300}, {0, 0, 0, 150}},
                        {"strip on the left", {0, 0.5f}, {200, 400}, {100, 0, 0, 0}},
                        {"strip on the right", {1, 0.5f}, {200, 400}, {0, 100, 0, 0}},
                        {"card over the whole screen", {0.5f, 0.5f}, {1920, 1080}, {}},
                        {"box in the middle", {0.5f, 0.5f}, {300, 300}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& overlay = world.create("Overlay");
    overlay.add_component<Canvas>();
    GameObject& strip = world.create("Strip", &overlay);
    UiRect& r = strip.add_component<UiRect>();
    // One value for both anchors and the pivot sets the strip flush against its edge. {0.5, 0}
    // puts its bottom centre on the bottom centre of the screen.
    r.anchorMin = r.anchorMax = r.pivot = c.anchor;
    r.size = c.size;
    ui::cover_screen_edge(strip);
    GameObject& game = world.create("Canvas");
    game.add_component<Canvas>();
    GameObject& panel = world.create("Panel", &game);
    UiRect& fill = panel.add_component<UiRect>();
    // The panel's own rectangle fills the window, so anything missing from the placed one was
    // taken off by the SafeArea.
    fill.anchorMin = vec2(0);
    fill.anchorMax = vec2(1);
    fill.size = vec2(0);
    panel.add_component<SafeArea>();

    // The call takes no world, so a strip from an earlier case must have stopped counting by now.
    // The two rows that expect no edges would fail otherwise.
    EXPECT_EQ(ui::covered_edges(window), c.edges);
    // The rectangle's y is measured upwards from the bottom of the window, so a covered bottom
    // edge moves y while a covered top edge only cuts the height.
    const render::Rect kept = ui::place(panel, window)->rect();
    EXPECT_FLOAT_EQ(kept.x, c.edges.left);
    EXPECT_FLOAT_EQ(kept.y, c.edges.bottom);
    EXPECT_FLOAT_EQ(kept.width, 960 - c.edges.left - c.edges.right);
    EXPECT_FLOAT_EQ(kept.height, 540 - c.edges.bottom - c.edges.top);
    strip.set_active(false);
    EXPECT_EQ(ui::covered_edges(window), ui::CoveredEdges{}) << "an inactive strip keeps nothing";
  }
}

// The level selection with the banner up: no control of the panel is under it, at three window
// shapes, and the mouse on the Back button goes back to the menu.
TEST(SafeArea, NoControlOfTheLevelSelectionSitsUnderTheBanner) {
  for (glm::ivec2 window : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2560, 1080)}) {
    const std::string size = std::to_string(window.x) + "x" + std::to_string(window.y);
    SCOPED_TRACE(size);
    TempDir dir;
    // The store is reached through a shared instance, so it is emptied for each window shape. The
    // agreement is written after the wipe, which would erase it, and before the menu loads.
    SettingsStore::instance().delete_all();
    SettingsStore::instance().set(kPolicyAgreedKey, 1);
    Preferences::ForgetInstance();
    ads::AdsRuntime& runtime =
        ads::AdsRuntime::configure({dir.path(), {"load_delay=0.05", "auto_close=off"}, {}, false});
    World world;
    InputSystem input(window);
    world.add_system(runtime);
    world.add_system(input);
    const auto error = world.scenes().load_now("MainMenu");
    ASSERT_FALSE(error) << *error;
    world.frame(1.0f / 60);
    ASSERT_TRUE(find_by_path(world, "Canvas/MainMenu/btn_Play")->get_component<Button>()->click());
    TovikSdk::Instance()->ShowBanner();
    // Ten frames come to about 0.17 seconds, which leaves room for the banner's load delay of
    // 0.05.
    for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);
    GameObject* overlay = find_by_path(world, ads::AdOverlay::root_name);
    ASSERT_TRUE(overlay && overlay->transform().child_count() == 1) << "the banner is up";
    const render::Rect banner = ui::place(*overlay->transform().child(0), window)->rect();
    // A rectangle of no height on the bottom edge would overlap nothing, and the checks below
    // would pass without proving anything.
    ASSERT_GT(banner.height, 0);

    std::vector<Button*> controls;
    find_by_path(world, "Canvas/pnLevel")->get_components_in_children<Button>(controls);
    // Guards the loop below, which would also pass on an empty list.
    ASSERT_GT(controls.size(), 10u);
    for (const Button* b : controls) {
      SCOPED_TRACE(b->game_object().path());
      EXPECT_FALSE(overlap(ui::place(b->game_object(), window)->rect(), banner));
    }
    const render::Rect back = ui::place(*find_by_path(world, "Canvas/pnLevel/btn_back"), window)->rect();
    RawInputSink mouse = input.script_sink();
    // The mouse counts y from the top of the window and the rectangle from the bottom, hence the
    // flip: a centre at 40 in a window 720 high is pressed at 680.
    const vec2 at{back.x + back.width / 2, float(window.y) - (back.y + back.height / 2)};
    mouse.pointer("down", at.x, at.y);
    // Press and release each get a frame of their own, so the input system does not receive both
    // in one.
    world.frame(1.0f / 60);
    mouse.pointer("up", at.x, at.y);
    world.frame(1.0f / 60);
    EXPECT_TRUE(find_by_path(world, "Canvas/MainMenu")) << "Back took the click";
    // The runtime is only a reference here and the next window shape configures it again, so it is
    // taken out while this world still exists.
    world.remove_system(runtime);
  }
}

}  // namespace
}  // namespace cy::testing
