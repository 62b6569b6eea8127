#pragma once
// Shows a new instruction on the level's briefing panel.
#include <string>

#include "platform/core/world.hpp"

namespace cy {

void show_instruction(World& world, const std::string& text);

}  // namespace cy
