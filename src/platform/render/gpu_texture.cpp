/*
 * Turns a top-row-first RGBA picture into a GL texture and sets how it is sampled. The constructor
 * creates one texture name and hands over to update, which can run again later with other pixels
 * or another size under the same name and options. Both update and bind change the GL's current
 * texture binding; update does so on whichever unit is active.
 */
#include "platform/render/gpu_texture.hpp"

#include "platform/render/render_error.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

namespace cy::render {
namespace {

// The strongest anisotropic filtering the GL offers up to `wanted`; 1 where it has none.
float anisotropy(float wanted) {
  GLint count = 0;
  // Extensions are listed one by one, since core profiles no longer offer them as a single string.
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (name == nullptr) continue;
    const std::string_view extension(name);
    if (extension == "GL_EXT_texture_filter_anisotropic" || extension == "GL_ARB_texture_filter_anisotropic" ||
        extension == "EXT_texture_filter_anisotropic") {
      GLfloat most = 1.0f;
      glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
      return std::min(most, wanted);
    }
  }
  return 1.0f;
}

}  // namespace

GpuTexture::GpuTexture(const image::Image& image, TextureOptions options)
    : texture_(gl_create(glGenTextures)), options_(options) {
  update(image);
}

// The size check comes first, so a rejected picture leaves the existing texture as it was. A 2 x 3
// picture must hold exactly 24 bytes.
void GpuTexture::update(const image::Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    throw RenderError("texture upload: the picture of " + std::to_string(image.width) + " x " +
                      std::to_string(image.height) + " pixels holds " + std::to_string(image.rgba.size()) + " bytes");
  // GL's first row is the bottom one.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> bottom_up(image.rgba.size());
  // With height 3, source row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(bottom_up.data() + static_cast<std::size_t>(image.height - 1 - y) * row,
                image.rgba.data() + static_cast<std::size_t>(y) * row, row);

  glBindTexture(GL_TEXTURE_2D, texture_.id());
  // Rows are width * 4 bytes, so they meet this alignment without padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, options_.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, image.width, image.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, bottom_up.data());
  const GLint wrap = options_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint magnify = options_.smooth ? GL_LINEAR : GL_NEAREST;
  // Without mipmaps the minifying filter must not be a mipmap one, or the texture would be
  // incomplete.
  const GLint minify =
      options_.mipmaps ? (options_.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : magnify;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  if (options_.mipmaps) {
    // Smaller levels derive from level 0, so they are rebuilt after each upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    if (options_.smooth && options_.anisotropy > 1.0f) {
      const float level = anisotropy(options_.anisotropy);
      if (level > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, level);
    }
  }
}

void GpuTexture::bind(unsigned unit) const {
  // The chosen unit stays active after the call.
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture_.id());
}

}  // namespace cy::render
