/*
 * Picks one of two aim points from the jack's carrying state and moves the matching follow cameras
 * to it.
 */
#include "machines/jack_view.hpp"

#include "machines/pallet_jack.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {

void JackView::on_late_frame() {
  const auto* jack = game_object().get_component<PalletJack>();
  if (!jack) return;
  // On a later take, placed stays true until the pallet is seated, so the view turns back only
  // then.
  GameObject* aim = jack->picked && !jack->placed ? behind.get() : ahead.get();
  for (FollowCamera* camera : world().live_components<FollowCamera>()) {
    // Cameras anchored to anything else are left alone.
    GameObject* anchor = camera->anchor.get();
    if (anchor == &game_object() || anchor == ahead.get() || anchor == behind.get()) camera->set_anchor(aim);
  }
}

CY_COMPONENT(JackView,
             "Aims the pallet jack's follow camera over the forks, or back towards the drop zone while it carries.") {
  r.convention("beside a PalletJack on the same object");
  r.field("ahead", &JackView::ahead);
  r.field("behind", &JackView::behind);
}

}  // namespace cy
