#pragma once
// A level tile (or a picker's Play button) that answers a tap while its button is locked: a short
// sideways shake and the locked sound, so that a player sees the tap arrived and was refused.
#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/scene/audio_player.hpp"
#include "platform/ui/pointer.hpp"

namespace cy {

class LockedTile : public Component, public PointerHandler {
 public:
  AudioClip clip;  // the locked sound

  // Shakes the tile and plays the sound (a click or Enter on a locked tile).
  void refuse();
  bool shaking() const { return shaking_; }

  void on_start() override;
  void on_pointer_click(const PointerEvent&) override;

 private:
  Ref<AudioPlayer> player_;
  vec3 rest_{0};
  bool shaking_ = false;
};

}  // namespace cy
