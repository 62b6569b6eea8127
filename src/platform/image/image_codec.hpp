#pragma once
// Downloaded pictures decoded to RGBA pixels, rows from the top down, four bytes a pixel.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cy::web {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Decodes PNG, JPEG, BMP, GIF or TGA bytes. Bytes that are not a picture, or a picture of more than
// `max_pixels` pixels, give nothing and set `problem` (the caller adds where the bytes came from).
std::optional<Picture> decode_picture(std::string_view bytes, std::int64_t max_pixels, std::string& problem);

}  // namespace cy::web
