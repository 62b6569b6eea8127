/*
 * Turns the command line into an Options value, or into the exit code of a run that should stop at
 * once. read_command_line is the entry: it has parse_options walk the arguments from left to right
 * and stop at the first bad one, then prints the error or the help. Values are checked here for
 * form and range, while files, settings and ad options are only stored, to be opened or applied
 * when the game starts. A repeated single-valued option keeps its last value; screenshots,
 * watches, settings, ad options and checked files add up.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/render/quality.hpp"
#include "platform/services/config.hpp"

namespace cy {

// Builds the whole text on each call, since the settings at its end come from config::describe()
// and not from a fixed list. An option added to parse_options has to be described here by hand.
std::string usage() {
  return "usage: craneyard [options]\n"
         "  --headless            run without a window on the deterministic clock\n"
         "  --scene NAME|FILE     start in a scene of the build order or a scene file\n"
         "                        (yards/tower-crane means assets/scenes/yards/tower-crane.json)\n"
         "  --level N             store N as the current level and start \"GamePlay\"\n"
         "                        (with --scene: start that scene instead, playing level N)\n"
         "  --data-dir DIR        where progress is kept (default: $XDG_DATA_HOME/craneyard)\n"
         "  --until SECONDS       quit after that much real time, unscaled by the game speed\n"
         "                        (headless: the deterministic clock; default 60)\n"
         "  --realtime            headless: pace the frames to the wall clock (network replies\n"
         "                        then come at the frames they would in a window)\n"
         "  --trace FILE          write the trace, one JSON object a line\n"
         "  --input FILE          replay an input script\n"
         "  --record FILE         record the session as an input script (replay it with --input)\n"
         "  --assets DIR          the assets folder (default: the one the game was built with)\n"
         "  --config FILE         a settings file (JSON object of strings)\n"
         "  --set KEY=VALUE       change one setting\n"
         "  --ad KEY=VALUE        change how the local ad services behave (over <data dir>/ads.json);\n"
         "                        mode=test shows ad units and fill states instead of our cards\n"
         "  --screenshot FILE@T   write the frame at T seconds of real time (as --until counts it,\n"
         "                        so a paused game is shot too) as a PNG, or as a JPEG when FILE\n"
         "                        ends in .jpg; may be repeated; renders off-screen when headless\n"
         "  --no-overlay          draw the world without the screen overlay (buttons, panels, text)\n"
         "  --watch PATH[@N]      trace the object's pose and active flag on every change, or every\n"
         "                        N frames; may be repeated\n"
         "  --size WxH            window or off-screen frame size in pixels (default 1280x720;\n"
         "                        at most 8192 on a side and 7680x4320 pixels in all)\n"
         "  --autoplay            play the ten levels one after another from the bot's recordings\n"
         "                        (attract mode; on the deterministic clock, with progress kept\n"
         "                        in a scratch folder unless --data-dir is given)\n"
         "  --autoplay-scripts DIR  where the recordings are (default: tests/levels of the source tree)\n"
         "  --list-components     print every component with its fields and operations, then quit\n"
         "                        (=markdown: docs/components.md; =schema: the scene files' JSON Schema)\n"
         "  --list-controls       print the keys and gamepad controls of each machine as a Markdown\n"
         "                        table (the README's), then quit\n"
         "  --check FILE...       check scene and prefab files without running them: every problem\n"
         "                        is listed; exit 1 when there is one\n"
         "  --watch-assets        in a window: reload the scene when its file or a prefab it places\n"
         "                        changes, keeping the camera; a file with a problem is shown and\n"
         "                        the last good scene runs on\n"
         "  --quality LEVEL       graphics quality: low, medium or high (kept for later runs; a first\n"
         "                        run in a window measures the machine and picks one; headless: high)\n"
         "  --dynamic-resolution MS  draw the 3D scene at a lower resolution while frames take longer\n"
         "                        than MS whole milliseconds (0: off, the default; kept for later runs)\n"
         "  --verbose             print the whole debug log on stderr (otherwise only warnings and\n"
         "                        errors; all of it goes to <data dir>/craneyard.log)\n"
         "  --help                this text\n"
         "settings:\n" +
         config::describe();
}

// Returns false with `error` set at the first argument it can't take. Fields filled by earlier
// arguments keep their values then, so `o` is only meant for use after a true result. The index
// starts at 1 because argv[0] is the program's name.
bool parse_options(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the current option's value and moves `i` past it, so the loop
    // doesn't read it as an option. Whatever comes next is taken, even if it starts with dashes:
    // in "--trace --headless" the trace file is named "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--headless") o.headless = true;
    else if (arg == "--realtime") o.realtime = true;
    else if (arg == "--no-overlay") o.no_overlay = true;
    else if (arg == "--verbose") o.verbose = true;
    else if (arg == "--autoplay") o.autoplay = true;
    else if (arg == "--watch-assets") o.watch_assets = true;
    else if (arg == "--list-controls") o.list_controls = true;
    else if (arg == "--autoplay-scripts") {
      if (!value(o.autoplay_dir)) return false;
    } else if (arg == "--list-components" || arg.starts_with("--list-components=")) {
      // The bare option means the text form; otherwise the format is what follows the equals sign,
      // so "--list-components=schema" stores "schema". run_designer_tool compares against the same
      // three words, so a new format has to be added in both places.
      o.list_components = arg == "--list-components" ? "text" : arg.substr(arg.find('=') + 1);
      if (o.list_components != "text" && o.list_components != "markdown" && o.list_components != "schema") {
        error = "--list-components takes =text, =markdown or =schema, not \"" + arg + "\"";
        return false;
      }
    } else if (arg == "--check") {
      while (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) o.check_files.push_back(argv[++i]);
      // File names are collected up to the next argument that starts with two dashes, so an empty
      // list means that none followed. Names from an earlier --check stay in the list and also
      // satisfy this test.
      if (o.check_files.empty()) {
        error = "--check needs at least one scene or prefab file";
        return false;
      }
    } else if (arg == "--scene") {
      if (!value(o.scene)) return false;
    } else if (arg == "--data-dir") {
      if (!value(o.data_dir)) return false;
    } else if (arg == "--trace") {
      if (!value(o.trace_file)) return false;
    } else if (arg == "--input") {
      if (!value(o.input_file)) return false;
    } else if (arg == "--record") {
      if (!value(o.record_file)) return false;
    } else if (arg == "--assets") {
      if (!value(o.asset_dir)) return false;
    } else if (arg == "--config") {
      if (!value(o.config_file)) return false;
    } else if (arg == "--level") {
      if (!value(v)) return false;
      int n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // Both tests are needed. "12x" parses as 12 but stops short of the end, while a number too
      // large for int is read to its end and only `ec` reports it. There is no upper limit here.
      if (ec != std::errc() || p != v.data() + v.size() || n < 1) {
        error = "--level takes a level number from 1, not \"" + v + "\"";
        return false;
      }
      o.level = n;
    } else if (arg == "--until") {
      if (!value(v)) return false;
      double s = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      // from_chars also reads "nan" and "inf" as doubles. Writing the test as !(s >= 0) refuses
      // NaN, for which every ordered comparison is false, and isfinite refuses infinity. Zero is
      // allowed.
      if (ec != std::errc() || p != v.data() + v.size() || !(s >= 0) || !std::isfinite(s)) {
        error = "--until takes seconds, not \"" + v + "\"";
        return false;
      }
      o.until = s;
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      const auto at = v.rfind('@');
      double t = 0;
      const char* end = v.data() + v.size();
      // The order matters: the missing @ has to be ruled out before `at` is used as an offset. The
      // test for text after the @ is needed because from_chars on an empty range returns its
      // start, which is also `end`, and would pass as fully read.
      if (at == std::string::npos || at == 0 || std::from_chars(v.data() + at + 1, end, t).ptr != end ||
          at + 1 == v.size() || !(t >= 0) || !std::isfinite(t)) {
        error = "--screenshot takes FILE@SECONDS, not \"" + v + "\"";
        return false;
      }
      o.screenshots.push_back({v.substr(0, at), t});
    } else if (arg == "--quality") {
      if (!value(v)) return false;
      // Only checks the word; the option is kept as text.
      if (!render::parse_quality(v)) {
        error = "--quality takes low, medium or high, not \"" + v + "\"";
        return false;
      }
      o.quality = v;
    } else if (arg == "--dynamic-resolution") {
      if (!value(v)) return false;
      int ms = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), ms);
      if (ec != std::errc() || p != v.data() + v.size() || ms < 0 || ms > 1000) {
        error = "--dynamic-resolution takes a frame budget of 0 to 1000 whole milliseconds (0: off), not \"" + v + "\"";
        return false;
      }
      o.frame_budget_ms = ms;
    } else if (arg == "--size") {
      if (!value(v)) return false;
      const auto x = v.find('x');
      int w = 0, h = 0;
      const char* end = v.data() + v.size();
      // For "1280x720" x is 4: the first number must stop exactly at the x and the second at the
      // end of the text.
      const bool ok = x != std::string::npos && std::from_chars(v.data(), v.data() + x, w).ptr == v.data() + x &&
                      std::from_chars(v.data() + x + 1, end, h).ptr == end && x + 1 < v.size();
      // A side that is missing or too large for int leaves w or h at 0, which the lower limit
      // refuses. The area has its own limit: 8192x4096 fits on each side but has 33554432 pixels,
      // more than the 33177600 of 7680x4320.
      if (!ok || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || 1LL * w * h > kMaxPixels) {
        error = "--size takes WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxSide) + " on a side, at most " +
                std::to_string(kMaxPixels) + " pixels), not \"" + v + "\"";
        return false;
      }
      o.size = {w, h};
    } else if (arg == "--watch") {
      if (!value(v)) return false;
      WatchRequest w;
      if (!parse_watch(v, w)) {
        error = "--watch takes PATH or PATH@FRAMES (frames a whole number from 1), not \"" + v + "\"";
        return false;
      }
      o.watches.push_back(w);
    } else if (arg == "--ad") {
      if (!value(v)) return false;
      o.ad_settings.push_back(v);
    } else if (arg == "--set") {
      if (!value(v)) return false;
      // Splits at the first equals sign, so a value may contain more of them: "a=b=c" sets "a" to
      // "b=c". The value may be empty, the key may not. Whether the key exists is found out when
      // the game applies the settings, after the --config file, so --set wins over the file.
      const auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--set takes KEY=VALUE, not \"" + v + "\"";
        return false;
      }
      o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else {
      error = "unknown option \"" + arg + "\"";
      return false;
    }
  }
  return true;
}

// An empty result means go on; a number is the exit code to return at once. Errors are looked at
// before help, so "--help" together with an unknown option still ends with 2 and prints to stderr,
// while help alone goes to stdout with 0.
std::optional<int> read_command_line(int argc, char** argv, Options& out) {
  std::string error;
  if (!parse_options(argc, argv, out, error)) {
    std::fprintf(stderr, "craneyard: %s\n%s", error.c_str(), usage().c_str());
    return 2;
  }
  if (out.help) {
    std::printf("%s", usage().c_str());
    return 0;
  }
  return std::nullopt;
}

}  // namespace cy
