#pragma once
// A reference to a file under assets/ (an audio clip, a picture, a mesh), checked by the scene
// loader to exist. An empty path means "none".
#include <string>

namespace cy {

template <class Kind>
struct Asset {
  std::string path;
  bool empty() const { return path.empty(); }
  friend bool operator==(const Asset&, const Asset&) = default;
};

struct AudioClipKind {
  static constexpr const char* name = "audio clip";
};
struct PictureKind {
  static constexpr const char* name = "picture";
};
struct MeshFileKind {
  static constexpr const char* name = "mesh";
};
using AudioClip = Asset<AudioClipKind>;
using Picture = Asset<PictureKind>;
using MeshAsset = Asset<MeshFileKind>;

}  // namespace cy
