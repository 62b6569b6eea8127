#include "app/game.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/autoplay.hpp"
#include "app/run_loops.hpp"
#include "app/watch.hpp"
#include "platform/core/log.hpp"
#include "platform/core/text_file.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/input_system.hpp"
#include "platform/input/session_recorder.hpp"
#include "platform/scene/audio_system.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/sdk/sdk_error.hpp"
#include "platform/services/ads_runtime.hpp"
#include "platform/services/config.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/system/device.hpp"
#include "shell/player_settings.hpp"
#include "shell/preferences.hpp"
#include "shell/scene_survivors.hpp"

namespace cy {
namespace {

constexpr const char* kLogFileName = "craneyard.log";
// Our own ads' cards (the game's levels, tips, the credits), under the asset folder.
constexpr const char* kAdCardsFile = "ui/ad_cards.json";

// A run that cannot start; once the trace is open it ends with the reason.
int fail(int code, const std::string& message) {
  std::fprintf(stderr, "craneyard: %s\n", message.c_str());
  trace::event("end", {{"reason", "error"}, {"code", code}, {"msg", message}});
  return code;
}

bool read_build_order(const std::string& asset_dir, std::vector<std::string>& out, std::string& error) {
  const std::string file = asset_dir + "/scenes/build.json";
  const std::optional<std::string> text = read_text_file(file);
  const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (doc.is_discarded() || !doc.is_array()) {
    error = file + ": expected a list of scene names";
    return false;
  }
  for (auto& n : doc) {
    if (!n.is_string()) {
      error = file + ": every entry must be a scene name";
      return false;
    }
    out.push_back(n.get<std::string>());
  }
  return true;
}

// Autoplay starts at level 1 (or --level), runs until its last level is over and keeps its
// progress in a scratch folder, so that a player's saved game is never touched.
Options autoplay_options(Options opt, std::filesystem::path& scratch) {
  if (!opt.autoplay) return opt;
  if (!opt.level) opt.level = 1;
  if (!opt.until) opt.until = 3600;
  if (opt.autoplay_dir.empty())
    opt.autoplay_dir =
        (std::filesystem::path(opt.asset_dir.empty() ? CY_ASSET_DIR : opt.asset_dir).parent_path() / "tests" / "levels")
            .string();
  if (opt.data_dir.empty()) {
    scratch = std::filesystem::temp_directory_path() / ("craneyard-autoplay-" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    opt.data_dir = scratch.string();
  }
  return opt;
}

}  // namespace

// Everything a run holds, on the heap so that a browser can drive it frame by frame after main
// has returned. Members are made in the order the run needs and go in reverse: the scratch
// folder and the trace last, the sound after the world whose players hold voices in it.
struct RunningGame::Parts {
  std::filesystem::path scratch;
  struct RemoveScratch {
    const std::filesystem::path& dir;
    ~RemoveScratch() {
      std::error_code ignored;
      if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
  } remove_scratch{scratch};
  // Closed on every way out, the errors included.
  struct CloseTrace {
    ~CloseTrace() { trace::close(); }
  } close_trace;
  Options opt;
  std::unique_ptr<SoundSink> sound;
  std::unique_ptr<World> world;
  std::unique_ptr<PhysicsSystem> physics;
  std::unique_ptr<InputSystem> input;
  std::unique_ptr<InputScriptPlayer> player;
  std::unique_ptr<Autoplay> autoplay;
  std::unique_ptr<SessionRecorder> recorder;
  std::unique_ptr<Watcher> watcher;
  std::unique_ptr<FrameLoop> loop;

  // 0 once the first frame may run; otherwise the exit code of a run that cannot start.
  int start(const Options& given, const GameHooks& hooks);
};

int RunningGame::Parts::start(const Options& given, const GameHooks& hooks) {
  opt = autoplay_options(given, scratch);
  std::string error;
  if (opt.autoplay && !opt.input_file.empty()) return fail(2, "--autoplay plays its own recordings; leave out --input");
  if (!opt.config_file.empty() && !config::load_file(opt.config_file, error)) return fail(2, error);
  for (auto& [key, value] : opt.settings)
    if (!config::set(key, value, error)) return fail(2, "--set " + key + ": " + error);

  if (!opt.trace_file.empty() && !trace::open(opt.trace_file))
    return fail(2, "cannot write the trace file " + opt.trace_file);
  log::set_sink([](log::Level level, std::string_view msg) {
    const nlohmann::json fields{{"msg", std::string(msg)}};
    if (level == log::Level::error) trace::event("error", fields);
    else trace::event("log", fields);
  });

  // The debug log goes to a file in the data folder; the terminal shows warnings and errors
  // only, or everything with --verbose.
  log::set_console_level(opt.verbose ? log::Level::info : log::Level::warning);
  const std::string data_dir = opt.data_dir.empty() ? SettingsStore::default_data_dir() : opt.data_dir;
  SettingsStore::instance().open((std::filesystem::path(data_dir) / "settings.db").string());
  const std::string log_file = (std::filesystem::path(data_dir) / kLogFileName).string();
  if (!log::open_file(log_file)) log::warning("cannot write the log file " + log_file + "; the log goes on without it");
  if (!scratch.empty()) SettingsStore::instance().set("levelUnlock", *opt.level);  // autoplay may start past level 1
  const std::string asset_dir = opt.asset_dir.empty() ? std::string(CY_ASSET_DIR) : opt.asset_dir;
  try {
    ads::AdsRuntime::configure(
        {data_dir, opt.ad_settings, std::nullopt, std::nullopt, std::filesystem::path(asset_dir) / kAdCardsFile});
  } catch (const sdk::SdkError& e) {
    return fail(2, e.what());
  }

  std::vector<ScriptLine> script;
  if (!opt.input_file.empty()) {
    const std::optional<std::string> text = read_text_file(opt.input_file);
    if (!text) return fail(2, "cannot read the input script " + opt.input_file);
    if (auto e = parse_input_script(*text, opt.input_file, script)) return fail(2, e->message);
  }

  const bool windowed = !opt.headless && display_available();
  // A player in a window gets the system browser; headless runs and autoplay only log addresses.
  device::set_browser_enabled(windowed && !opt.autoplay);

  world = std::make_unique<World>();
  world->add_system(ads::AdsRuntime::instance());
  physics = std::make_unique<PhysicsSystem>(*world);
  SceneManager& scenes = world->scenes();
  scenes.set_asset_dir(asset_dir);
  std::vector<std::string> build_order;
  if (!read_build_order(scenes.asset_dir(), build_order, error)) return fail(1, error);
  scenes.set_build_order(build_order);
  scenes.on_loaded = [](const std::string& name) {
    trace::event("scene", {{"name", name}});
    log::info("scene " + name);
  };

  // Without --scene or --level the game starts at the first scene of the build, the consent gate;
  // --level alone starts game play, and with --scene that scene plays the stored level.
  if (opt.level) Preferences::Instance().Level(*opt.level);
  const std::string first = !opt.scene.empty()    ? opt.scene
                            : opt.level           ? std::string("GamePlay")
                            : build_order.empty() ? std::string()
                                                  : build_order.front();
  create_keepers(*world);
  if (auto e = scenes.load_now(first)) return fail(1, *e);

  // The script player runs before the input system, so scripted input counts in the same frame.
  input = std::make_unique<InputSystem>(glm::ivec2{opt.size.first, opt.size.second});
  player = std::make_unique<InputScriptPlayer>(std::move(script), opt.input_file, input->script_sink());
  if (opt.autoplay) {
    autoplay = std::make_unique<Autoplay>(*player, opt.autoplay_dir);
    world->add_system(*autoplay);
  }
  if (hooks.before_input) hooks.before_input(*world, *player);
  world->add_system(*player);
  world->add_system(*input);
  if (!opt.record_file.empty() && !(recorder = SessionRecorder::open(*input, opt.record_file, error)))
    return fail(2, error);
  if (recorder) world->add_system(*recorder);
  watcher = std::make_unique<Watcher>(opt.watches);  // last, so that it sees each frame's outcome
  if (!opt.watches.empty()) world->add_system(*watcher);

  sound = make_audio_output(!windowed, scenes.asset_dir());
  audio::set_output(sound.get());

  loop = windowed ? make_window_loop(*world, opt, *input) : make_headless_loop(*world, opt);
  // After the loop has chosen the graphics quality, which --quality may have changed.
  player_settings::apply(player_settings::load());
  return 0;
}

std::unique_ptr<RunningGame> RunningGame::start(const Options& options, const GameHooks& hooks, int& exit_code) {
  std::unique_ptr<RunningGame> game(new RunningGame);
  game->parts_ = std::make_unique<Parts>();
  exit_code = game->parts_->start(options, hooks);
  if (exit_code != 0) return nullptr;
  return game;
}

RunningGame::RunningGame() = default;
RunningGame::~RunningGame() = default;

bool RunningGame::frame() { return parts_->loop->step(); }

int RunningGame::finish() {
  const RunEnd end = parts_->loop->end();
  parts_->loop.reset();
  trace::event("end", {{"reason", end.reason}, {"code", end.code}});
  SettingsStore::instance().close();
  trace::close();
  return end.code;
}

int run_game(const Options& options, const GameHooks& hooks) {
  int code = 0;
  const std::unique_ptr<RunningGame> game = RunningGame::start(options, hooks, code);
  if (!game) return code;
  while (game->frame()) {}
  return game->finish();
}

}  // namespace cy
