#pragma once
// Plays a fixture yard headless: the yard scene with physics, its input script on the
// deterministic clock and the stored level, for a number of game seconds. Returns the trace lines.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cy::testing {

struct YardTrace {
  std::string error;  // a load or script error, else empty
  std::vector<nlohmann::json> lines;

  // The lines of one event kind.
  std::vector<nlohmann::json> of(const std::string& kind) const;
  // Each line as text without the frame number, for comparing two runs.
  std::vector<std::string> text() const;
};

YardTrace play_yard(const std::string& yard, int level, const std::string& script, double seconds);

}  // namespace cy::testing
