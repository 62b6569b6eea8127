// libFuzzer target for the picture decoder: any bytes as a downloaded picture. The pixel limit is far
// below the web client's: decoding time grows with the pixels a small file claims (512x512 held a run
// to a few hundred files a second), and the refusal of larger pictures is the same code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/image/image_codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::int64_t max_pixels = 64 * 64;
  std::string problem;
  const auto picture =
      cy::image::decode(std::string_view(reinterpret_cast<const char*>(data), size), max_pixels, problem);
  if (!picture) {
    if (problem.empty()) __builtin_trap();  // a refused picture always says why
    return 0;
  }
  if (picture->width <= 0 || picture->height <= 0 ||
      picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4)
    __builtin_trap();  // the size must describe the pixels handed on to the texture upload
  return 0;
}
