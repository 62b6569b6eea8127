#pragma once
// The debug log: plain lines at info or error level, to stderr and, when a sink is set, to the trace.
#include <functional>
#include <string>
#include <string_view>

namespace cy::log {

enum class Level { info, error };

void info(std::string_view message);
void error(std::string_view message);

// Where log lines go besides stderr (the trace). One sink; setting a new one replaces it.
using Sink = std::function<void(Level, std::string_view)>;
void set_sink(Sink sink);
// Silences stderr (tests that expect many lines); the sink still receives them.
void set_quiet(bool quiet);

}  // namespace cy::log
