#pragma once
// What a scene object looks like and how the world is seen: mesh, material, cameras and their rigs.
// The render system reads these every frame; game code changes the fields directly.
#include <string>

#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/input/orbit_gesture.hpp"

namespace cy {

enum class MeshKind { box, cylinder, sphere, capsule, cone, plane, girder, file, model };

// One named node of a glTF model file under assets/ (its own triangles, not its children's: a
// child is a part of its own, drawn by the scene object that moves it). The scene loader refuses
// a file without that node.
struct ModelNode {
  std::string file;  // "models/tower-crane.glb"
  std::string node;  // "Trolley"
  friend bool operator==(const ModelNode&, const ModelNode&) = default;
};

// A mesh as a value: a primitive of the given size, a mesh file or a model node under assets/.
struct Mesh {
  MeshKind kind = MeshKind::box;
  vec3 size{1};      // box: extents; cylinder/cone/capsule: (diameter, height, diameter); plane: (x, -, z);
                     // girder: (width, length, width)
  int segments = 0;  // girder bays, cylinder sides (0: the default)
  MeshAsset file;    // kind == file
  ModelNode model;   // kind == model
  friend bool operator==(const Mesh&, const Mesh&) = default;
};

enum class Shading { standard, water };

// A surface: colour times texture, how rough and how metallic it is, an optional normal map. Water
// reads its normal map twice, crossing at `scroll` (texture widths per second), reflects the sky
// and shows `color` as its deep colour.
//
// On a model node, `color` tints the model's paint (white: as modelled) and the rest is unused.
struct Material {
  vec4 color{1, 1, 1, 1};
  Picture texture;        // empty: plain colour
  vec2 textureOffset{0};  // the "_MainTex" offset
  vec2 textureScale{1};
  bool transparent = false;
  bool onTop = false;      // blended over the whole world, seen through whatever stands in front
  float roughness = 0.8f;  // 0 mirror-smooth .. 1 fully matt
  float metalness = 0;     // 0 paint, stone, wood .. 1 bare metal
  Picture normalMap;       // empty: the mesh's own normals
  vec2 normalOffset{0};    // the "_NormalMap" offset
  vec2 normalScale{1};
  Shading shading = Shading::standard;
  vec2 scroll{0};
  friend bool operator==(const Material&, const Material&) = default;
};

class MeshFilter : public Component {
 public:
  Mesh mesh;
};

// Draws the object's MeshFilter mesh with `material`; disabled, it draws nothing.
class MeshRenderer : public Component {
 public:
  Material material;
  bool castShadows = true;

  // The texture offset of a material property by name: "_MainTex" the main texture, "_NormalMap"
  // the normal map.
  void set_texture_offset(const std::string& property, vec2 offset);
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  int depth = 0;  // the highest depth among active cameras is the main camera
};

// Follows its anchor smoothly from behind and above; the anchor can change at any moment. The
// direction it looks from turns after the anchor's heading, damped, and four times slower while the
// anchor reverses, so that backing up and steering does not swing the view round.
class FollowCamera : public Component {
 public:
  Ref<GameObject> anchor;  // may be empty
  float distance = 12;
  float height = 6;
  float smoothing = 4;      // higher follows more tightly
  float turnSmoothing = 3;  // the same for the direction it looks from

  void set_anchor(GameObject* target) { anchor = target; }
  // Follows the active object at a scene path from now on: scene events hand the view to a
  // vehicle this way. A path that names nothing is logged and the anchor stays.
  void Follow(const std::string& path);

  void on_start() override;
  void on_late_frame() override;

 private:
  void place(float blend);
  float yaw_ = 0;  // degrees: the heading the camera looks along
  vec3 last_anchor_{0};
  bool placed_ = false;
};

// Orbits a target at a yaw ("look angle") and pitch, and never clips into geometry nor comes closer
// to the target than `closestDistance`: a ray cast from the target towards the camera finds the
// first wall of the physics scene (the target's own colliders and triggers do not count). The player orbits by dragging
// the mouse or one finger (not when the drag starts on the overlay), zooms by pinching two fingers or by the wheel,
// which the window writes to the axis "Mouse ScrollWheel" (+1 a notch away from the player: closer).
class FreeLookCamera : public Component {
 public:
  Ref<GameObject> target;  // may be empty
  float lookAngle = 0;     // yaw, degrees
  float pitch = 30;
  float distance = 20;
  float closestDistance = 4;
  float farthestDistance = 200;  // zooming out stops here
  float turnSpeed = 1.5f;        // orbit degrees per 5 dragged pixels
  float smoothing = 6;           // higher follows a new target or orbit more tightly
  // Where the view starts each time it shows (the camera that showed before it), so that it glides
  // from there to its orbit; empty: it starts on its orbit.
  Ref<GameObject> startFrom;

  void set_target(GameObject* t) { target = t; }
  // Turns the view as a drag of that many window pixels does (right: yaw, down: pitch).
  void orbit(vec2 drag_pixels);
  // Moves out (factor > 1) or in, within closestDistance and farthestDistance.
  void zoom(float factor);

  void on_enable() override;
  void on_late_frame() override;

 private:
  void read_orbit_input();
  OrbitGesture gesture_;
  bool placed_ = false;  // placed since it showed: later changes glide
  vec3 aim_{0};
};

}  // namespace cy
