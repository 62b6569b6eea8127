#pragma once
// The software mixer: a set of voices, each playing one clip at its own volume, summed into
// the output buffer and limited to [-1, 1]. It knows no device; a backend calls mix() from
// its audio callback (under the device lock) and tests call it on a plain buffer.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/clip.hpp"

namespace cy::audio {

using VoiceId = std::uint32_t;

class Mixer {
 public:
  // Throws std::invalid_argument unless the rate is positive and there are 1 or 2 channels.
  explicit Mixer(MixFormat format);

  // A new silent voice; ids are never reused.
  VoiceId add_voice();
  void remove_voice(VoiceId voice);

  // Starts `clip` from its first frame on `voice`, replacing whatever it played; the voice keeps
  // its fade gain (see fade). `volume` is clamped to [0, 1]. Throws std::invalid_argument for a clip in another format
  // or without frames.
  void play(VoiceId voice, std::shared_ptr<const Clip> clip, float volume, bool loop);
  void stop(VoiceId voice);
  void set_volume(VoiceId voice, float volume);
  float volume(VoiceId voice) const;

  // A gain on top of the volume that glides in a straight line to `to` (clamped to [0, 1]) over
  // `seconds` of mixed sound (at once for 0), and then stops the voice if `then_stop`. A new
  // voice's gain is 1. Fades run with the sound, not the game's frames, so a scene load that
  // holds the frame loop does not hold a cross-fade.
  void fade(VoiceId voice, float to, double seconds, bool then_stop);
  float fade_gain(VoiceId voice) const;

  // True from play() until stop() or, without loop, until the clip's last frame was mixed.
  bool playing(VoiceId voice) const;

  // The listener pause: while paused every voice keeps its place and the output is silent.
  void set_paused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // Overwrites `out` (interleaved frames in the mixer's format) with the next stretch of sound.
  void mix(std::span<float> out);

  const MixFormat& format() const { return format_; }
  std::size_t voice_count() const { return voices_.size(); }

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const Clip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    std::size_t frame = 0;  // next frame of the clip to mix
    float gain = 1.0f;      // the fade's gain now, its goal, its change per frame and frames to go
    float gain_to = 1.0f;
    float gain_step = 0.0f;
    std::size_t fade_frames = 0;
    bool stop_after_fade = false;
  };

  Voice& voice(VoiceId id);
  const Voice& voice(VoiceId id) const;
  void add_voice_to(std::span<float> out, Voice& v) const;
  static void finish_fade(Voice& v);

  MixFormat format_;
  std::vector<Voice> voices_;
  VoiceId next_id_ = 1;
  bool paused_ = false;
};

}  // namespace cy::audio
