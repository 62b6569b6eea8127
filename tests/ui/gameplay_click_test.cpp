// The real game-play scene: the pause and resume buttons work with the mouse, at several window sizes.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/ui/layout.hpp"
#include "shell/preferences.hpp"

namespace cy::testing {
namespace {

// The window point (origin top-left) at the centre of an object's widget.
vec2 centre_of(World& world, const char* path, glm::ivec2 window) {
  GameObject* o = find_by_path(world, path);
  EXPECT_TRUE(o) << path;
  if (!o) return vec2(-1);
  const render::Rect r = ui::place(*o, window)->rect();
  return {r.x + r.width / 2, float(window.y) - (r.y + r.height / 2)};
}

TEST(GamePlayClicks, PauseAndResumeWithTheMouse) {
  for (glm::ivec2 window : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2560, 1080)}) {
    SettingsStore::instance().delete_all();
    Preferences::ForgetInstance();
    Preferences::Instance().Level(4);
    World world;
    InputSystem input(window);
    world.add_system(input);
    const auto error = world.scenes().load_now("GamePlay");
    ASSERT_FALSE(error) << *error;
    RawInputSink mouse = input.script_sink();
    auto click = [&](const char* path) {
      const vec2 at = centre_of(world, path, window);
      mouse.pointer("down", at.x, at.y);
      world.frame(1.0f / 60);
      mouse.pointer("up", at.x, at.y);
      world.frame(1.0f / 60);
    };
    world.advance(4.5);  // the "please wait" panel covers everything for 4 s
    const std::string size = std::to_string(window.x) + "x" + std::to_string(window.y);
    click("Canvas/pnGamePlay/btn_pause");
    ASSERT_TRUE(find_by_path(world, "Canvas/pnPause")) << size << ": the pause panel shows";
    EXPECT_FALSE(find_by_path(world, "Canvas/pnGamePlay")) << size;
    click("Canvas/pnPause/btn_resume");
    EXPECT_FALSE(find_by_path(world, "Canvas/pnPause")) << size << ": resumed";
    EXPECT_TRUE(find_by_path(world, "Canvas/pnGamePlay")) << size;
  }
}

}  // namespace
}  // namespace cy::testing
