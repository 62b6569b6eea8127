// libFuzzer target for the picture decoder: any bytes as a downloaded picture, within the web client's
// own pixel limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/web/picture.hpp"
#include "platform/web/web_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::int64_t max_pixels = cy::web::WebSettings{}.max_picture_pixels;
  std::string problem;
  const auto picture =
      cy::web::decode_picture(std::string_view(reinterpret_cast<const char*>(data), size), max_pixels, problem);
  if (!picture) {
    if (problem.empty()) __builtin_trap();  // a refused picture always says why
    return 0;
  }
  if (picture->width <= 0 || picture->height <= 0 ||
      picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4)
    __builtin_trap();  // the size must describe the pixels handed on to the texture upload
  return 0;
}
