#pragma once
// Pictures to and from bytes: the one picture decoder, for asset files and downloaded pictures alike,
// and the PNG and JPEG writers. Bytes are never trusted to be a
// well-formed file: only five formats are read, headers are checked before decoding, and a picture
// larger than its caller's limit is refused before its pixels are allocated.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/image/image.hpp"

namespace cy::image {

// The largest picture file the engine loads: a 16384-pixel square, the largest texture side GPUs take.
inline constexpr std::int64_t kMaxFilePixels = std::int64_t{16384} * 16384;

// Decodes PNG, JPEG, BMP, GIF or TGA bytes. Bytes that are not a picture, or a picture of more than
// `max_pixels` pixels, give nothing and set `problem` (the caller adds where the bytes came from).
std::optional<Image> decode(std::string_view bytes, std::int64_t max_pixels, std::string& problem);

// Reads and decodes the picture file at `path`; throws ImageError naming the file and the problem.
Image load_file(const std::string& path);

// Writes a PNG file (screenshots, test fixtures); throws ImageError naming `path` when the picture is empty
// or the file cannot be written.
void write_png(const std::string& path, const Image& image);
// Writes a JPEG file (quality 90, without transparency) when `path` ends in .jpg or .jpeg, whatever
// the case, else a PNG file: a screenshot of a whole 3D frame is a tenth the size as JPEG. Throws as
// write_png does.
void write_picture(const std::string& path, const Image& image);

}  // namespace cy::image
