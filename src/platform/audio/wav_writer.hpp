#pragma once
// Writes 16-bit PCM mono WAV files: the format the game's own clips are shipped in.
#include <cstdint>
#include <filesystem>
#include <span>

namespace cy::audio {

// Samples in [-1, 1] (clamped). Throws std::runtime_error naming the file when it cannot be
// written.
void write_wav_mono16(const std::filesystem::path& file, std::span<const float> samples, int rate);

}  // namespace cy::audio
