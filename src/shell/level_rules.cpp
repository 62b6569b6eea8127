#include "shell/level_rules.hpp"

#include "shell/preferences.hpp"

namespace cy {

int current_level() { return Preferences::Instance().Level(); }

}  // namespace cy
