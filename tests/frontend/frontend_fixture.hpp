#pragma once
// Front-end scene fixtures: the real scene files in a fresh world on the deterministic clock, with
// an empty in-memory progress store and the process-wide survivors reset.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/input_system.hpp"
#include "platform/scene/audio_player.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/system/device.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/preferences.hpp"
#include "shell/scene_survivors.hpp"

namespace cy::testing {

inline std::vector<std::string> build_order() {
  std::ifstream in(std::string(CY_ASSET_DIR) + "/scenes/build.json");
  return nlohmann::json::parse(in).get<std::vector<std::string>>();
}

class FrontEndFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::instance().delete_all();
    SettingsStore::instance().flush();
    Preferences::ForgetInstance();
    StayAwake::created = false;
    PersistAcrossScenes::created = false;
    audio::clear_recorded_plays();
    device::set_activity_indicator(false);
    device::set_screen_sleep(true);
    axes::clear();
    main_camera::set_window_size(kWindow);
  }

  // A fresh run of the game that starts in `scene`, one frame in.
  // `before_first_frame` may change designer-set fields of the loaded scene.
  void start(const std::string& scene, const std::function<void()>& before_first_frame = {}) {
    world.reset();
    input = std::make_unique<InputSystem>(kWindow);
    keys = input->script_sink();
    world = std::make_unique<World>();
    if (ads_system) world->add_system(*ads_system);  // before the input, as in the game
    world->add_system(*input);
    world->scenes().set_build_order(build_order());
    auto error = world->scenes().load_now(scene);
    ASSERT_FALSE(error) << *error;
    if (before_first_frame) before_first_frame();
    world->frame(kFrame);
  }
  // A key tapped: down in the next frame, which runs.
  void tap(const std::string& key) {
    keys.key_tap(key);
    frames(1);
  }
  void set_progress(int level, int unlock) {
    Preferences::Instance().Level(level);
    Preferences::Instance().LevelUnlock(unlock);
  }
  GameObject* at(const std::string& path) const { return find_by_path(*world, path); }
  bool shown(const std::string& path) const { return at(path) != nullptr; }
  // Clicks a button as the pointer would; false when the button refused or is not there.
  bool click(const std::string& path) {
    GameObject* o = at(path);
    Button* b = o ? o->get_component<Button>() : nullptr;
    return b && b->click();
  }
  // The mouse over the centre of an object's widget: pressed in one frame, released in the next.
  void pointer_press(const std::string& path) { pointer_at("down", path); }
  void pointer_release(const std::string& path) { pointer_at("up", path); }
  void pointer_click(const std::string& path) {
    pointer_press(path);
    pointer_release(path);
  }
  const std::string& scene() const { return world->scenes().active_scene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kFrame);
  }
  void advance(double seconds) { world->advance(seconds); }
  double now() const { return world->time().time; }

  void pointer_at(const char* phase, const std::string& path) {
    GameObject* o = at(path);
    ASSERT_TRUE(o) << path;
    const render::Rect r = ui::place(*o, kWindow)->rect();
    keys.pointer(phase, r.x + r.width / 2, float(kWindow.y) - (r.y + r.height / 2));  // origin top-left
    frames(1);
  }

  static constexpr float kFrame = 1.0f / 60;
  static constexpr glm::ivec2 kWindow{1920, 1080};
  System* ads_system = nullptr;        // the ads runtime, when a test shows ads
  std::unique_ptr<InputSystem> input;  // outlives the world that calls it
  RawInputSink keys;
  std::unique_ptr<World> world;
};

}  // namespace cy::testing
