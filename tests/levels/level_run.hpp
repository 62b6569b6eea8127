#pragma once
// One level played headless through the game binary from an input script under tests/levels, by
// a player who has just unlocked it, in a scratch folder with its progress and trace.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_process.hpp"
#include "platform/storage/settings_store.hpp"

namespace cy::testing {

class LevelRun {
 public:
  LevelRun(int level, const std::string& tag)
      : level_(level),
        dir_(std::filesystem::temp_directory_path() /
             ("cy-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(level))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    SettingsStore s;
    s.open((dir_ / "settings.db").string());
    s.set("levelUnlock", level);
    s.flush();
  }
  ~LevelRun() { std::filesystem::remove_all(dir_); }
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // Plays a script under tests/levels, or one anywhere (a script a test wrote into dir()).
  GameRun play(const std::string& script, double until) const {
    return play_file(std::filesystem::path(CY_TEST_DIR) / "levels" / script, until);
  }
  GameRun play_file(const std::filesystem::path& script, double until) const {
    return run_game(CY_GAME_BINARY, "--headless --level " + std::to_string(level_) + " --until " +
                                        std::to_string(until) + " --data-dir " + dir_.string() + " --trace " +
                                        trace_file().string() + " --input " + script.string());
  }
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path trace_file() const { return dir_ / "t.jsonl"; }
  std::vector<nlohmann::json> trace() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(trace_file());
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }
  // The level unlocked as the run left the saved progress.
  int level_unlock() const {
    SettingsStore s;
    s.open((dir_ / "settings.db").string());
    return s.get("levelUnlock");
  }

 private:
  int level_;
  std::filesystem::path dir_;
};

}  // namespace cy::testing
