// libFuzzer target for loaded scenes at play: any bytes as a scene file (or, when that does not load, as
// a prefab a scene instances) loaded as the game loads its scenes, then a few frames run with physics
// and the input devices, as the first frames of a game would.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/services/ads_runtime.hpp"
#include "platform/storage/settings_store.hpp"
#include "scratch_assets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cy::log::set_quiet(true);
  const cy::fuzz::ScratchAssets& assets = cy::fuzz::ScratchAssets::instance();
  static cy::ads::AdsRuntime& ads = cy::ads::AdsRuntime::configure({assets.dir(), {}, std::nullopt, std::nullopt});
  assets.write_input(std::string_view(reinterpret_cast<const char*>(data), size));
  cy::SettingsStore::instance().delete_all();  // every input starts from a new player's progress

  cy::World world;
  world.add_system(ads);
  cy::PhysicsSystem physics(world);
  cy::InputSystem input;
  world.add_system(input);
  world.scenes().set_asset_dir(assets.dir());
  for (const char* scene : {assets.input_scene, assets.instance_scene}) {
    if (world.scenes().load_now(scene)) continue;
    for (int frame = 0; frame < 20 && !world.quit_requested(); ++frame) world.frame(1.0f / 60.0f);
    break;
  }
  world.remove_system(ads);
  return 0;
}
