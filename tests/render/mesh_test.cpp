// Procedural meshes and the OBJ reader, without GL.
#include "platform/render/frustum.hpp"
#include "platform/render/obj_reader.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/render_error.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>

namespace cy::render {
namespace {

// The tests check generated and parsed meshes from their raw vertices and indices. Triangle t uses
// indices 3t to 3t + 2, and the two helpers derive its normal and centre from those corners,
// independently of the stored normals. Expected sizes and counts are worked out from each shape's
// dimensions, and bad input must raise a RenderError whose text identifies the problem.
glm::vec3 face_normal(const MeshData& mesh, std::size_t triangle) {
  const glm::vec3 a = mesh.vertices[mesh.indices[triangle * 3]].position;
  const glm::vec3 b = mesh.vertices[mesh.indices[triangle * 3 + 1]].position;
  const glm::vec3 c = mesh.vertices[mesh.indices[triangle * 3 + 2]].position;
  return glm::normalize(glm::cross(b - a, c - a));
}

glm::vec3 face_centre(const MeshData& mesh, std::size_t triangle) {
  glm::vec3 sum(0.0f);
  for (int k = 0; k < 3; ++k) sum += mesh.vertices[mesh.indices[triangle * 3 + k]].position;
  return sum / 3.0f;
}

// Convex solids around the origin: every face must turn outward, both by its winding (which the
// renderer culls by) and by the normal it is lit with, and all three corners share that normal.
TEST(Primitives, ConvexSolidsFaceOutwardAndAreFlatShaded) {
  // The radius is half the solid's longest diagonal. A 2 by 4 by 6 box has half sides 1, 2 and 3,
  // giving the root of 14; the beam's diagonal joins its length, the root of 14, with two
  // thicknesses of 0.2.
  struct Case {
    const char* name;
    MeshData mesh;
    float radius;  // expected bounding radius
  };
  const Case cases[] = {
      {"box", make_box({2, 4, 6}), std::sqrt(1.0f + 4.0f + 9.0f)},
      {"cylinder", make_cylinder(1, 4, 12), std::sqrt(1.0f + 4.0f)},
      {"cone", make_cone(1, 2, 12), std::sqrt(2.0f)},
      {"sphere", make_sphere(2, 12, 8), 2.0f},
      {"capsule", make_capsule(0.5f, 3, 12, 6), 1.5f},
      {"beam", make_beam({0, 0, 0}, {1, 2, 3}, 0.2f), 0.5f * std::sqrt(14.0f + 2 * 0.04f)},
  };
  for (const Case& c : cases) {
    ASSERT_GT(c.mesh.triangle_count(), 0u) << c.name;
    const glm::vec3 centre = c.mesh.bounds().centre;
    for (std::size_t t = 0; t < c.mesh.triangle_count(); ++t) {
      const glm::vec3 winding = face_normal(c.mesh, t);
      // The centre of a convex solid lies behind all its faces, so a positive product means
      // outward. A triangle without area gives a NaN normal and fails here too.
      ASSERT_GT(glm::dot(winding, face_centre(c.mesh, t) - centre), 0.0f) << c.name << " triangle " << t;
      // A product above 0.999 allows less than 3 degrees between the stored normal and the face.
      for (int k = 0; k < 3; ++k)
        ASSERT_GT(glm::dot(c.mesh.vertices[c.mesh.indices[t * 3 + k]].normal, winding), 0.999f)
            << c.name << " triangle " << t;
    }
    // The 2 percent leaves room for round shapes built from flat faces.
    EXPECT_NEAR(c.mesh.bounds().radius, c.radius, c.radius * 0.02f) << c.name;
  }
}

TEST(Primitives, PlaneFacesUp) {
  const MeshData plane = make_plane(4, 2);
  ASSERT_EQ(plane.triangle_count(), 2u);
  for (std::size_t t = 0; t < 2; ++t) EXPECT_GT(face_normal(plane, t).y, 0.999f);
  EXPECT_NEAR(plane.bounds().radius, std::sqrt(4.0f + 1.0f), 1e-5f);
}

TEST(Primitives, GirderHasChordsStrutsAndBracingAlongItsLength) {
  const GirderShape shape{12, 1.5f, 6, 0.15f};
  const MeshData girder = make_girder(shape);
  // Four chords, four struts at each of the bays + 1 levels and four braces per bay: with 6 bays,
  // 4 + 28 + 24 = 56 members. Each is a box of 12 triangles, 672 in all.
  const int members = 4 + 4 * (shape.bays + 1) + 4 * shape.bays;
  EXPECT_EQ(girder.triangle_count(), static_cast<std::size_t>(members * 12));
  float low = 1e9f, high = -1e9f;
  glm::vec2 extent(0.0f);
  for (const Vertex& v : girder.vertices) {
    low = std::min(low, v.position.y);
    high = std::max(high, v.position.y);
    extent = glm::max(extent, glm::abs(glm::vec2(v.position.x, v.position.z)));
  }
  EXPECT_NEAR(low, 0.0f, 0.1f) << "stands on the origin";
  EXPECT_NEAR(high, shape.length, 0.1f);
  // Chords are centred on the girder's corners, so half their thickness sticks out: 0.75 + 0.075 =
  // 0.825.
  EXPECT_NEAR(extent.x, shape.width / 2 + shape.chord_thickness / 2, 0.02f);
  EXPECT_NEAR(extent.y, shape.width / 2 + shape.chord_thickness / 2, 0.02f);
}

TEST(Primitives, BadSizesAreReportedWithTheShape) {
  // Each call has one bad value: a box with no height, a cylinder with two sides, a capsule
  // shorter than its two round ends and a girder without bays.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"box",
       [] {
         make_box({1, 0, 1});
       }},
      {"cylinder", [] { make_cylinder(1, 1, 2); }},
      {"capsule", [] { make_capsule(1, 1); }},
      {"girder",
       [] {
         make_girder({10, 1, 0});
       }},
  };
  for (const auto& [shape, make] : cases) {
    try {
      make();
      // Unlike FAIL, this lets the loop go on to the remaining shapes.
      ADD_FAILURE() << shape << " accepted a bad size";
    } catch (const RenderError& error) {
      EXPECT_NE(std::string(error.what()).find(shape), std::string::npos) << error.what();
    }
  }
}

TEST(Frustum, CullsSpheresOutsideTheViewVolume) {
  // An orthographic box from -1 to 1 on every axis.
  const Frustum box(glm::mat4(1.0f));
  EXPECT_TRUE(box.intersects({{0, 0, 0}, 0.1f}));
  // The sphere reaches back to 1.5 - 0.6 = 0.9, inside the limit of 1. With radius 0.4 it stops at
  // 1.1 and is culled.
  EXPECT_TRUE(box.intersects({{1.5f, 0, 0}, 0.6f})) << "overlapping the edge counts as inside";
  EXPECT_FALSE(box.intersects({{1.5f, 0, 0}, 0.4f}));
  EXPECT_FALSE(box.intersects({{0, 0, -3}, 1.0f}));
  // The scale applies before the move: x = 1 * 1 + 5 = 6, and the radius grows by the largest
  // factor, 3.
  const BoundingSphere moved =
      transform_sphere({{1, 0, 0}, 1}, glm::scale(glm::translate(glm::mat4(1), {5, 0, 0}), {1, 3, 1}));
  EXPECT_FLOAT_EQ(moved.centre.x, 6.0f);
  EXPECT_FLOAT_EQ(moved.radius, 3.0f) << "the largest axis scale bounds the sphere";
}

TEST(ObjReader, ReadsPolygonsWithTextureCoordinatesAndRelativeIndices) {
  // Negative indices count back from the latest definition: with four positions, -4 is the first,
  // -2 the third and -1 the fourth.
  const MeshData mesh = parse_obj(
      "# a quad\n"
      "v 0 0 0\nv 0 1 0\nv 1 1 0\nv 1 0 0\n"
      "vt 0 0\nvt 0 1\nvt 1 1\nvt 1 0\n"
      "vn 0 0 -1\n"
      "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
      "f -4/-4 -2/-2 -1/-1\n",
      "quad.obj");
  // The four-cornered face splits into two triangles, and the second face adds one.
  ASSERT_EQ(mesh.triangle_count(), 3u);
  EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(1, 1));
  EXPECT_EQ(face_normal(mesh, 0), glm::vec3(0, 0, -1)) << "normals come from the winding";
  EXPECT_EQ(mesh.vertices[0].normal, glm::vec3(0, 0, -1));
  // Each triangle has its own three vertices, so vertex 7 is the second corner of the last
  // triangle, the one written as -2.
  EXPECT_EQ(mesh.vertices[7].position, glm::vec3(1, 1, 0));
}

TEST(ObjReader, ReportsTheFileLineAndProblem) {
  // Lines count from 1. The last message has no line number because the problem belongs to the
  // file as a whole.
  const std::pair<const char*, const char*> cases[] = {
      {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "piece.obj:3: face refers to position 3 but 2 are defined"},
      {"v 0 0 zero\n", "piece.obj:1: 'zero' is not a number"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "piece.obj:4: a face needs at least 3 corners"},
      {"v 0 0 0\n", "piece.obj: the file holds no faces"},
  };
  for (const auto& [text, message] : cases) {
    try {
      parse_obj(text, "piece.obj");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const RenderError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
  EXPECT_THROW(load_obj("/nonexistent/piece.obj"), RenderError);
}

}  // namespace
}  // namespace cy::render
