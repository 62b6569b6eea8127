#pragma once
// Plays a test yard headless as the game does: the yard's scene, the physics and input systems,
// and an input script fed through the rig, on the deterministic clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/text_file.hpp"
#include "platform/core/world.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/input_system.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/storage/settings_store.hpp"
#include "shell/game_manager.hpp"
#include "shell/preferences.hpp"
#include "shell/progress_bar.hpp"

namespace cy::testing {

class YardRun {
 public:
  // Empty `error()` once the scene and the script are loaded.
  YardRun(const std::string& scene, const std::string& script_file) {
    SettingsStore::instance().delete_all();
    Preferences::ForgetInstance();
    axes::clear();
    world_ = std::make_unique<World>();
    input_ = std::make_unique<InputSystem>(glm::ivec2{1280, 720});
    world_->add_system(*input_);
    std::vector<ScriptLine> lines;
    if (auto e = parse_input_script(read_text_file(script_file).value_or(""), script_file, lines)) {
      error_ = e->message;
      return;
    }
    player_ = std::make_unique<InputScriptPlayer>(std::move(lines), script_file, input_->script_sink());
    world_->add_system(*player_);
    physics_ = std::make_unique<PhysicsSystem>(*world_);
    if (auto e = world_->scenes().load_now(scene)) error_ = *e;
  }
  ~YardRun() {
    world_->remove_system(*player_);
    world_->remove_system(*input_);
  }

  const std::string& error() const { return error_; }
  World& world() { return *world_; }
  InputSystem& input() { return *input_; }
  void play(double seconds) {
    while (world_->time().real_time + 1e-9 < seconds) world_->frame(1.0f / 60);
  }

 private:
  std::string error_;
  std::unique_ptr<World> world_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<InputScriptPlayer> player_;
  std::unique_ptr<PhysicsSystem> physics_;
};

// The yard's level after the script: every task reported, completed, not lost.
inline void expect_level_completed(YardRun& run, int tasks) {
  auto* bar = run.world().find_component<ProgressBar>();
  auto* gm = run.world().find_component<GameManager>();
  ASSERT_TRUE(bar && gm);
  EXPECT_EQ(bar->currCount, tasks);
  EXPECT_TRUE(gm->completed());
  EXPECT_FALSE(gm->over());
}

}  // namespace cy::testing
