#pragma once
// The trace: one JSON object a line with the game time `t`, the `frame` and the `event` name,
// plus the event's own fields. Written only when a trace file is open (--trace).
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace cy::trace {

// Every event the trace can hold, in the order of the table in docs/architecture.md (a test
// compares them).
inline constexpr std::string_view kEvents[] = {
    "log",        "error",    "scene",     "outcome",  "panel", "progress", "facade", "instruction", "flash",
    "handover",   "briefing", "credits",   "tutorial", "sound", "music",    "rest",   "pick",        "open_url",
    "ad_overlay", "promo",    "analytics", "store",    "watch", "call",     "end",
};

// An event's name, checked against kEvents while compiling: a name that is not listed does not build.
class EventName {
 public:
  consteval EventName(const char* name) : name_(name) {  // NOLINT: written as a plain string literal
    if (!listed(name_)) throw "not a trace event: list it in trace::kEvents and in the docs";
  }
  constexpr std::string_view view() const { return name_; }

 private:
  static consteval bool listed(std::string_view name) {
    for (std::string_view e : kEvents)
      if (e == name) return true;
    return false;
  }
  std::string_view name_;
};

bool open(const std::string& path);
void close();
bool enabled();
// `fields` is a JSON object (or null for none).
void event(EventName name, const nlohmann::json& fields);

// Hands every event to `listener` as well (whether or not a file is open); an empty one stops.
// Development tools that watch a run (the bot player) use it.
using Listener = std::function<void(std::string_view name, const nlohmann::json& fields)>;
void set_listener(Listener listener);

}  // namespace cy::trace
