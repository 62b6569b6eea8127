#pragma once
// The trace: one JSON object a line with the game time `t`, the `frame` and the `event` name,
// plus the event's own fields. Written only when a trace file is open (--trace).
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace cy::trace {

bool open(const std::string& path);
void close();
bool enabled();
// `fields` is a JSON object (or null for none).
void event(std::string_view name, const nlohmann::json& fields);

// Hands every event to `listener` as well (whether or not a file is open); an empty one stops.
// Development tools that watch a run (the bot player) use it.
using Listener = std::function<void(std::string_view name, const nlohmann::json& fields)>;
void set_listener(Listener listener);

}  // namespace cy::trace
