/*
 * Holds one process-wide table of axes by name, created as they are first written. Each axis keeps
 * a lasting value beside the values its sources hold, and reading prefers the held ones.
 */
#include "platform/input/axes.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace cy::axes {
namespace {
struct Axis {
  float stored = 0;
  std::map<Source, float> held;
};
std::map<std::string, Axis, std::less<>>& axes() {
  static std::map<std::string, Axis, std::less<>> a;
  return a;
}
float clamped(float v) { return std::clamp(v, -1.0f, 1.0f); }
}  // namespace

float get(std::string_view name) {
  auto it = axes().find(name);
  if (it == axes().end()) return 0.0f;
  // Compares by size, not sign: -0.9 beats 0.5. If the held values are all 0, the stored value is
  // read.
  float strongest = 0;
  for (auto& [source, v] : it->second.held)
    if (std::abs(v) > std::abs(strongest)) strongest = v;
  return strongest != 0 ? strongest : it->second.stored;
}

void set(std::string_view name, float value) {
  auto it = axes().find(name);
  if (it == axes().end()) it = axes().emplace(std::string(name), Axis{}).first;
  it->second.stored = clamped(value);
}

void clear() { axes().clear(); }

void hold(Source source, std::string_view name, float value) {
  auto it = axes().find(name);
  if (it == axes().end()) it = axes().emplace(std::string(name), Axis{}).first;
  it->second.held[source] = clamped(value);
}

void let_go(Source source, std::string_view name) {
  auto it = axes().find(name);
  if (it == axes().end() || !it->second.held.erase(source)) return;
  // Also discards an earlier set(): after 0.4 stored and 1 held, release reads 0. A source that
  // held nothing changes nothing.
  it->second.stored = 0;
}

void let_go_all(Source source) {
  for (auto& [name, axis] : axes())
    if (axis.held.erase(source)) axis.stored = 0;
}

}  // namespace cy::axes
