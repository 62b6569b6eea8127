// craneyard_bot: plays one level headless as a person would and records the session as an input
// script, which the level's replay test then plays back without the bot.
//   craneyard_bot --level N [--out FILE] [--until SECONDS] [--trace FILE]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game.hpp"
#include "bot/bot.hpp"
#include "platform/storage/settings_store.hpp"

namespace fs = std::filesystem;
using namespace cy;

namespace {

// Returns the exit status 2, so main can return this call directly; a run that fails later ends
// with 1 instead.
int usage(const std::string& problem) {
  std::fprintf(stderr,
               "craneyard_bot: %s\nusage: craneyard_bot --level N [--out FILE] [--until SECONDS] [--trace FILE]\n",
               problem.c_str());
  return 2;
}

// Writes one input per line: the time with four decimals, the verb, then its arguments, all parted
// by single spaces, so a time of 1.5 is written as 1.5000. A file that cannot be opened leaves the
// stream failed, the writes then do nothing, and the result is false.
bool write_script(const fs::path& file, int level, const std::vector<ScriptLine>& lines) {
  std::ofstream out(file);
  out << "# Level " << level << " as the bot played it (tools/bot/levels/level" << (level < 10 ? "0" : "") << level
      << ".cpp); written by craneyard_bot.\n";
  char time[32];
  for (const ScriptLine& l : lines) {
    std::snprintf(time, sizeof time, "%.4f", l.time);
    out << time << ' ' << l.verb;
    for (const std::string& a : l.args) out << ' ' << a;
    out << '\n';
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  int level = 0;
  double until = 600;
  std::string out_file, trace_file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Options come in pairs with their value, so a last argument standing alone is turned down
    // before argv is read past it.
    if (i + 1 >= argc) return usage(arg + " needs a value");
    const std::string value = argv[++i];
    try {
      if (arg == "--level") level = std::stoi(value);
      else if (arg == "--until") until = std::stod(value);
      else if (arg == "--out") out_file = value;
      else if (arg == "--trace") trace_file = value;
      else return usage("unknown option " + arg);
    } catch (const std::exception&) {
      return usage(arg + " takes a number, not \"" + value + "\"");
    }
  }
  const bot::LevelPlay play = bot::level_play(level);
  if (!play) return usage("the bot does not know how to play level " + std::to_string(level));
  char name[32];
  // Without --out the level number picks the file: level 9 gives level09.input among the source
  // tree's level tests.
  std::snprintf(name, sizeof name, "level%02d.input", level);
  if (out_file.empty()) out_file = (fs::path(CY_SOURCE_DIR) / "tests" / "levels" / name).string();

  // A fresh player who has just unlocked this level.
  const fs::path data = fs::temp_directory_path() / ("craneyard-bot-" + std::to_string(level));
  // A run that broke off before its cleanup may have left its folder behind, and its old settings
  // would leak into this one. The level in the name keeps runs of different levels apart.
  fs::remove_all(data);
  fs::create_directories(data);
  {
    // The inner scope destroys the store before run_game is handed the same folder.
    SettingsStore s;
    s.open((data / "settings.db").string());
    s.set("levelUnlock", level);
    s.flush();
  }

  Options opt;
  opt.headless = true;
  opt.level = level;
  opt.until = until;
  opt.data_dir = data.string();
  opt.trace_file = trace_file;
  // Declared outside the hook because its results are read after run_game returns; it stays null
  // if the hook is never called.
  std::unique_ptr<bot::Bot> player;
  GameHooks hooks;
  // The bot needs the world and the script player, so it can only be made here. It must exist
  // before play(*player) builds the level's task around it.
  hooks.before_input = [&](World& world, InputScriptPlayer& script) {
    player = std::make_unique<bot::Bot>(world, script);
    player->play(play(*player));
    world.add_system(*player);
  };
  const auto wall_start = std::chrono::steady_clock::now();
  const int code = run_game(opt, hooks);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  // Comes before the checks below, so none of their early returns leaves the folder behind.
  fs::remove_all(data);
  // Without a bot there is nothing to report: run_game's own code is passed on, and a 0 becomes 1
  // so the run does not count as a success.
  if (!player) return code ? code : 1;

  std::printf("level %d: %d tasks, outcome \"%s\", bot finished: %s, %.1f s of game time in %.2f s\n", level,
              player->tasks(), player->outcome().c_str(), player->done() ? "yes" : "no", player->played_seconds(),
              wall);
  if (!player->failure().empty()) {
    std::fprintf(stderr, "craneyard_bot: level %d: %s\n", level, player->failure().c_str());
    return 1;
  }
  // Both halves are needed: a routine may finish with no good outcome, or the outcome may come
  // while the routine still waits. Returning here leaves an earlier recording untouched.
  if (!player->done() || (player->outcome() != "complete" && player->outcome() != "credits")) {
    std::fprintf(stderr, "craneyard_bot: level %d did not end in success within %.0f s\n", level, until);
    return 1;
  }
  if (!write_script(out_file, level, player->recording())) {
    std::fprintf(stderr, "craneyard_bot: cannot write %s\n", out_file.c_str());
    return 1;
  }
  std::printf("recorded %zu inputs in %s\n", player->recording().size(), out_file.c_str());
  return code;
}
