#pragma once
// Connects the scene's audio players (scene/audio_player.hpp) to the audio module: every player
// that plays gets a voice of the mixer, freed again when it stops, at the player's volume times the
// player's volume setting for its channel. A clip that cannot be read is a log error naming the
// file; the game carries on without that sound. The music loop has voices of its own, two while
// one cross-fades into the next.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_output.hpp"
#include "platform/scene/audio_player.hpp"

namespace cy {

class MixerAudioOutput : public SoundSink {
 public:
  explicit MixerAudioOutput(std::unique_ptr<audio::AudioOutput> backend);
  ~MixerAudioOutput() override;

  void play(const std::string& clip, float volume, bool loop, ObjectId voice, SoundChannel channel) override;
  void stop(ObjectId voice) override;
  void set_paused(bool paused) override { backend_->set_listener_paused(paused); }
  void set_volumes(const Volumes& volumes) override;
  void play_music(const std::string& clip, float volume, double fade) override;

  audio::AudioOutput& backend() { return *backend_; }
  size_t voice_count() const { return voices_.size(); }

 private:
  struct Voice {
    audio::VoiceId id = 0;
    float volume = 1;  // the player's own
    SoundChannel channel = SoundChannel::effects;
  };
  struct MusicVoice {
    audio::VoiceId id = 0;  // 0: none sounding
    std::string clip;
    float volume = 1;  // the track's own
  };
  void free_faded_music();
  static std::uint64_t key(ObjectId id) { return (std::uint64_t(id.slot) << 32) | id.gen; }
  std::unique_ptr<audio::AudioOutput> backend_;
  std::map<std::uint64_t, Voice> voices_;
  MusicVoice music_;
  std::vector<MusicVoice> fading_music_;  // fading out; their voices are freed once silent
  Volumes volumes_;
};

// The SDL device with the mixer (clips read from `asset_dir`); headless, or without a usable
// device, the backend that only records what was asked. Install it with audio::set_output.
std::unique_ptr<SoundSink> make_audio_output(bool headless, const std::string& asset_dir);

}  // namespace cy
