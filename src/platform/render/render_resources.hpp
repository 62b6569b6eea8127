#pragma once
// Everything uploaded to the renderer, shared by its passes.
#include "platform/render/gpu_mesh.hpp"
#include "platform/render/gpu_texture.hpp"
#include "platform/render/handles.hpp"
#include "platform/render/material.hpp"
#include "platform/render/resource_slots.hpp"

namespace cy::render {

struct RenderResources {
  ResourceSlots<GpuMesh, MeshId> meshes{"mesh"};
  ResourceSlots<GpuTexture, TextureId> textures{"texture"};
  ResourceSlots<Material, MaterialId> materials{"material"};
  GpuTexture white{image::Image(1, 1, {255, 255, 255, 255}), TextureOptions{true, false, false}};

  // The texture to sample for a slot: a plain colour samples white.
  const GpuTexture& texture_or_white(TextureId id) const { return id ? textures.get(id) : white; }
};

}  // namespace cy::render
