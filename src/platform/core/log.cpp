#include "platform/core/log.hpp"

#include <cstdio>

namespace cy::log {
namespace {
Sink g_sink;
bool g_quiet = false;

void write(Level level, std::string_view message) {
  if (!g_quiet) {
    std::fprintf(stderr, "%s%.*s\n", level == Level::error ? "error: " : "", static_cast<int>(message.size()),
                 message.data());
  }
  if (g_sink) g_sink(level, message);
}
}  // namespace

void info(std::string_view message) { write(Level::info, message); }
void error(std::string_view message) { write(Level::error, message); }
void set_sink(Sink sink) { g_sink = std::move(sink); }
void set_quiet(bool quiet) { g_quiet = quiet; }

}  // namespace cy::log
