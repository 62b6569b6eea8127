/*
 * Ties meshes, materials and their enums to the JSON of scene files by specialising templates that
 * field registration picks by type. Enums are tables of value and name and records are lists of
 * members, while a model node has its own codec because reading it also checks the model file. The
 * specialisations must be visible before a component registers such a field, since C++ does not
 * allow one after the template has been instantiated for that type.
 */
#pragma once
// How scene files spell meshes and materials, for every component that has them as fields.
// Include only in .cpp files (it brings register.hpp).
#include "platform/core/asset_path.hpp"
#include "platform/core/register.hpp"
#include "platform/model/node_check.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {

// A new kind needs a row here as well; the compiler does not ask for it.
template <>
struct EnumNames<MeshKind> {
  static constexpr std::pair<MeshKind, const char*> values[] = {
      {MeshKind::box, "box"},         {MeshKind::cylinder, "cylinder"}, {MeshKind::sphere, "sphere"},
      {MeshKind::capsule, "capsule"}, {MeshKind::cone, "cone"},         {MeshKind::plane, "plane"},
      {MeshKind::girder, "girder"},   {MeshKind::file, "file"},         {MeshKind::model, "model"}};
};

// {"file": "models/x.glb", "node": "Name"}: the file must exist under assets/ and hold the node.
template <>
struct FieldCodec<ModelNode> {
  static constexpr const char* name = "a model node {\"file\": path, \"node\": name}";
  // Returns an empty text on success, otherwise the problem.
  static std::string read(const json& v, ModelNode& out, LoadContext& ctx, bool) {
    // Exactly two entries with both keys present rules out extras. The contains tests must come
    // before the lookups, because operator[] on a const object requires the key to exist.
    if (!v.is_object() || v.size() != 2 || !v.contains("file") || !v.contains("node") || !v["file"].is_string() ||
        !v["node"].is_string())
      return detail::expected(name, v);
    out.file = v["file"].get<std::string>();
    out.node = v["node"].get<std::string>();
    // Must precede the node check, which dereferences the asset_file result without testing it.
    if (auto problem = ctx.asset_problem("model", out.file); !problem.empty()) return problem;
    // The key names both file and node, as the answer depends on both; the line breaks keep
    // different pairs from running together into one key.
    return ctx.checked_once("model node\n" + out.file + '\n' + out.node, [&] {
      std::string unused;
      return model::node_problem(asset_file(ctx.asset_dir, out.file, unused)->string(), out.file, out.node);
    });
  }
  static void remap(ModelNode&, const RefRemap&) {}
  // A node without a file is written as null.
  static json write(const ModelNode& m) { return m.file.empty() ? json() : json{{"file", m.file}, {"node", m.node}}; }
  // Mirrors the shape read accepts; whether file and node exist is tested only in read.
  static json schema() {
    return detail::schema_of("model node {file, node}",
                             {{"type", "object"},
                              {"properties", {{"file", {{"type", "string"}}}, {"node", {{"type", "string"}}}}},
                              {"required", {"file", "node"}},
                              {"additionalProperties", false}});
  }
};

template <>
struct EnumNames<Shading> {
  static constexpr std::pair<Shading, const char*> values[] = {{Shading::standard, "standard"},
                                                               {Shading::water, "water"}};
};

// Lists the keys without relating them to each other; which fields a kind needs is decided by
// check_mesh when a MeshFilter is validated.
template <>
struct RecordFields<Mesh> {
  static void describe(RecordBuilder<Mesh>& r) {
    r.field("kind", &Mesh::kind)
        .field("size", &Mesh::size)
        .field("segments", &Mesh::segments)
        .field("file", &Mesh::file)
        .field("model", &Mesh::model);
  }
};

// The strings are what scene files contain, so changing one breaks files that use it, while a
// member can be renamed freely.
template <>
struct RecordFields<Material> {
  static void describe(RecordBuilder<Material>& r) {
    r.field("color", &Material::color)
        .field("texture", &Material::texture)
        .field("textureOffset", &Material::textureOffset)
        .field("textureScale", &Material::textureScale)
        .field("transparent", &Material::transparent)
        .field("onTop", &Material::onTop)
        .field("roughness", &Material::roughness)
        .field("metalness", &Material::metalness)
        .field("normalMap", &Material::normalMap)
        .field("normalOffset", &Material::normalOffset)
        .field("normalScale", &Material::normalScale)
        .field("shading", &Material::shading)
        .field("scroll", &Material::scroll);
  }
};

}  // namespace cy
