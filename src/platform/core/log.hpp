#pragma once
// The debug log: plain lines at info, warning or error level. Every line goes to the sink (the
// trace) and to the log file when one is open; lines at or above the console level also go to
// stderr (all of them unless the program says otherwise).
#include <functional>
#include <string>
#include <string_view>

namespace cy::log {

enum class Level { info, warning, error };

void info(std::string_view message);
// Something the person at the terminal should know, that is not a fault (no sound device).
void warning(std::string_view message);
void error(std::string_view message);

// Where log lines go besides stderr (the trace). One sink; setting a new one replaces it.
using Sink = std::function<void(Level, std::string_view)>;
void set_sink(Sink sink);
// Silences stderr (tests that expect many lines); the sink and the file still receive them.
void set_quiet(bool quiet);
// The lowest level that reaches stderr; info (everything) until set.
void set_console_level(Level lowest);
// Writes every line to this file from now on, replacing what it held; false when it cannot be
// written (the log then goes on without it). An empty path closes the file.
bool open_file(const std::string& path);

}  // namespace cy::log
