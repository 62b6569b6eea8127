#pragma once
// The game's surface textures, each a picture made from seeded noise (recipes.cpp).
#include <functional>
#include <string>
#include <vector>

#include "platform/image/image.hpp"

namespace cy::tools {

struct Recipe {
  std::string file;  // under assets/textures
  std::function<image::Image()> make;
};

// Every texture the game uses, in a fixed order.
std::vector<Recipe> recipes();

}  // namespace cy::tools
