/*
 * Builds meshes in two ways: flat faces for boxes and planes, and a profile turned around the Y
 * axis for cylinders, cones, spheres and capsules. Beams are boxes turned and moved into place,
 * and a girder is many beams appended to one mesh. Corner order decides which way a face points,
 * so both ways list corners in the same sense. Sizes are checked before any geometry is added, and
 * a bad one throws RenderError.
 */
#include "platform/render/primitives.hpp"

#include "platform/render/render_error.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace cy::render {
namespace {

// The tests are written as "greater than", so a NaN size fails them too.
void require(bool condition, const char* shape, const char* problem) {
  if (!condition) throw RenderError(std::string("mesh ") + shape + ": " + problem);
}

// One face of a box: outward normal n = cross(up, right), seen from outside right is +u, up is +v.
void add_face(MeshData& mesh, glm::vec3 centre, glm::vec3 right, glm::vec3 up) {
  // right and up are half the face's sides, so opposite corners lie a full side apart. Reversing
  // just one of them turns the face inward.
  mesh.add_quad(centre - right - up, centre - right + up, centre + right + up, centre + right - up);
}

struct ProfilePoint {
  float radius;
  float y;
};

// Sweeps a profile, listed from bottom to top along the outside, once around the Y axis.
// Rings of radius 0 close the solid at the poles.
MeshData revolve(const std::vector<ProfilePoint>& profile, int segments) {
  MeshData mesh;
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  // v advances by profile step, not by height: a cylinder has three bands, so its wall takes v
  // from 1/3 to 2/3 whatever its height.
  const float rows = static_cast<float>(profile.size() - 1);
  auto point = [&](std::size_t ring, int segment) {
    const float angle = step * static_cast<float>(segment);
    return glm::vec3(profile[ring].radius * std::cos(angle), profile[ring].y, profile[ring].radius * std::sin(angle));
  };
  // Each pair of neighbouring rings gives one band of quads: a cylinder of 16 segments has 3 x 16
  // = 48. The last segment ends at a full turn with u = 1, so the texture does not run backwards
  // across the seam.
  for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
    for (int segment = 0; segment < segments; ++segment) {
      const glm::vec2 uv_low{static_cast<float>(segment) / static_cast<float>(segments),
                             static_cast<float>(ring) / rows};
      const glm::vec2 uv_high{static_cast<float>(segment + 1) / static_cast<float>(segments),
                              static_cast<float>(ring + 1) / rows};
      // Bottom, top, next top, next bottom is the order add_face uses. It faces outward only while
      // the profile runs from bottom to top.
      mesh.add_quad(point(ring, segment), point(ring + 1, segment), point(ring + 1, segment + 1),
                    point(ring, segment + 1), uv_low, uv_high);
    }
  }
  return mesh;
}

// A quarter circle of `rings` steps from the equator to the pole, around centre height y.
void add_cap_profile(std::vector<ProfilePoint>& profile, float radius, float y, int rings, bool upper) {
  // Both ends are included, so this adds rings + 1 points. The lower cap inserts each at the
  // front, which puts its pole first and its equator last and keeps the profile rising; it
  // therefore has to be added to an empty profile.
  for (int i = 0; i <= rings; ++i) {
    const float angle = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
    const ProfilePoint p{radius * std::cos(angle), radius * std::sin(angle)};
    if (upper) profile.push_back({p.radius, y + p.y});
    else profile.insert(profile.begin(), {p.radius, y - p.y});
  }
}

}  // namespace

MeshData make_box(glm::vec3 size) {
  require(size.x > 0 && size.y > 0 && size.z > 0, "box", "every side must be longer than 0");
  const glm::vec3 h = size * 0.5f;
  MeshData mesh;
  // For each face cross(up, right) must point away from the centre: here +Y cross -X gives +Z.
  add_face(mesh, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0});
  add_face(mesh, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0});
  add_face(mesh, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
  add_face(mesh, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});
  add_face(mesh, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});
  add_face(mesh, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z});
  return mesh;
}

MeshData make_cylinder(float radius, float height, int segments) {
  require(radius > 0 && height > 0, "cylinder", "radius and height must be greater than 0");
  require(segments >= 3, "cylinder", "needs at least 3 segments");
  const float h = height * 0.5f;
  // The points on the axis make the end discs: bottom disc, wall, top disc.
  return revolve({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
}

MeshData make_cone(float radius, float height, int segments) {
  require(radius > 0 && height > 0, "cone", "radius and height must be greater than 0");
  require(segments >= 3, "cone", "needs at least 3 segments");
  const float h = height * 0.5f;
  return revolve({{0, -h}, {radius, -h}, {0, h}}, segments);
}

MeshData make_sphere(float radius, int segments, int rings) {
  require(radius > 0, "sphere", "radius must be greater than 0");
  require(segments >= 3 && rings >= 2, "sphere", "needs at least 3 segments and 2 rings");
  std::vector<ProfilePoint> profile;
  // Rings are counted from pole to pole and shared between the halves. 10 gives 5 each, so 11
  // points and 10 bands; an odd count loses one.
  const int quarter = std::max(1, rings / 2);
  add_cap_profile(profile, radius, 0.0f, quarter, false);
  profile.pop_back();  // the equator is listed again by the upper cap
  add_cap_profile(profile, radius, 0.0f, quarter, true);
  return revolve(profile, segments);
}

MeshData make_capsule(float radius, float height, int segments, int rings) {
  require(radius > 0, "capsule", "radius must be greater than 0");
  require(height >= 2 * radius, "capsule", "height must be at least twice the radius");
  require(segments >= 3 && rings >= 2, "capsule", "needs at least 3 segments and 2 rings");
  // Half the straight part: height 2 and radius 0.5 put the cap centres at -0.5 and 0.5 and the
  // poles at -1 and 1. Both equators stay in the profile, as the band between them is the wall.
  const float body = height * 0.5f - radius;
  std::vector<ProfilePoint> profile;
  const int quarter = std::max(1, rings / 2);
  add_cap_profile(profile, radius, -body, quarter, false);
  add_cap_profile(profile, radius, body, quarter, true);
  return revolve(profile, segments);
}

MeshData make_plane(float width, float depth) {
  require(width > 0 && depth > 0, "plane", "width and depth must be greater than 0");
  MeshData mesh;
  add_face(mesh, {0, 0, 0}, {width * 0.5f, 0, 0}, {0, 0, depth * 0.5f});
  return mesh;
}

MeshData make_beam(glm::vec3 from, glm::vec3 to, float thickness) {
  const glm::vec3 axis = to - from;
  const float length = glm::length(axis);
  require(length > 0 && thickness > 0, "beam", "length and thickness must be greater than 0");
  const glm::vec3 along = axis / length;
  // Within about 26 degrees of vertical the Y axis is too close to the beam's own direction: the
  // cross product would shrink towards zero and could not be normalised. X takes over there.
  const glm::vec3 reference = std::abs(along.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 side = glm::normalize(glm::cross(along, reference));
  const glm::vec3 other = glm::cross(side, along);  // keeps (side, along, other) right-handed: no mirroring
  // The box is long in Y, which the matrix turns onto the beam's direction before moving its
  // centre to the midpoint.
  MeshData mesh = make_box({thickness, length, thickness});
  mesh.transform(
      glm::mat4(glm::vec4(side, 0), glm::vec4(along, 0), glm::vec4(other, 0), glm::vec4((from + to) * 0.5f, 1)));
  return mesh;
}

MeshData make_girder(const GirderShape& shape) {
  require(shape.length > 0 && shape.width > 0, "girder", "length and width must be greater than 0");
  require(shape.bays >= 1, "girder", "needs at least 1 bay");
  // A width of 1 gives chords of 0.1 and braces of 0.06.
  const float chord = shape.chord_thickness > 0 ? shape.chord_thickness : shape.width * 0.1f;
  const float brace = chord * 0.6f;
  const float h = shape.width * 0.5f;
  const std::array<glm::vec2, 4> corners{{{-h, -h}, {h, -h}, {h, h}, {-h, h}}};
  // The wrap lets c + 1 name the next corner round, so corner 3 joins back to corner 0.
  auto at = [&](int corner, float y) { return glm::vec3(corners[corner % 4].x, y, corners[corner % 4].y); };

  MeshData mesh;
  for (int c = 0; c < 4; ++c) mesh.append(make_beam(at(c, 0), at(c, shape.length), chord));
  const float bay = shape.length / static_cast<float>(shape.bays);
  // There is one more strut ring than bays, so the last pass stops before the diagonals. The
  // default 8 bays make 4 chords, 36 struts and 32 diagonals.
  for (int b = 0; b <= shape.bays; ++b) {
    const float y = bay * static_cast<float>(b);
    for (int c = 0; c < 4; ++c) mesh.append(make_beam(at(c, y), at(c + 1, y), brace));
    if (b == shape.bays) break;
    for (int c = 0; c < 4; ++c) {
      // Odd bays swap the ends, so a diagonal starts at the corner where the one below it
      // finished.
      const bool rising = (b % 2) == 0;
      mesh.append(make_beam(at(rising ? c : c + 1, y), at(rising ? c + 1 : c, y + bay), brace));
    }
  }
  return mesh;
}

}  // namespace cy::render
