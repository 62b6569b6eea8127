#pragma once
// The game-play scene of a chosen level (the real shell: GameManager, ProgressBar, the level's
// MissionAI, the follow camera) with the chain's objects added by the test, on the deterministic
// clock. The trace goes to a temporary file so that tests read the chain's timeline back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/object_path.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/scene/vehicle_controller.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_manager.hpp"
#include "shell/mission_ai.hpp"
#include "shell/preferences.hpp"
#include "shell/progress_bar.hpp"

namespace cy::testing {

struct TraceLine {
  double t = 0;
  nlohmann::json fields;
};

class ChainFixture : public ::testing::Test {
 protected:
  ChainFixture() {
    trace_file_ =
        (std::filesystem::temp_directory_path() / ("craneyard-missions-" + std::to_string(::getpid()) + ".trace"))
            .string();
  }
  void SetUp() override { ASSERT_TRUE(trace::open(trace_file_)); }
  void TearDown() override {
    trace::close();
    log::set_sink(nullptr);
    log::set_quiet(false);
    std::filesystem::remove(trace_file_);
  }

  // Loads "GamePlay" with `level` stored; the progress bar counts to `tasks`, so that a test's
  // reports do not complete the level unless it wants them to.
  // With `physics` the world's bodies move (vehicles drive, loads fall); without, only the chain runs.
  void start(int level, int tasks = 50, bool physics = false) {
    SettingsStore::instance().delete_all();
    Preferences::ForgetInstance();
    Preferences::Instance().Level(level);
    Preferences::Instance().LevelUnlock(level);
    physics_.reset();
    world = std::make_unique<World>();
    if (physics) physics_ = std::make_unique<PhysicsSystem>(*world);
    auto error = world->scenes().load_now("GamePlay");
    ASSERT_FALSE(error) << *error;
    for (MissionAI* m : world->find_components<MissionAI>(true)) m->taskCounter = tasks;
    log::set_quiet(level > 10);
    world->frame(1.0f / 60);
    log::set_quiet(false);
    // The game-play scene holds ten levels and plays the last one for 12 and 13; their part-group
    // rules read the stored number, so it is stored again.
    Preferences::Instance().Level(level);
    gm = world->find_component<GameManager>();
    bar = world->find_component<ProgressBar>();
    ASSERT_TRUE(gm && bar);
  }

  // Adds scene JSON (the scene format) to the running world; references stay inside the text.
  void add_scene(const std::string& text) {
    auto loaded = load_scene_json(*world, nlohmann::json::parse(text), "test scene", CY_ASSET_DIR);
    if (auto* e = std::get_if<LoadError>(&loaded)) FAIL() << e->message();
    world->place_roots(std::move(std::get<LoadedRoots>(loaded)));
  }
  std::string load_error(const std::string& text) {
    auto loaded = load_scene_json(*world, nlohmann::json::parse(text), "test scene", CY_ASSET_DIR);
    auto* e = std::get_if<LoadError>(&loaded);
    return e ? e->message() : "";
  }

  GameObject& make(const std::string& name, GameObject* parent = nullptr, vec3 position = vec3(0)) {
    GameObject& o = world->create(name, parent);
    o.transform().set_position(position);
    return o;
  }
  GameObject& vehicle(const std::string& name, vec3 position = vec3(0)) {
    GameObject& o = make(name, nullptr, position);
    o.add_component<Rigidbody>();
    o.add_component<VehicleController>().canControl = true;
    return o;
  }
  GameObject& tagged(const std::string& name, const std::string& tag, GameObject* parent = nullptr) {
    GameObject& o = make(name, parent);
    o.tag = tag;
    return o;
  }
  // The object at a scene path ("Levels/Level1/CarA"); a missing one fails the test.
  GameObject& object(const std::string& path) {
    GameObject* o = find_by_path(*world, path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  GameObject& hidden(const std::string& name) {
    GameObject& o = make(name);
    o.set_active(false);
    return o;
  }

  static void enter(Component& c, GameObject& other) { c.on_trigger_enter(Contact{&other, &other}); }
  static float drag(GameObject& o) { return o.get_component<Rigidbody>()->drag; }
  static bool controlled(GameObject& o) { return o.get_component<VehicleController>()->canControl; }

  void advance(double seconds) { world->advance(seconds); }
  // Advances to `t` seconds after `since` on the game clock.
  void at(double since, double t) { world->advance(since + t - now()); }
  double now() const { return world->time().time; }

  int tasks() const { return bar->currCount; }
  std::string story() { return world->find_component<MissionAI>()->txtStory->text; }

  // The trace lines of one event kind so far, with their game times.
  std::vector<TraceLine> events(const std::string& kind) const {
    std::vector<TraceLine> out;
    std::ifstream in(trace_file_);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("event", "") == kind) out.push_back({j["t"].get<double>(), j});
    }
    return out;
  }
  std::vector<double> times(const std::string& kind) const {
    std::vector<double> out;
    for (auto& e : events(kind)) out.push_back(e.t);
    return out;
  }
  // Error lines of the log, gathered from the call on.
  void capture_errors() {
    log::set_quiet(true);
    log::set_sink([this](log::Level level, std::string_view msg) {
      if (level == log::Level::error) errors.emplace_back(msg);
    });
  }

  std::unique_ptr<World> world;
  std::unique_ptr<PhysicsSystem> physics_;
  GameManager* gm = nullptr;
  ProgressBar* bar = nullptr;
  std::vector<std::string> errors;

 private:
  std::string trace_file_;
};

MATCHER_P2(Near, expected, tolerance, "") { return std::abs(arg - expected) <= tolerance; }

// One frame is 1/60 s: times read off the clock land within a frame of the specified moment.
inline constexpr double kFrame = 1.0 / 60 + 1e-6;

}  // namespace cy::testing
