#pragma once
// A private copy of the game's assets in a temporary folder, made once per process. A fuzz input is
// written into it as a scene file and as a prefab file, so that the loaders read it the way they read
// the game's own files, with the game's prefabs and media beside it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace cy::fuzz {

class ScratchAssets {
 public:
  // Scene names (files under scenes/): the input itself, and one object that instances it as a prefab.
  static constexpr const char* input_scene = "fuzz-input";
  static constexpr const char* instance_scene = "fuzz-instance";

  static ScratchAssets& instance() {
    static ScratchAssets assets;
    return assets;
  }

  const std::string& dir() const { return dir_; }
  std::string scene_file(const char* scene) const { return dir_ + "/scenes/" + scene + ".json"; }

  void write_input(std::string_view bytes) const {
    write(dir_ + "/scenes/" + input_scene + ".json", bytes);
    write(dir_ + "/prefabs/" + input_scene + ".json", bytes);
  }

 private:
  ScratchAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "craneyard-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    std::filesystem::copy(CY_ASSET_DIR, dir_, std::filesystem::copy_options::recursive);
    write(scene_file(instance_scene), std::string("{\"objects\": [{\"prefab\": \"") + input_scene + "\"}]}");
  }
  ~ScratchAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  static void write(const std::string& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
  }

  std::string dir_;
};

}  // namespace cy::fuzz
