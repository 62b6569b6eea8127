#pragma once
// The craneyard program run end to end from a scratch folder, with its trace read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_process.hpp"

namespace cy::testing {

inline GameRun run(const std::string& args) { return run_game(CY_GAME_BINARY, args); }

inline std::vector<nlohmann::json> read_trace(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  return lines;
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("cy-cli-" + std::to_string(getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string fixture(const char* name) const { return std::string(CY_TEST_DIR) + "/app/fixtures/" + name; }
  // A script written into the scratch folder; returns its path.
  std::string script(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  std::filesystem::path dir;
};

}  // namespace cy::testing
