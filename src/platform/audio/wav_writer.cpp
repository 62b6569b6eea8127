/*
 * Builds a complete mono 16-bit PCM file in memory, a 44-byte header followed by the samples, and
 * writes it in one go. The put helpers append at the end, so the order of the calls is the file's
 * layout.
 */
#include "platform/audio/wav_writer.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace cy::audio {
namespace {

// WAV headers are little-endian whatever the machine.
void put_u32(std::vector<char>& out, std::uint32_t v) {
  // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put_u16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
// The array type admits four-character literals; their terminating zero is not written.
void put_tag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

void write_wav_mono16(const std::filesystem::path& file, std::span<const float> samples, int rate) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + data_bytes);
  put_tag(out, "RIFF");
  // Counts what follows this field, the 44 header bytes less the first 8: 100 samples give 200
  // data bytes and 236 here.
  put_u32(out, 36 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, 16);  // PCM format chunk size
  put_u16(out, 1);   // PCM
  put_u16(out, 1);   // mono
  put_u32(out, static_cast<std::uint32_t>(rate));
  put_u32(out, static_cast<std::uint32_t>(rate) * 2);  // bytes per second
  put_u16(out, 2);                                     // bytes per frame
  put_u16(out, 16);                                    // bits per sample
  put_tag(out, "data");
  put_u32(out, data_bytes);
  for (float s : samples) {
    // Clamping first keeps the result within 16 bits: 2.0 becomes 32767, -1.0 becomes -32767 and
    // 0.5 rounds to 16384.
    const auto pcm = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put_u16(out, static_cast<std::uint16_t>(pcm));
  }

  std::ofstream stream(file, std::ios::binary);
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers it too.
  if (!stream) throw std::runtime_error("cannot write WAV file " + file.string());
}

}  // namespace cy::audio
