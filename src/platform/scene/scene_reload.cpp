/*
 * Watches the active scene's files by their modification times and reloads the scene when they
 * differ. Every few frames begin_frame stamps the files and compares them with the stored stamps;
 * a difference leads to reload, which checks the scene file before loading. The main camera's pose
 * outlives the change in camera_: reload saves it, scene_replaced marks the new scene as in place,
 * and the next begin_frame applies it.
 */
#include "platform/scene/scene_reload.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/game_object.hpp"
#include "platform/core/json_text.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/text_file.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {
namespace fs = std::filesystem;
namespace {

// Searches at every depth, also inside an object that names a prefab itself. Repeated names are
// kept; scene_files drops them.
void collect_prefabs(const nlohmann::json& v, std::vector<std::string>& names) {
  if (v.is_object()) {
    if (auto it = v.find("prefab"); it != v.end() && it->is_string()) names.push_back(it->get<std::string>());
    for (auto& [key, value] : v.items()) collect_prefabs(value, names);
  } else if (v.is_array()) {
    for (auto& x : v) collect_prefabs(x, names);
  }
}

// The problems of a check as one text: the first few, and how many more.
std::string describe(const std::vector<LoadError>& problems) {
  // Six problems, for example, show four messages and then "... and 2 more in the log".
  constexpr size_t kShown = 4;
  std::string text = "scene not reloaded (" + std::to_string(problems.size()) + " problem" +
                     (problems.size() == 1 ? "" : "s") + "; the last good scene runs on):";
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) text += "\n" + problems[i].message();
  if (problems.size() > kShown) text += "\n... and " + std::to_string(problems.size() - kShown) + " more in the log";
  return text;
}

}  // namespace

std::vector<std::string> scene_files(const std::string& scene_file, const std::string& asset_dir) {
  std::vector<std::string> files{scene_file};
  std::set<std::string> seen{scene_file};
  // The list grows while it is walked, which is how nested prefabs are found: a scene placing A,
  // which places B, yields all three. It goes by index because push_back may move the elements.
  for (size_t i = 0; i < files.size(); ++i) {
    const std::optional<std::string> text = read_text_file(files[i]);
    std::string error;
    const std::optional<nlohmann::json> doc = text ? parse_json_text(*text, error) : std::nullopt;
    // A file that cannot be read or parsed stays in the list, so it is still watched; only the
    // prefabs it names are not followed.
    if (!doc) continue;
    std::vector<std::string> names;
    collect_prefabs(*doc, names);
    for (const std::string& name : names) {
      // The set admits each path once, which also ends the walk when prefabs place one another in
      // a circle.
      const std::string file = (fs::path(asset_dir) / "prefabs" / (name + ".json")).string();
      if (seen.insert(file).second) files.push_back(file);
    }
  }
  return files;
}

// At least 1, because begin_frame takes a remainder by this number.
SceneReload::SceneReload(std::function<void(const std::string&)> show, int every_frames)
    : show_(std::move(show)), every_frames_(std::max(every_frames, 1)) {}

SceneReload::Stamps SceneReload::stamp(const World& world) {
  Stamps stamps;
  // The cast only serves to reach scenes() from a const world; the result is held as const again.
  const SceneManager& scenes = const_cast<World&>(world).scenes();
  for (const std::string& file : scene_files(scenes.scene_file(scenes.active_scene()), scenes.asset_dir())) {
    std::error_code ec;
    stamps[file] = fs::last_write_time(file, ec);  // a file gone stamps as the epoch: a change too
  }
  return stamps;
}

void SceneReload::begin_frame(World& world) {
  // While reloading_ is set the old scene may still be there, so the pose waits for
  // scene_replaced.
  if (camera_ && !reloading_) {
    if (Camera* camera = main_camera::find(world)) {
      camera->game_object().transform().set_position(camera_->position);
      camera->game_object().transform().set_rotation(camera_->rotation);
    }
    // Dropped even when the new scene has no main camera, so it cannot move one that turns up
    // later.
    camera_.reset();
  }
  if (++frames_ % every_frames_ != 0) return;
  const std::string& active = world.scenes().active_scene();
  Stamps now = stamp(world);
  if (active != scene_) {  // a scene of its own: its files as they are now are the start
    scene_ = active;
    stamps_ = std::move(now);
    return;
  }
  // The map compares file names as well as times, so a changed set of prefabs also counts.
  if (now == stamps_) return;
  // Stored before the reload, so a broken file is reported once for each change and not at every
  // look.
  stamps_ = std::move(now);
  reload(world);
}

void SceneReload::reload(World& world) {
  SceneManager& scenes = world.scenes();
  const std::string file = scenes.scene_file(scenes.active_scene());
  const std::vector<LoadError> problems = check_scene_file(file, scenes.asset_dir());
  if (!problems.empty()) {
    for (const LoadError& e : problems) log::error("live reload: " + e.message());
    show_(describe(problems));
    return;
  }
  // Taken only after the check has passed, so a refused reload leaves the camera alone.
  if (Camera* camera = main_camera::find(world))
    camera_ = Pose{camera->game_object().transform().position(), camera->game_object().transform().rotation()};
  log::info("live reload: " + file);
  show_("");
  // Set before load, so that scene_replaced clears it even if it is called from within load.
  reloading_ = true;
  scenes.load(scenes.active_scene());
}

void SceneReload::scene_replaced(World&) { reloading_ = false; }

}  // namespace cy
