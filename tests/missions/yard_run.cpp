/*
 * Runs a yard scene frame by frame while its events go to a temporary trace file, then reads that
 * file back as JSON for YardTrace to filter or compare. Settings, input axes, the log sink and the
 * trace are shared by the whole process, so play_yard resets the first two before a run and
 * releases the other two after it. Runs can therefore follow one another in one process but must
 * not overlap.
 */
#include "yard_run.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.hpp"
#include "platform/core/text_file.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/input_system.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/storage/settings_store.hpp"
#include "shell/preferences.hpp"

namespace cy::testing {

std::vector<nlohmann::json> YardTrace::of(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  for (const auto& l : lines)
    if (l.value("event", "") == kind) out.push_back(l);
  return out;
}

std::vector<std::string> YardTrace::text() const {
  std::vector<std::string> out;
  // Each line is copied, so erasing the frame number leaves the stored trace intact.
  for (auto l : lines) {
    l.erase("frame");
    out.push_back(l.dump());
  }
  return out;
}

YardTrace play_yard(const std::string& yard, int level, const std::string& script, double seconds) {
  YardTrace result;
  // The store is emptied before the level is written, as the reverse order would wipe the level.
  SettingsStore::instance().delete_all();
  Preferences::ForgetInstance();
  Preferences::Instance().Level(level);
  axes::clear();
  const std::string script_file = std::string(CY_TEST_DIR) + "/missions/" + script;
  std::vector<ScriptLine> lines;
  // An unreadable script reaches the parser as empty text. Returning here is still free of
  // cleanup, because neither the trace nor the sink is set yet.
  if (auto e = parse_input_script(read_text_file(script_file).value_or(""), script_file, lines)) {
    result.error = e->message;
    return result;
  }
  // The process id keeps test processes running side by side out of each other's file.
  const std::string trace_file =
      (std::filesystem::temp_directory_path() / ("craneyard-yard-" + std::to_string(::getpid()) + ".trace")).string();
  trace::open(trace_file);
  log::set_sink([](log::Level kind, std::string_view msg) {
    const nlohmann::json fields{{"msg", std::string(msg)}};
    if (kind == log::Level::error) trace::event("error", fields);
    else trace::event("log", fields);
  });
  {
    // As the game sets it up: the script player feeds the input system the pointer it drives.
    main_camera::set_window_size({1280, 720});
    World world;
    PhysicsSystem physics(world);
    InputSystem input({1280, 720});
    InputScriptPlayer player(std::move(lines), script_file, input.script_sink());
    world.add_system(player);
    world.add_system(input);
    if (auto e = world.scenes().load_now("yards/" + yard)) result.error = *e;
    while (result.error.empty() && world.time().time + 1e-9 < seconds) world.frame(1.0f / 60);
    world.remove_system(input);
    world.remove_system(player);
  }
  // The sink writes to the trace, so it is removed before the trace closes.
  log::set_sink(nullptr);
  trace::close();
  std::ifstream back(trace_file);
  for (std::string line; std::getline(back, line);) result.lines.push_back(nlohmann::json::parse(line));
  std::filesystem::remove(trace_file);
  axes::clear();
  return result;
}

}  // namespace cy::testing
