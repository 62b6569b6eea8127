// Builds the game's surface textures from seeded noise and writes them as PNG files:
//   make_textures [output folder]      (default: the game's assets/textures)
// The output is committed; rerun this after changing a recipe. The same build always writes the
// same pixels, and every texture tiles without a seam.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/image/image_codec.hpp"
#include "recipes.hpp"

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : CY_ASSET_DIR "/textures";
  try {
    std::filesystem::create_directories(folder);
    for (const cy::tools::Recipe& recipe : cy::tools::recipes()) {
      const std::string path = (folder / recipe.file).string();
      cy::image::write_png(path, recipe.make());
      std::printf("wrote %s\n", path.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_textures: %s\n", e.what());
    return 1;
  }
  return 0;
}
