#include "platform/input/axes.hpp"

#include <algorithm>
#include <map>

namespace cy::axes {
namespace {
std::map<std::string, float, std::less<>>& values() {
  static std::map<std::string, float, std::less<>> v;
  return v;
}
}  // namespace

float get(std::string_view name) {
  auto it = values().find(name);
  return it == values().end() ? 0.0f : it->second;
}

void set(std::string_view name, float value) { values()[std::string(name)] = std::clamp(value, -1.0f, 1.0f); }
void clear() { values().clear(); }

}  // namespace cy::axes
