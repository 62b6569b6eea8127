// libFuzzer target for the glTF model reader: any bytes as a .glb file, read fully and as an
// outline, then every node's triangles checked as the renderer uses them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/model/model.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const cy::model::Detail detail : {cy::model::Detail::outline, cy::model::Detail::full}) {
    try {
      const cy::model::Model model = cy::model::parse_glb(bytes, "fuzz.glb", detail);
      for (const cy::model::Node& node : model.nodes) {
        (void)model.model_matrix(node);
        for (const cy::model::Primitive& p : node.primitives) {
          for (const std::uint32_t index : p.indices)
            if (index >= p.corners.size()) __builtin_trap();  // never past a primitive's corners
          if (p.material >= static_cast<int>(model.materials.size())) __builtin_trap();
        }
      }
    } catch (const cy::model::ModelError&) {}
  }
  return 0;
}
