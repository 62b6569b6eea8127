#pragma once
// Models built elsewhere come as Wavefront OBJ text: positions, texture coordinates and polygon
// faces (fanned into triangles). Normals in the file are ignored: the game's look is flat-shaded,
// so every face gets its own. Faces must be wound so that cross(b - a, c - a) points outward.
#include "platform/render/mesh_data.hpp"

#include <string>
#include <string_view>

namespace cy::render {

// `source_name` names the text in error messages ("well_piece.obj:12: ...").
MeshData parse_obj(std::string_view text, const std::string& source_name);
MeshData load_obj(const std::string& path);

}  // namespace cy::render
