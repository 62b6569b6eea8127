/*
 * Sums the playing voices into a buffer the caller provides. Control calls change a voice's state,
 * and mix() later moves that state on, frame by frame, through add_voice_to. Clip position and
 * fade progress therefore advance with mixed sound and stand still while the mixer is paused or
 * the voice is stopped. The class takes no lock, so callers on different threads must serialise
 * their calls.
 */
#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace cy::audio {
namespace {

float clamp_volume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

Mixer::Mixer(MixFormat format) : format_(format) {
  if (format.rate <= 0 || format.channels < 1 || format.channels > 2) {
    throw std::invalid_argument("audio: mixer format needs a positive rate and 1 or 2 channels");
  }
}

VoiceId Mixer::add_voice() {
  voices_.push_back(Voice{next_id_});
  return next_id_++;
}

// An unknown id is ignored here, while the calls that go through voice() throw for it.
void Mixer::remove_voice(VoiceId id) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                voices_.end());
}

// Reuses the const lookup; casting const away is valid because this overload runs on a non-const
// mixer.
Mixer::Voice& Mixer::voice(VoiceId id) { return const_cast<Voice&>(std::as_const(*this).voice(id)); }

// The reference points into voices_, so adding or removing a voice can invalidate it.
const Mixer::Voice& Mixer::voice(VoiceId id) const {
  auto found = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  if (found == voices_.end()) throw std::invalid_argument("audio: no voice " + std::to_string(id));
  return *found;
}

void Mixer::play(VoiceId id, std::shared_ptr<const Clip> clip, float volume, bool loop) {
  if (!clip) throw std::invalid_argument("audio: voice " + std::to_string(id) + " given no clip");
  if (clip->format.rate != format_.rate || clip->format.channels != format_.channels) {
    throw std::invalid_argument("audio: clip " + clip->name + " is not in the mixer's format");
  }
  // An empty clip would never advance, and a looping one would hold the mixer forever.
  if (clip->frames() == 0) {
    throw std::invalid_argument("audio: clip " + clip->name + " has no frames");
  }
  // Looked up after the clip checks and before any change, so a throwing play() leaves the voice
  // as it was. A fade under way is not reset: it carries on into the new clip, and its then_stop
  // will stop that clip.
  Voice& v = voice(id);
  v.clip = std::move(clip);
  v.volume = clamp_volume(volume);
  v.loop = loop;
  v.playing = true;
  v.frame = 0;
}

void Mixer::stop(VoiceId id) { voice(id).playing = false; }

void Mixer::set_volume(VoiceId id, float volume) { voice(id).volume = clamp_volume(volume); }
float Mixer::volume(VoiceId id) const { return voice(id).volume; }

bool Mixer::playing(VoiceId id) const { return voice(id).playing; }

void Mixer::fade(VoiceId id, float to, double seconds, bool then_stop) {
  Voice& v = voice(id);
  v.gain_to = clamp_volume(to);
  v.stop_after_fade = then_stop;
  // Half a second at 48000 frames per second is 24000 frames, so going from gain 1 to 0 steps by
  // -1/24000. Negative times count as 0, and a time that rounds to no frames finishes at once,
  // which also avoids dividing by zero below.
  v.fade_frames = static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * format_.rate));
  if (v.fade_frames == 0) return finish_fade(v);
  v.gain_step = (v.gain_to - v.gain) / static_cast<float>(v.fade_frames);
}

float Mixer::fade_gain(VoiceId id) const { return voice(id).gain; }

void Mixer::finish_fade(Voice& v) {
  // Set exactly, because the summed float steps may land slightly off the goal.
  v.gain = v.gain_to;
  v.gain_step = 0.0f;
  v.fade_frames = 0;
  if (v.stop_after_fade) v.playing = false;
  v.stop_after_fade = false;
}

void Mixer::mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (paused_) return;
  for (Voice& v : voices_) {
    if (v.playing) add_voice_to(out, v);
  }
  // Limited after all voices are summed: two samples of 0.7 give 1.4 and come out as 1.
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

// Adds the voice's next frames to `out`, wrapping a looping clip, ending a one-shot and gliding
// the gain of a fade frame by frame (a run never crosses the end of a fade).
void Mixer::add_voice_to(std::span<float> out, Voice& v) const {
  const auto channels = static_cast<std::size_t>(format_.channels);
  const std::size_t clip_frames = v.clip->frames();
  const float* samples = v.clip->samples.data();
  std::size_t out_frame = 0;
  const std::size_t out_frames = out.size() / channels;
  while (out_frame < out_frames) {
    // A run ends at the nearest of buffer end, clip end and fade end. With 512 frames wanted and a
    // looping 1000-frame clip at frame 800, the first run is 200, the second 312, and the clip is
    // left at frame 312.
    std::size_t run = std::min(out_frames - out_frame, clip_frames - v.frame);
    if (v.fade_frames > 0) run = std::min(run, v.fade_frames);
    const float* from = samples + v.frame * channels;
    float* to = out.data() + out_frame * channels;
    if (v.fade_frames == 0) {
      const float level = v.volume * v.gain;
      for (std::size_t i = 0; i < run * channels; ++i) to[i] += level * from[i];
    } else {
      // The gain moves once per frame, so both channels of a frame get the same level.
      for (std::size_t f = 0; f < run; ++f, v.gain += v.gain_step) {
        for (std::size_t c = 0; c < channels; ++c) to[f * channels + c] += v.volume * v.gain * from[f * channels + c];
      }
    }
    out_frame += run;
    v.frame += run;
    if (v.fade_frames > 0) {
      v.fade_frames -= run;
      if (v.fade_frames == 0) finish_fade(v);
      // A finished fade-out ends the voice inside the buffer; the rest of `out` keeps what the
      // other voices add.
      if (!v.playing) return;
    }
    if (v.frame == clip_frames) {
      // Rewinding here keeps a playing voice's frame below clip_frames, so each run is at least
      // one frame and the loop ends.
      v.frame = 0;
      if (!v.loop) {
        v.playing = false;
        return;
      }
    }
  }
}

}  // namespace cy::audio
