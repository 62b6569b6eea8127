/*
 * Passes each message through one function, `write`, which offers it to stderr, the log file and
 * the sink in that order. The destinations are process-wide settings, changed by the setters
 * below.
 */
#include "platform/core/log.hpp"

#include <cstdio>

namespace cy::log {
namespace {
Sink g_sink;
bool g_quiet = false;
Level g_console = Level::info;
std::FILE* g_file = nullptr;

const char* prefix(Level level) { return level == Level::error ? "error: " : ""; }

void write(Level level, std::string_view message) {
  // A string_view need not end in a null character, so "%.*s" is given the length, which it takes
  // as an int.
  const int size = static_cast<int>(message.size());
  if (!g_quiet && level >= g_console) std::fprintf(stderr, "%s%.*s\n", prefix(level), size, message.data());
  if (g_file) {
    std::fprintf(g_file, "%s%.*s\n", prefix(level), size, message.data());
    std::fflush(g_file);  // a crash or a kill keeps every line written so far
  }
  if (g_sink) g_sink(level, message);
}
}  // namespace

void info(std::string_view message) { write(Level::info, message); }
void warning(std::string_view message) { write(Level::warning, message); }
void error(std::string_view message) { write(Level::error, message); }
void set_sink(Sink sink) { g_sink = std::move(sink); }
void set_quiet(bool quiet) { g_quiet = quiet; }
void set_console_level(Level lowest) { g_console = lowest; }

bool open_file(const std::string& path) {
  // The old file is closed before the new one is tried, so a failed open leaves no log file at
  // all.
  if (g_file) std::fclose(g_file);
  g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  return path.empty() || g_file;
}

}  // namespace cy::log
