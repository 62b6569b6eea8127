#pragma once
// The loading screen: a car drives across while "GamePlay" loads in the background; the bar
// creeps up in 1.5 s steps and always ends with a 4 s fill before the game-play scene shows. The
// activity indicator of the level selection stays up until the game-play scene replaces this one.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/tween.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class Loading : public Component {
 public:
  Ref<Image> fillImage;
  Ref<GameObject> car;
  std::shared_ptr<AsyncSceneLoad> async;  // the background load of "GamePlay"

  // One polling step; it runs again by a delayed call until the load reaches 0.9.
  void _Loading();

  void on_start() override;
  void on_destroy() override;

 private:
  Tween& fill_to(float amount, float seconds);
};

}  // namespace cy
