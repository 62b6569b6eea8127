#pragma once
// The command line of `craneyard`.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cy {

// --screenshot FILE@T: the frame at game time T written to FILE as PNG.
struct ScreenshotRequest {
  std::string file;
  double time = 0;
};

struct Options {
  bool help = false;
  bool headless = false;
  std::string scene;  // empty: the game's normal start
  std::optional<int> level;
  std::string data_dir;
  std::optional<double> until;
  std::string trace_file;
  std::string input_file;
  std::string record_file;  // --record FILE: the session written as an input script
  std::string asset_dir;
  std::string config_file;
  std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE
  std::vector<std::string> ad_settings;                       // --ad KEY=VALUE (local ad services)
  std::vector<ScreenshotRequest> screenshots;
  std::pair<int, int> size{1280, 720};  // --size WxH: window or off-screen frame in pixels
  bool autoplay = false;                // --autoplay: the levels played from the bot's recordings
  std::string autoplay_dir;             // --autoplay-scripts DIR (default: tests/levels beside the assets)
};

// Reads the arguments; on a bad one returns false with a message in `error`.
bool parse_options(int argc, char** argv, Options& out, std::string& error);
std::string usage();

}  // namespace cy
