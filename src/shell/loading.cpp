/*
 * Starts the background load and then fills the bar by polling it. Each pass of _Loading reads the
 * progress and tweens the bar there; the end of that tween either books the next pass or, once the
 * load has reached its holding point, lets the new scene activate.
 */
#include "shell/loading.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "shell/facade_calls.hpp"
#include "shell/level_selection.hpp"

namespace cy {
namespace {
constexpr float kCarEndX = 1268;
constexpr float kCarSeconds = 12;
constexpr float kLoaded = 0.9f;  // a held background load stops here
}  // namespace

void Loading::on_start() {
  world().time().scale = 1;
  tween::move_local_axis(*car, 0, kCarEndX, kCarSeconds);
  async = world().scenes().load_async("GamePlay");
  _Loading();
  if (TovikSdk* sdk = facade()) sdk->ShowNative();
}

void Loading::on_destroy() { LevelSelection::stopDialog(); }

Tween& Loading::fill_to(float amount, float seconds) {
  Ref<Image> fill = fillImage;
  return tween::value(
      *fillImage, [fill] { return fill->fillAmount; }, [fill](float v) { fill->fillAmount = v; }, amount, seconds);
}

void Loading::_Loading() {
  // _Loading is also registered as an operation, so it can be called before on_start has set the
  // load.
  if (!async) {
    log::error(game_object().path() + ": Loading._Loading runs only after the loading screen has started its load");
    return;
  }
  const float p = async->progress();
  Ref<Loading> self = this;
  if (p >= kLoaded) {
    // The callback shares ownership of the load, so it can still release the scene if this
    // component is gone by then.
    std::shared_ptr<AsyncSceneLoad> load = async;
    fill_to(1, 4).on_complete([load] {
      load->allow_activation = true;
      if (TovikSdk* sdk = facade()) sdk->HideNative();
    });
  } else {
    fill_to(p, 1).on_complete([self] {
      if (self) self->invoke_later("_Loading", 0.5f);
    });
  }
}

CY_COMPONENT(Loading, "The loading screen: loads \"GamePlay\" in the background and fills a bar.") {
  r.field("fillImage", &Loading::fillImage);
  r.field("car", &Loading::car);
  r.op("_Loading", &Loading::_Loading);
}

}  // namespace cy
