// Mesh files are read only from inside the assets folder, whoever set the path.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/render/render_error.hpp"
#include "platform/scene/mesh_cache.hpp"

namespace cy {
namespace {

TEST(MeshFiles, PathsLeavingTheAssetsFolderAreRefusedEvenWhenTheFileExists) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("craneyard-mesh-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "assets");
  std::ofstream(root / "assets" / "hook.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  // Same valid content as hook.obj, so a refusal can come only from where the file lies, not from
  // a missing or malformed mesh.
  std::ofstream(root / "outside.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  const std::string assets = (root / "assets").string();
  Mesh mesh;
  mesh.kind = MeshKind::file;
  mesh.file.path = "hook.obj";
  EXPECT_FALSE(build_mesh(mesh, assets).vertices.empty());
  // One path climbs out with "..", the other is absolute, which would replace the assets folder
  // altogether if joined to it with the filesystem's / operator.
  for (const std::string& path : {std::string("../outside.obj"), (root / "outside.obj").string()}) {
    mesh.file.path = path;
    try {
      build_mesh(mesh, assets);
      ADD_FAILURE() << "read " << path;
    } catch (const render::RenderError& e) {
      EXPECT_NE(std::string(e.what()).find("mesh path \"" + path + "\""), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace cy
