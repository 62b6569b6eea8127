#pragma once
// Audio without a device: nothing is mixed, every play request is recorded so that tests and
// headless runs can check which clip played when. Clips are still loaded, so a broken clip
// path fails the same way it would with sound.
#include <string_view>
#include <vector>

#include "platform/audio/audio_output.hpp"
#include "platform/audio/clip_cache.hpp"

namespace cy::audio {

struct PlayRequest {
  VoiceId voice = 0;
  std::string clip;  // the path as the caller gave it
  float volume = 1.0f;
  bool loop = false;
  double time = 0.0;
};

class HeadlessAudioOutput final : public AudioOutput {
 public:
  explicit HeadlessAudioOutput(const AudioOptions& options);

  VoiceId add_voice() override { return mixer_.add_voice(); }
  void remove_voice(VoiceId voice) override { mixer_.remove_voice(voice); }
  void play(VoiceId voice, const std::string& clip_path, float volume, bool loop, double time) override;
  void stop(VoiceId voice) override { mixer_.stop(voice); }
  void set_volume(VoiceId voice, float volume) override { mixer_.set_volume(voice, volume); }
  float volume(VoiceId voice) const { return mixer_.volume(voice); }  // as the mixer holds it now
  // With no clock a fade is over at once: the gain is at its goal and a fade-out has stopped.
  void fade(VoiceId voice, float to, double, bool then_stop) override { mixer_.fade(voice, to, 0.0, then_stop); }
  float fade_gain(VoiceId voice) const { return mixer_.fade_gain(voice); }
  // With no clock, a voice counts as playing from play() until stop(), looping or not.
  bool playing(VoiceId voice) const override { return mixer_.playing(voice); }
  void set_listener_paused(bool paused) override { mixer_.set_paused(paused); }
  bool listener_paused() const override { return mixer_.paused(); }
  bool headless() const override { return true; }

  const std::vector<PlayRequest>& requests() const { return requests_; }
  // How many times the clip at exactly this path was asked to play.
  std::size_t play_count(std::string_view clip_path) const;
  void clear_requests() { requests_.clear(); }

 private:
  ClipCache clips_;
  Mixer mixer_;  // voice bookkeeping only; never mixed
  std::vector<PlayRequest> requests_;
};

}  // namespace cy::audio
