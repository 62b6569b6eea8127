#pragma once
// Live reload for designers (--watch-assets): the running scene is loaded again when its file or
// one of the prefabs it places changes on disk, and the main camera stays where it was. A file
// with a problem is checked before anything is replaced: the problems go to the log and to
// `show`, and the last good scene keeps running.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/core/math.hpp"
#include "platform/core/world.hpp"

namespace cy {

// The files a scene is read from: the scene file and every prefab it places, nested ones too
// (files that cannot be read are left out: the load names them).
std::vector<std::string> scene_files(const std::string& scene_file, const std::string& asset_dir);

class SceneReload : public System {
 public:
  // `show` receives the text to put on the screen: the problems, or "" once a reload worked.
  // The files are looked at every `every_frames` frames.
  SceneReload(std::function<void(const std::string&)> show, int every_frames = 30);

  void begin_frame(World& world) override;
  void scene_replaced(World& world) override;

 private:
  using Stamps = std::map<std::string, std::filesystem::file_time_type>;
  Stamps stamp(const World& world);
  void reload(World& world);

  std::function<void(const std::string&)> show_;
  int every_frames_;
  int frames_ = 0;
  std::string scene_;  // the scene the stamps are of
  Stamps stamps_;
  bool reloading_ = false;
  struct Pose {
    vec3 position;
    quat rotation;
  };
  std::optional<Pose> camera_;  // to put the new main camera at, once the scene is replaced
};

}  // namespace cy
