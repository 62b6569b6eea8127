#pragma once
// How scene files spell meshes and materials, for every component that has them as fields.
// Include only in .cpp files (it brings register.hpp).
#include "platform/core/register.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {

template <>
struct EnumNames<MeshKind> {
  static constexpr std::pair<MeshKind, const char*> values[] = {
      {MeshKind::box, "box"},         {MeshKind::cylinder, "cylinder"}, {MeshKind::sphere, "sphere"},
      {MeshKind::capsule, "capsule"}, {MeshKind::cone, "cone"},         {MeshKind::plane, "plane"},
      {MeshKind::girder, "girder"},   {MeshKind::file, "file"}};
};

template <>
struct RecordFields<Mesh> {
  static void describe(RecordBuilder<Mesh>& r) {
    r.field("kind", &Mesh::kind)
        .field("size", &Mesh::size)
        .field("segments", &Mesh::segments)
        .field("file", &Mesh::file);
  }
};

template <>
struct RecordFields<Material> {
  static void describe(RecordBuilder<Material>& r) {
    r.field("color", &Material::color)
        .field("texture", &Material::texture)
        .field("textureOffset", &Material::textureOffset)
        .field("textureScale", &Material::textureScale)
        .field("transparent", &Material::transparent);
  }
};

}  // namespace cy
