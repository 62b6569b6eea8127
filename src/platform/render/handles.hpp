#pragma once
// Handles of resources uploaded once to the renderer. The zero value means "none".
#include <cstdint>

namespace cy::render {

struct MeshId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(MeshId, MeshId) = default;
};

struct TextureId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TextureId, TextureId) = default;
};

struct MaterialId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(MaterialId, MaterialId) = default;
};

}  // namespace cy::render
