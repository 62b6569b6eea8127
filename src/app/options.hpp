#pragma once
// The command line of `craneyard`.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/watch.hpp"

namespace cy {

// --screenshot FILE@T: the frame at game time T written to FILE as PNG.
struct ScreenshotRequest {
  std::string file;
  double time = 0;
};

struct Options {
  bool help = false;
  bool headless = false;
  std::string scene;         // empty: the game's normal start ("GamePlay" with --level)
  std::optional<int> level;  // stored as the current level; with --scene that scene plays it
  std::string data_dir;
  std::optional<double> until;  // seconds of real time (the deterministic clock headless)
  bool realtime = false;        // --realtime: a headless run paced to the wall clock
  std::string trace_file;
  std::string input_file;
  std::string record_file;  // --record FILE: the session written as an input script
  std::string asset_dir;
  std::string config_file;
  std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE
  std::vector<std::string> ad_settings;                       // --ad KEY=VALUE (local ad services)
  std::vector<ScreenshotRequest> screenshots;
  bool no_overlay = false;               // --no-overlay: the world drawn without the screen overlay (level pictures)
  std::vector<WatchRequest> watches;     // --watch PATH[@N]
  std::pair<int, int> size{1280, 720};   // --size WxH: window or off-screen frame in pixels (see kMaxSize)
  bool autoplay = false;                 // --autoplay: the levels played from the bot's recordings
  std::string autoplay_dir;              // --autoplay-scripts DIR (default: tests/levels beside the assets)
  std::string list_components;           // --list-components[=text|markdown|schema]: print, then quit
  std::vector<std::string> check_files;  // --check FILE...: check scenes and prefabs, then quit
  bool list_controls = false;            // --list-controls: print the machines' controls table, then quit
  bool watch_assets = false;             // --watch-assets: reload the scene when its files change (window)
  std::optional<std::string> quality;    // --quality low|medium|high (stored as the setting "GraphicsQuality")
  std::optional<int> frame_budget_ms;    // --dynamic-resolution MS (stored as the setting "FrameBudgetMs")
  bool verbose = false;                  // --verbose: the whole debug log on stderr, not only warnings and errors
};

// The largest --size: 8192 on a side and no more pixels than 7680x4320 (8K). Frames of that size
// take 650 MB with a screenshot (buffers and read-back); 16384x16384 took 4.8 GB.
constexpr int kMaxSide = 8192;
constexpr long long kMaxPixels = 7680LL * 4320;

// Reads the arguments; on a bad one returns false with a message in `error`.
bool parse_options(int argc, char** argv, Options& out, std::string& error);
std::string usage();

// What every front end of the game does with its arguments: reads them into `out` and returns
// nothing when a run follows, or the exit code when the program ends here: 2 after a bad argument
// (the message and the usage on stderr), 0 after --help (the usage on stdout).
std::optional<int> read_command_line(int argc, char** argv, Options& out);

}  // namespace cy
