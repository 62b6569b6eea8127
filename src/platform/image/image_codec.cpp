#include "platform/image/image_codec.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>

// Private copies of the decoder and the writer: their functions stay local to this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
// Only the formats the game's pictures come in: less of the decoder is reachable from a server's bytes.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_ONLY_TGA
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace cy::image {
namespace {

// The decoder's JPEG reader trusts a Huffman table's sixteen code counts: more than 256 codes in one
// table write past the table's arrays. Every place the reader can take for a table definition (a 0xFF 0xC4
// marker) is read here the way it reads it (bytes past the end as zeros), before it sees the file.
bool jpeg_huffman_tables_fit(std::string_view bytes) {
  const auto at = [&](std::size_t i) -> unsigned {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
  };
  for (std::size_t marker = 0; marker + 1 < bytes.size(); ++marker) {
    if (at(marker) != 0xFF || at(marker + 1) != 0xC4) continue;
    std::size_t p = marker + 4;
    long left = static_cast<long>(at(marker + 2) << 8 | at(marker + 3)) - 2;
    while (left > 0) {
      const unsigned table = at(p++);
      if ((table >> 4) > 1 || (table & 15) > 3) break;  // the reader refuses the file here
      unsigned codes = 0;
      for (int length = 0; length < 16; ++length) codes += at(p++);
      if (codes > 256) return false;
      p += codes;
      left -= 17 + static_cast<long>(codes);
    }
  }
  return true;
}

// The decoder takes a file for a JPEG when it starts with the start-of-image marker, 0xFF 0xD8, after any
// number of 0xFF fill bytes.
bool looks_like_jpeg(std::string_view bytes) {
  const std::size_t first = bytes.find_first_not_of('\xFF');
  return first != 0 && first != std::string_view::npos && bytes[first] == '\xD8';
}

}  // namespace

std::optional<Image> decode(std::string_view bytes, std::int64_t max_pixels, std::string& problem) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    problem = bytes.empty() ? "not a picture: the body is empty" : "not a picture: the body is too large";
    return std::nullopt;
  }
  if (looks_like_jpeg(bytes) && !jpeg_huffman_tables_fit(bytes)) {
    problem = "not a picture: a JPEG Huffman table holds more than 256 codes";
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Check the header first, so that a small file claiming huge dimensions is refused before decoding.
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    problem = std::string("not a picture: ") + stbi_failure_reason();
    return std::nullopt;
  }
  if (width <= 0 || height <= 0) {  // the decoder lets a BMP of no rows through
    problem = "not a picture: " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    return std::nullopt;
  }
  if (static_cast<std::int64_t>(width) * height > max_pixels) {
    problem = "picture of " + std::to_string(width) + "x" + std::to_string(height) +
              " pixels is larger than the limit of " + std::to_string(max_pixels) + " pixels";
    return std::nullopt;
  }
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) {
    problem = std::string("not a picture: ") + stbi_failure_reason();
    return std::nullopt;
  }
  Image picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
  return picture;
}

Image load_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ImageError(path + ": cannot open the picture file");
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) throw ImageError(path + ": cannot read the picture file");
  std::string problem;
  std::optional<Image> picture = decode(bytes, kMaxFilePixels, problem);
  if (!picture) throw ImageError(path + ": " + problem);
  return std::move(*picture);
}

void write_png(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0) throw ImageError(path + ": cannot write an empty picture");
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0)
    throw ImageError(path + ": cannot write the PNG file");
}

void write_picture(const std::string& path, const Image& image) {
  std::string extension = path.substr(std::min(path.size(), path.find_last_of('.')));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension != ".jpg" && extension != ".jpeg") return write_png(path, image);
  if (image.width <= 0 || image.height <= 0) throw ImageError(path + ": cannot write an empty picture");
  if (stbi_write_jpg(path.c_str(), image.width, image.height, 4, image.rgba.data(), 90) == 0)
    throw ImageError(path + ": cannot write the JPEG file");
}

}  // namespace cy::image
