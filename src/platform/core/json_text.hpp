#pragma once
// Parses a whole JSON document read from a file. Every fault becomes an error text naming the line
// and column, never an exception: a number too large for a double, bad syntax, and nesting deeper
// than the readers of these documents (which walk them recursively) can take.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace cy {

// Deeper than any scene, prefab or settings file needs, far below what a thread's stack holds.
inline constexpr int kMaxJsonDepth = 100;

// The document, or nothing with `error` set to "line L, column C: problem".
std::optional<nlohmann::json> parse_json_text(std::string_view text, std::string& error);

}  // namespace cy
