// libFuzzer target for the scene and prefab loader: any bytes as a scene file, and as a prefab file
// that a scene instances, loaded (not started) with the game's own prefabs beside them.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/world.hpp"
#include "scratch_assets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cy::log::set_quiet(true);
  const cy::fuzz::ScratchAssets& assets = cy::fuzz::ScratchAssets::instance();
  assets.write_input(std::string_view(reinterpret_cast<const char*>(data), size));
  cy::World world;
  for (const char* scene : {assets.input_scene, assets.instance_scene}) {
    auto result = cy::load_scene_file(world, assets.scene_file(scene), assets.dir());
    if (auto* error = std::get_if<cy::LoadError>(&result)) (void)error->message();
  }
  return 0;
}
