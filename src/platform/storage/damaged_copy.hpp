#pragma once
// Keeps a damaged store file for inspection: moves it (and the journal beside it, if any) to the
// first free "<file>.damaged-N", N = 1, 2, ...; an earlier copy is never replaced.
#include <optional>
#include <string>

namespace cy::storage {

// The copy's name, or nothing with the system's error number in `error` (the file stays put).
std::optional<std::string> move_aside(const std::string& file, int& error);

}  // namespace cy::storage
