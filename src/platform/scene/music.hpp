#pragma once
// The music of a scene. When it starts, its loop cross-fades in over `fade` seconds while the loop
// before it fades out, and plays on across scene loads until a scene with another loop starts; a
// scene without Music keeps what plays, and the same loop again carries on where it is. It plays
// on the music channel, so the music volume setting scales it and not the effects.
#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"

namespace cy {

class Music : public Component {
 public:
  AudioClip track;  // empty: the music fades out
  float volume = 0.6f;
  float fade = 1.5f;  // seconds

  void on_start() override;
};

}  // namespace cy
