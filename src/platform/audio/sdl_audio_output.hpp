#pragma once
// Sound through an SDL audio device. The device runs the mixer from its own thread; every call
// here takes the device lock around the mixer. Clips are loaded outside the lock.
#include <SDL.h>

#include <stdexcept>

#include "platform/audio/audio_output.hpp"
#include "platform/audio/clip_cache.hpp"

namespace cy::audio {

// No usable sound device; the message says why.
class DeviceUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlAudioOutput final : public AudioOutput {
 public:
  // Opens the default device in `options.format` (SDL converts to the hardware). Throws
  // DeviceUnavailable when SDL has no audio, only its "dummy" driver, or no device, and
  // std::invalid_argument for a buffer size that is not a power of two from 64 to 16384.
  explicit SdlAudioOutput(const AudioOptions& options);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  VoiceId add_voice() override;
  void remove_voice(VoiceId voice) override;
  void play(VoiceId voice, const std::string& clip_path, float volume, bool loop, double time) override;
  void stop(VoiceId voice) override;
  void set_volume(VoiceId voice, float volume) override;
  void fade(VoiceId voice, float to, double seconds, bool then_stop) override;
  bool playing(VoiceId voice) const override;
  void set_listener_paused(bool paused) override;
  bool listener_paused() const override;
  bool headless() const override { return false; }

 private:
  class DeviceLock;
  static void SDLCALL mix_callback(void* self, Uint8* stream, int bytes);

  ClipCache clips_;
  Mixer mixer_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace cy::audio
