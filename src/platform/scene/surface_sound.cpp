/*
 * Plays a looping clip that follows an object's ground speed and the surface under it. Physics
 * steps measure the speed; frames turn speed and surface into a wanted clip, and the player
 * switches once that wish has lasted for the settle time. Clips are told apart by address, with
 * null standing for silence.
 */
#include "platform/scene/surface_sound.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/audio_player.hpp"

namespace cy {
namespace {
// Lives as long as the program, so clip_for can return a reference to it.
const AudioClip kNoClip;
}  // namespace

const AudioClip& SurfaceSound::clip_for(Surface surface) const {
  switch (surface) {
    case Surface::dirt:
    case Surface::gravel:
    case Surface::sand:
      return loose;
    case Surface::asphalt:
    case Surface::concrete:
      return hard;
    case Surface::grass:
      break;
  }
  return kNoClip;
}

// Without this the first step would measure the distance from the world's origin.
void SurfaceSound::on_start() { last_position_ = transform().position(); }

// Measured from step to step: a body moves only in physics steps, and those (50 a second) do not
// fall in every frame, so a frame's own movement is now and then nothing at full speed.
void SurfaceSound::on_step() {
  const float dt = world().time().delta;
  if (!(dt > 0)) return;
  const vec3 position = transform().position();
  const vec3 moved = position - last_position_;
  last_position_ = position;
  // Height is left out: 0.1 m across the ground in a 0.02 s step is 5 m/s, whatever the climb.
  speed_ = glm::length(vec2(moved.x, moved.z)) / dt;
}

void SurfaceSound::on_frame() {
  const float dt = world().time().delta;
  if (!(dt > 0)) return;
  const AudioClip* wanted = nullptr;
  if (speed_ >= minSpeed) {
    const AudioClip& clip = clip_for(surface_at(world(), transform().position()).strongest());
    if (!clip.empty()) wanted = &clip;
  }
  // A new wish restarts the count, so with a settle of 0.25 a patch crossed in 0.1 s changes
  // nothing.
  if (wanted != wanted_) {
    wanted_ = wanted;
    wanted_for_ = 0;
  }
  wanted_for_ += dt;
  if (wanted_ == playing_ || wanted_for_ < settle) return;
  // Silence is the starting state, so the player is first created when a clip is due.
  if (!player_) {
    player_ = &game_object().add_component<AudioPlayer>();
    player_->loop = true;
  }
  player_->stop();
  playing_ = wanted_;
  player_->volume = volume;
  if (playing_) player_->play_clip(*playing_);
}

void SurfaceSound::on_disable() {
  if (player_) player_->stop();
  // Forgotten so that the loop starts again after re-enabling; otherwise on_frame would take it as
  // still sounding and return early.
  playing_ = nullptr;
}

CY_COMPONENT(SurfaceSound,
             "The rolling sound of tyres, chosen by the terrain under the object: gravel crunch, asphalt hum, none on "
             "grass.") {
  r.field("loose", &SurfaceSound::loose);
  r.field("hard", &SurfaceSound::hard);
  r.field("volume", &SurfaceSound::volume);
  r.field("minSpeed", &SurfaceSound::minSpeed);
  r.field("settle", &SurfaceSound::settle);
}

}  // namespace cy
