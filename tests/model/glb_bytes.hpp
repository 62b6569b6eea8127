#pragma once
// Binary glTF files made in the test: a small two-part model whose JSON a test can break one
// field at a time, so each check of the reader is shown by the smallest file that needs it.
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace cy::testing {

// The GLB container: a 12-byte header, the JSON chunk padded with spaces, the binary chunk padded with zeros.
inline std::string glb_bytes(const nlohmann::json& document, std::string bin) {
  std::string text = document.dump();
  while (text.size() % 4) text += ' ';
  while (bin.size() % 4) bin += '\0';
  std::string out;
  auto u32 = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  u32(0x46546C67);  // "glTF"
  u32(2);
  u32(static_cast<std::uint32_t>(12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size())));
  u32(static_cast<std::uint32_t>(text.size()));
  u32(0x4E4F534A);  // "JSON"
  out += text;
  if (!bin.empty()) {
    u32(static_cast<std::uint32_t>(bin.size()));
    u32(0x004E4942);  // "BIN\0"
    out += bin;
  }
  return out;
}

template <class T>
void append_values(std::string& bin, const std::vector<T>& values) {
  bin.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// "Base" (one triangle facing glTF's +Z, red, with normals and texture coordinates) and its child
// "Arm" (the same triangle without normals, glowing, see-through), one metre to glTF's +X and
// turned a quarter about +Y.
struct TwoPartModel {
  nlohmann::json document;
  std::string bin;

  TwoPartModel() {
    append_values<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, bytes 0-35
    append_values<float>(bin, {0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals, 36-71
    append_values<float>(bin, {0, 0, 1, 0, 0, 1});           // uvs, 72-95
    append_values<std::uint16_t>(bin, {0, 1, 2, 0});         // indices (padded), 96-103
    document = nlohmann::json::parse(R"({
      "asset": {"version": "2.0"},
      "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [
        {"name": "Base", "mesh": 0, "children": [1]},
        {"name": "Arm", "mesh": 1, "translation": [1, 0, 0], "rotation": [0, 0.70710678, 0, 0.70710678]}],
      "meshes": [
        {"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3, "material": 0}]},
        {"primitives": [{"attributes": {"POSITION": 0}, "indices": 3, "material": 1}]}],
      "materials": [
        {"name": "Paint", "pbrMetallicRoughness": {"baseColorFactor": [0.8, 0.1, 0.1, 1], "metallicFactor": 0.25,
                                                   "roughnessFactor": 0.5}},
        {"name": "Lamp", "emissiveFactor": [1, 0.9, 0.5], "alphaMode": "BLEND"}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
        {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"},
        {"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"}],
      "bufferViews": [
        {"buffer": 0, "byteOffset": 0, "byteLength": 36},
        {"buffer": 0, "byteOffset": 36, "byteLength": 36},
        {"buffer": 0, "byteOffset": 72, "byteLength": 24},
        {"buffer": 0, "byteOffset": 96, "byteLength": 6}],
      "buffers": [{"byteLength": 104}]
    })");
  }
  std::string bytes() const { return glb_bytes(document, bin); }

  // Gives "Base" a COLOR_0 of the given values, `components` (3 or 4) a corner, as floats or as
  // normalised unsigned shorts.
  template <class T>
  void colour_base(const std::vector<T>& values, int components) {
    const std::size_t offset = bin.size();
    append_values<T>(bin, values);
    while (bin.size() % 4) bin += '\0';
    document["buffers"][0]["byteLength"] = bin.size();
    const std::size_t view = document["bufferViews"].size();
    document["bufferViews"].push_back(
        {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
    const bool floats = std::is_same_v<T, float>;
    document["accessors"].push_back({{"bufferView", view},
                                     {"componentType", floats ? 5126 : 5123},
                                     {"normalized", !floats},
                                     {"count", values.size() / components},
                                     {"type", components == 3 ? "VEC3" : "VEC4"}});
    document["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = document["accessors"].size() - 1;
  }
};

}  // namespace cy::testing
