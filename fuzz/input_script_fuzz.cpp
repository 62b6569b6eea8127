// libFuzzer target for input scripts: any bytes as a script, parsed; when it parses, every line is
// played, one a frame, against the game's main menu with the input devices the game gives a headless run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/input_system.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/storage/settings_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cy::log::set_quiet(true);
  std::vector<cy::ScriptLine> lines;
  if (cy::parse_input_script(std::string(reinterpret_cast<const char*>(data), size), "fuzz.input", lines)) return 0;
  constexpr float frame = 1.0f / 60.0f;
  // Played one line a frame whatever its time: a script's times are its own, the lines are the input.
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i].time = static_cast<double>(i) * frame;

  cy::SettingsStore::instance().delete_all();
  cy::World world;
  cy::PhysicsSystem physics(world);
  if (world.scenes().load_now("MainMenu")) std::abort();
  cy::InputSystem input;
  cy::InputScriptPlayer player(std::move(lines), "fuzz.input", input.script_sink());
  world.add_system(player);
  world.add_system(input);
  while (!player.finished() && !world.quit_requested()) world.frame(frame);
  return 0;
}
