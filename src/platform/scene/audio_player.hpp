#pragma once
// An audio player on a scene object: plays its clip (or one it is given) through the audio
// output. Without a sound device the output records the play requests instead.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"

namespace cy {

// Which of the player's volume sliders a sound follows besides the master volume.
enum class SoundChannel { effects, music };

// The player's volumes, each 0..1: a sound plays at its own volume times the master volume times
// its channel's volume.
struct Volumes {
  float master = 1, music = 1, effects = 1;
  float of(SoundChannel channel) const { return master * (channel == SoundChannel::music ? music : effects); }
  bool operator==(const Volumes&) const = default;
};

// Where play requests go. The presentation layer installs the mixer; the default one records.
class SoundSink {
 public:
  virtual ~SoundSink() = default;
  virtual void play(const std::string& clip, float volume, bool loop, ObjectId voice, SoundChannel channel) = 0;
  virtual void stop(ObjectId voice) = 0;
  virtual void set_paused(bool paused) = 0;
  // Sounds already playing follow at once.
  virtual void set_volumes(const Volumes& volumes) = 0;
  // The one music loop, on the music channel: `clip` fades in over `fade` seconds while the loop
  // before it fades out; the same clip again only takes the new volume; an empty clip fades out.
  virtual void play_music(const std::string& clip, float volume, double fade) = 0;
};

struct PlayRequest {
  std::string clip;
  float volume;
  bool loop;
  double time;
};

namespace audio {
void set_output(SoundSink* output);  // nullptr: record only
void set_listener_paused(bool paused);
bool listener_paused();
void set_volumes(const Volumes& volumes);  // values outside 0..1 are clamped
const Volumes& volumes();
// Asks for a music loop (SoundSink::play_music); without an output only remembered.
void play_music(const std::string& clip, float volume, double fade);
const std::string& music();  // the loop last asked for, empty for none
const std::vector<PlayRequest>& recorded_plays();
void clear_recorded_plays();
}  // namespace audio

class AudioPlayer : public Component {
 public:
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool playOnStart = false;
  SoundChannel channel = SoundChannel::effects;

  void play();
  void play_clip(const AudioClip& other);  // plays another clip once on this player
  void stop();
  void on_start() override {
    if (playOnStart) play();
  }
  void on_disable() override { stop(); }
};

}  // namespace cy
