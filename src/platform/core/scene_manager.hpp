#pragma once
// Scenes: loaded by name (a scene of the build order, or a file under assets/scenes/), by build
// index, or in the background with held activation. Every load replaces the whole scene at the
// end of a frame; objects kept across loads move along.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cy {

class World;
class GameObject;

// A background load: its progress stops at 0.9 until activation is allowed.
class AsyncSceneLoad {
 public:
  float progress() const { return progress_; }
  bool done() const { return done_; }
  bool allow_activation = false;

 private:
  friend class SceneManager;
  std::string name;
  std::vector<std::unique_ptr<GameObject>> prepared;
  bool failed = false;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}
  ~SceneManager();

  void set_asset_dir(std::string dir) { asset_dir_ = std::move(dir); }
  const std::string& asset_dir() const { return asset_dir_; }
  void set_build_order(std::vector<std::string> names) { build_order_ = std::move(names); }
  const std::vector<std::string>& build_order() const { return build_order_; }

  // Requests a load at the end of this frame.
  void load(std::string_view name);
  void load(int build_index);
  std::shared_ptr<AsyncSceneLoad> load_async(std::string_view name);
  // Replaces the scene right away; returns the error message, if any (start-up and tests).
  std::optional<std::string> load_now(std::string_view name);

  const std::string& active_scene() const { return active_; }
  // The file a scene name stands for: "GamePlay" -> <assets>/scenes/GamePlay.json.
  std::string scene_file(std::string_view name) const;

  // Told of every scene that becomes active (the trace).
  std::function<void(const std::string&)> on_loaded;
  // Told when a scene cannot be loaded; the default logs the error and ends the run with code 1.
  std::function<void(const std::string&)> on_failed;

  void end_of_frame();  // the world calls it

 private:
  std::optional<std::string> prepare(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots);
  void activate(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots);
  void fail(const std::string& message);

  World& world_;
  std::string asset_dir_ = CY_ASSET_DIR;
  std::vector<std::string> build_order_;
  std::string active_;
  std::optional<std::string> pending_;
  std::vector<std::shared_ptr<AsyncSceneLoad>> async_;
};

}  // namespace cy
