#pragma once
// The game's sound output: audio players are voices, each started with a clip path, a volume
// and a loop flag; one listener pause silences them all. Two backends implement it: an SDL
// device with the software mixer, and a headless one that only records what was asked.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/mixer.hpp"

namespace cy::audio {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual VoiceId add_voice() = 0;
  virtual void remove_voice(VoiceId voice) = 0;

  // Plays the clip at `clip_path` from its start on `voice`. `time` is the caller's clock (game
  // time of the request), kept by the headless record. Throws ClipError for an unreadable clip
  // and std::invalid_argument for an unknown voice.
  virtual void play(VoiceId voice, const std::string& clip_path, float volume, bool loop, double time) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void set_volume(VoiceId voice, float volume) = 0;
  // Glides the voice's fade gain (Mixer::fade) to `to` over `seconds`, then stops it if `then_stop`.
  virtual void fade(VoiceId voice, float to, double seconds, bool then_stop) = 0;
  virtual bool playing(VoiceId voice) const = 0;

  virtual void set_listener_paused(bool paused) = 0;
  virtual bool listener_paused() const = 0;

  virtual bool headless() const = 0;
};

struct AudioOptions {
  std::filesystem::path clip_root;  // relative clip paths are read from here
  bool headless = false;            // never open a device (tests, headless runs)
  MixFormat format;                 // device format; the device is asked for exactly this
  int buffer_frames = 1024;         // device buffer, a power of two from 64 to 16384
};

// The SDL device when one can be opened, else the headless backend (also when `headless` is
// set or SDL picks its "dummy" driver, for example through SDL_AUDIODRIVER=dummy). The reason
// for falling back is written to the SDL log.
std::unique_ptr<AudioOutput> open_audio_output(const AudioOptions& options);

}  // namespace cy::audio
