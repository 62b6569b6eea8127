/*
 * Gives a test a running level to act on. start() seeds the stored level numbers, loads the scene
 * and runs one frame; the test then moves time forward and inspects objects by name or through gm
 * and bar. Call start() first, because world is null until then.
 */
#pragma once
// Loads the real "GamePlay" scene into a fresh world with an empty in-memory progress store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/object_path.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/audio_player.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_manager.hpp"
#include "shell/level_rating.hpp"
#include "shell/mission_ai.hpp"
#include "shell/preferences.hpp"
#include "shell/progress_bar.hpp"

namespace cy::testing {

class GamePlayFixture : public ::testing::Test {
 protected:
  // `fresh_store` false keeps what earlier starts of the test stored.
  void start(int level, int unlock, int task_counter = 3, bool fresh_store = true) {
    if (fresh_store) SettingsStore::instance().delete_all();
    // A cached instance would still carry the previous test's values, so it is dropped before the
    // two setters write.
    Preferences::ForgetInstance();
    Preferences::Instance().Level(level);
    Preferences::Instance().LevelUnlock(unlock);
    world = std::make_unique<World>();
    auto error = world->scenes().load_now("GamePlay");
    ASSERT_FALSE(error) << *error;
    // Sets each task's share of the bar: with 4 tasks, one Progress(100) adds 100 / 4 = 25
    // percent.
    for (MissionAI* m : world->find_components<MissionAI>(true)) m->taskCounter = task_counter;
    world->frame(1.0f / 60);
    gm = world->find_component<GameManager>();
    bar = world->find_component<ProgressBar>();
    ASSERT_TRUE(gm && bar);
  }
  bool active(const char* name) const {
    GameObject* o = world->find(name);
    return o != nullptr;
  }
  void advance(double seconds) { world->advance(seconds); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(1.0f / 60);
  }
  double now() const { return world->time().time; }

  std::unique_ptr<World> world;
  // Both point into world, so another start() replaces them and earlier copies dangle.
  GameManager* gm = nullptr;
  ProgressBar* bar = nullptr;
};

}  // namespace cy::testing
