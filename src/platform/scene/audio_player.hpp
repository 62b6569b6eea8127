#pragma once
// An audio player on a scene object: plays its clip (or one it is given) through the audio
// output. Without a sound device the output records the play requests instead.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"

namespace cy {

// Where play requests go. The presentation layer installs the mixer; the default one records.
class SoundSink {
 public:
  virtual ~SoundSink() = default;
  virtual void play(const std::string& clip, float volume, bool loop, ObjectId voice) = 0;
  virtual void stop(ObjectId voice) = 0;
  virtual void set_paused(bool paused) = 0;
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
const std::vector<PlayRequest>& recorded_plays();
void clear_recorded_plays();
}  // namespace audio

class AudioPlayer : public Component {
 public:
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool playOnStart = false;

  void play();
  void play_clip(const AudioClip& other);  // plays another clip once on this player
  void stop();
  void on_start() override {
    if (playOnStart) play();
  }
  void on_disable() override { stop(); }
};

}  // namespace cy
