/*
 * Switches scenes at the end of a frame. Requests are only recorded when made; end_of_frame reads
 * the file into unstarted objects, then clears the world and places them. Because reading comes
 * first, a scene that fails to load leaves the current one in place. load_now takes the same two
 * steps at once and hands the error back to its caller.
 */
#include "platform/core/scene_manager.hpp"

#include <filesystem>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace fs = std::filesystem;

SceneManager::~SceneManager() = default;

std::string SceneManager::scene_file(std::string_view name) const {
  const std::string n(name);
  // Otherwise "menu" and "menu.json" both give scenes/menu.json under the asset folder.
  if (n.size() > 5 && n.ends_with(".json") && fs::exists(n)) return n;  // a file given as a path
  return (fs::path(asset_dir_) / "scenes" / (n.ends_with(".json") ? n : n + ".json")).string();
}

// A later request in the same frame replaces an earlier one.
void SceneManager::load(std::string_view name) { pending_ = std::string(name); }

void SceneManager::load(int build_index) {
  // With three scenes, 0 to 2 pass; -1 and 3 are logged and leave a pending request as it was.
  if (build_index < 0 || build_index >= static_cast<int>(build_order_.size())) {
    log::error("no scene at build index " + std::to_string(build_index));
    return;
  }
  load(build_order_[static_cast<size_t>(build_index)]);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::load_async(std::string_view name) {
  auto op = std::make_shared<AsyncSceneLoad>();
  op->name = std::string(name);
  async_.push_back(op);
  return op;
}

std::optional<std::string> SceneManager::prepare(const std::string& name,
                                                 std::vector<std::unique_ptr<GameObject>>& roots) {
  auto result = load_scene_file(world_, scene_file(name), asset_dir_);
  if (auto* error = std::get_if<LoadError>(&result)) return error->message();
  roots = std::move(std::get<LoadedRoots>(result));
  return std::nullopt;
}

void SceneManager::activate(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots) {
  world_.clear_scene();
  active_ = name;
  // Runs when the old scene is cleared and the new name is active, but before the new objects are
  // placed.
  if (on_loaded) on_loaded(name);
  world_.place_roots(std::move(roots));
}

void SceneManager::fail(const std::string& message) {
  // A handler takes over completely: without one, the error is logged and the program is asked to
  // quit with code 1.
  if (on_failed) {
    on_failed(message);
    return;
  }
  log::error(message);
  world_.request_quit(1);
}

std::optional<std::string> SceneManager::load_now(std::string_view name) {
  std::vector<std::unique_ptr<GameObject>> roots;
  if (auto error = prepare(std::string(name), roots)) return error;
  activate(std::string(name), std::move(roots));
  return std::nullopt;
}

void SceneManager::end_of_frame() {
  // Background loads: prepared in the frame after the request (progress 0.9), activated at the
  // end of the first frame in which activation is allowed.
  for (size_t i = 0; i < async_.size(); ++i) {
    // A copy of the pointer, as the operation is still used after its entry is erased.
    auto op = async_[i];
    if (op->progress_ == 0 && !op->failed) {
      if (auto error = prepare(op->name, op->prepared)) {
        op->failed = true;
        fail(*error);
        continue;
      }
      op->progress_ = 0.9f;
    } else if (op->progress_ >= 0.9f && op->allow_activation && !op->done_) {
      op->progress_ = 1.0f;
      op->done_ = true;
      async_.erase(async_.begin() + static_cast<long>(i));
      activate(op->name, std::move(op->prepared));
      return;  // the new scene starts next frame; other background loads were part of the old one
    }
  }
  if (pending_) {
    const std::string name = *pending_;
    // Cleared before loading, so a load requested from on_loaded or on_failed is kept for the next
    // call.
    pending_.reset();
    std::vector<std::unique_ptr<GameObject>> roots;
    if (auto error = prepare(name, roots)) fail(*error);
    else activate(name, std::move(roots));
  }
}

}  // namespace cy
