/*
 * Decodes through three buffers: the one SDL allocates for the file, a work buffer in which SDL
 * converts in place, and the clip's own float vector. Problems reported by SDL and clips without
 * samples leave as ClipError through fail.
 */
#include "platform/audio/clip.hpp"

#include <SDL.h>

#include <cstring>

namespace cy::audio {
namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& problem) {
  throw ClipError("audio clip " + file.string() + ": " + problem);
}

// Frees SDL's buffer on each way out of load_clip, including the throws in fail.
struct WavBuffer {
  Uint8* data = nullptr;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

Clip load_clip(const std::filesystem::path& file, const MixFormat& format) {
  SDL_AudioSpec wav_format{};
  WavBuffer wav;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &wav_format, &wav.data, &length)) fail(file, SDL_GetError());
  if (length == 0) fail(file, "holds no samples");

  // One conversion of the whole clip: resampling and remixing need no streaming state, so
  // nothing of the clip's tail is held back.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_F32SYS,
                        static_cast<Uint8>(format.channels), format.rate) < 0) {
    fail(file, std::string("cannot be converted: ") + SDL_GetError());
  }
  // In-place conversion needs room for its largest stage, hence len_mult: 1000 bytes of 16-bit
  // mono become 4000 bytes of float stereo at the same rate.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(work.data(), wav.data, length);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0) fail(file, std::string("conversion failed: ") + SDL_GetError());

  Clip clip{file.string(), format, {}};
  // len_cvt counts bytes, so 4000 bytes of stereo give 4000 / (4 * 2) = 500 frames; the division
  // drops an incomplete last frame.
  const std::size_t frames =
      static_cast<std::size_t>(cvt.len_cvt) / (sizeof(float) * static_cast<std::size_t>(format.channels));
  if (frames == 0) fail(file, "holds no samples");
  clip.samples.resize(frames * static_cast<std::size_t>(format.channels));
  std::memcpy(clip.samples.data(), work.data(), clip.samples.size() * sizeof(float));
  return clip;
}

}  // namespace cy::audio
