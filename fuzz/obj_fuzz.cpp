// libFuzzer target for the OBJ model reader: any bytes as a model file, then the mesh measured as the
// renderer measures it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/render/obj_reader.hpp"
#include "platform/render/render_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const cy::render::MeshData mesh =
        cy::render::parse_obj(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.obj");
    for (const std::uint32_t index : mesh.indices)
      if (index >= mesh.vertices.size()) __builtin_trap();  // a mesh must never index past its corners
    (void)mesh.bounds();
  } catch (const cy::render::RenderError&) {}
  return 0;
}
