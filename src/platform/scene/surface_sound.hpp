#pragma once
// The sound of tyres on the ground: while the object rolls faster than `minSpeed`, the terrain's
// strongest surface under it chooses a looping clip (a gravel crunch on loose ground, a hum on
// asphalt and concrete, none on grass), and a change of ground changes the clip.
#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/scene/terrain.hpp"

namespace cy {

class AudioPlayer;

class SurfaceSound : public Component {
 public:
  AudioClip loose{"audio/gravel_roll.wav"};  // dirt, gravel, sand
  AudioClip hard{"audio/asphalt_roll.wav"};  // asphalt, concrete
  float volume = 0.5f;
  float minSpeed = 1.5f;  // m/s
  float settle = 0.25f;   // seconds a new ground (or a stop) must last before the sound follows

  // The clip for rolling over that surface (empty on grass).
  const AudioClip& clip_for(Surface surface) const;

  void on_start() override;
  void on_step() override;
  void on_frame() override;
  void on_disable() override;

 private:
  AudioPlayer* player_ = nullptr;
  const AudioClip* playing_ = nullptr;  // the loop now sounding, or none
  const AudioClip* wanted_ = nullptr;   // what the ground and speed ask for
  float wanted_for_ = 0;                // seconds they have asked for it
  vec3 last_position_{0};               // at the last physics step
  float speed_ = 0;                     // over the ground, m/s, in the last physics step
};

}  // namespace cy
