// Binary glTF through tinygltf. The reader never trusts the file: every accessor is checked to
// lie inside its buffer, every index inside its vertices and every node, mesh, material and
// texture number inside its list before anything is read. glTF's right-handed space becomes the
// game's left-handed one by mirroring X (so a model's +Z front stays the game's forward), which
// also reverses every triangle's winding.
// tiny_gltf.h's writer uses file streams even when the file system is off.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <sstream>

#include "platform/core/text_file.hpp"
#include "platform/image/image_codec.hpp"
#include "platform/model/model.hpp"

namespace cy::model {
namespace {

// Model pictures are textures: 4096 pixels a side is plenty and keeps a bad file from asking for more.
constexpr std::int64_t kMaxImagePixels = std::int64_t{4096} * 4096;
// This matrix is its own inverse, which is why it can stand on both sides of a node's matrix to
// change its space.
const glm::mat4 kMirror = glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f});

// Reaches decode_image through tinygltf's untyped user pointer.
struct ImageContext {
  Detail detail;
};

// tinygltf calls this for the pictures while it loads, before Reader runs. For an outline it
// reports success without decoding, so the load goes on and the pixels stay empty; read returns
// before it would look at them.
bool decode_image(tinygltf::Image* out, const int index, std::string* err, std::string*, int, int,
                  const unsigned char* bytes, int size, void* user) {
  if (static_cast<const ImageContext*>(user)->detail == Detail::outline) return true;
  std::string problem;
  auto picture = image::decode(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)),
                               kMaxImagePixels, problem);
  if (!picture) {
    if (err) *err += "image " + std::to_string(index) + ": " + problem;
    return false;
  }
  out->width = picture->width;
  out->height = picture->height;
  // The decoder hands over four bytes a pixel, and picture later checks the size against that.
  out->component = 4;
  out->bits = 8;
  out->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  out->image = std::move(picture->rgba);
  return true;
}

// Converts one parsed file into a Model. It keeps a reference to the file, so the file must
// outlive it, while the Model it returns holds its own copies. A broken rule ends the whole read
// through fail; no partial model comes out.
class Reader {
 public:
  Reader(const tinygltf::Model& file, std::string source) : file_(file), source_(std::move(source)) {}

  // Nodes come first because primitives are added to them by the same number. Images and materials
  // keep the file's order, so the numbers stored in materials and primitives fit the new lists
  // unchanged. An outline stops after the nodes, with their names, parents and level distances
  // already checked.
  Model read(Detail detail) {
    Model out;
    read_nodes(out);
    if (detail == Detail::outline) return out;
    for (const tinygltf::Image& image : file_.images) out.images.push_back(picture(image));
    for (const tinygltf::Material& m : file_.materials) out.materials.push_back(material(m));
    for (size_t i = 0; i < file_.nodes.size(); ++i) {
      const int mesh = file_.nodes[i].mesh;
      // A negative number means the node has no mesh, as for a pure group.
      if (mesh < 0) continue;
      if (static_cast<size_t>(mesh) >= file_.meshes.size())
        fail("node " + name_of(i) + " names mesh " + std::to_string(mesh) + ", which does not exist");
      // A mesh shared by two nodes is converted once for each, so both get their own copy.
      for (const tinygltf::Primitive& p : file_.meshes[mesh].primitives)
        out.nodes[i].primitives.push_back(primitive(p, out.materials.size(), name_of(i)));
    }
    return out;
  }

 private:
  [[noreturn]] void fail(const std::string& problem) const { throw ModelError(source_ + ": " + problem); }

  static std::string metres(float m) {
    std::ostringstream out;
    out << m << " m";
    return out.str();
  }

  std::string name_of(size_t node) const { return "\"" + file_.nodes[node].name + "\""; }

  void read_nodes(Model& out) {
    const size_t count = file_.nodes.size();
    out.nodes.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const tinygltf::Node& n = file_.nodes[i];
      out.nodes[i].name = n.name;
      // Mirroring on both sides moves the matrix into the mirrored space: a translation of (2, 0,
      // 0) becomes (-2, 0, 0). Along a chain of parents the inner mirrors cancel in pairs, so the
      // local matrices still multiply up correctly.
      out.nodes[i].local = kMirror * local_matrix(n) * kMirror;
      for (const int child : n.children) {
        if (child < 0 || static_cast<size_t>(child) >= count)
          fail("node " + name_of(i) + " has child " + std::to_string(child) + ", which does not exist");
        // parent is -1 until some node claims the child, so a second claim shows up here, even
        // when one node lists the same child twice. A node that lists itself is refused too.
        if (out.nodes[child].parent != -1 || static_cast<size_t>(child) == i)
          fail("node " + name_of(child) + " has more than one parent");
        out.nodes[child].parent = static_cast<int>(i);
      }
    }
    // Single parents alone still allow a loop (a -> b -> a): walk up from every node.
    for (size_t i = 0; i < count; ++i) {
      size_t steps = 0;
      // A chain without a loop has fewer steps than there are nodes. With two nodes that are each
      // other's parent, the third step exceeds the count of 2 and ends the walk.
      for (int at = out.nodes[i].parent; at != -1; at = out.nodes[at].parent)
        if (++steps > count) fail("node " + name_of(i) + " is its own ancestor");
    }
    // These views point into out.nodes, which must not be resized while they are in use. Unnamed
    // nodes are left out, so there may be several.
    std::vector<std::string_view> names;
    for (const Node& n : out.nodes)
      if (!n.name.empty()) names.push_back(n.name);
    // Sorting brings equal names together for adjacent_find, and the binary search in
    // read_levels_of_detail relies on the same order.
    std::sort(names.begin(), names.end());
    if (auto twin = std::adjacent_find(names.begin(), names.end()); twin != names.end())
      fail("two nodes are named \"" + std::string(*twin) + "\"");
    read_levels_of_detail(out, names);
  }

  // Each level of detail has its base node and starts beyond the level before it.
  void read_levels_of_detail(Model& out, const std::vector<std::string_view>& sorted_names) const {
    // The inner map is ordered by level number, so the check below meets level 1 before level 2
    // wherever the nodes stand in the file.
    std::map<std::string_view, std::map<int, const Node*>> levels;  // base name -> level -> node
    for (size_t i = 0; i < out.nodes.size(); ++i) {
      Node& n = out.nodes[i];
      const LevelName level = level_name(n.name);
      if (level.level == 0) continue;
      const tinygltf::Value& extras = file_.nodes[i].extras;
      const tinygltf::Value* at = extras.IsObject() && extras.Has("lodDistance") ? &extras.Get("lodDistance") : nullptr;
      const double distance = at && at->IsNumber() ? at->GetNumberAsDouble() : 0.0;
      // A missing or non-numeric distance has become 0 and fails here. The test is written as a
      // negation so that NaN, which fails any comparison, is refused as well.
      if (!(distance > 0 && distance < 1e6))
        fail("node " + name_of(i) + " is a level of detail without a lodDistance (metres, above 0) in its extras");
      n.lod_distance = static_cast<float>(distance);
      // Names are unique and level numbers have no leading zeros, so two nodes cannot claim the
      // same entry.
      levels[level.base][level.level] = &n;
    }
    for (const auto& [base, by_level] : levels) {
      // The base must exist as a node of its own. Gaps between levels are accepted: levels 1 and 3
      // without 2 pass.
      if (!std::binary_search(sorted_names.begin(), sorted_names.end(), base))
        fail("node \"" + by_level.begin()->second->name + "\" is a level of detail of \"" + std::string(base) +
             "\", which the file lacks");
      const Node* nearer = nullptr;
      for (const auto& [level, node] : by_level) {
        // Strictly farther: 20 then 45 passes, 20 then 20 fails. The first level has nothing to be
        // compared with.
        if (nearer && !(node->lod_distance > nearer->lod_distance))
          fail("node \"" + node->name + "\" starts at " + metres(node->lod_distance) + ", not beyond \"" +
               nearer->name + "\" (" + metres(nearer->lod_distance) + ")");
        nearer = node;
      }
    }
  }

  // A full 16-number matrix wins over separate parts. Otherwise the parts are multiplied as
  // translation, rotation, scale, so a point is scaled first and moved last; a part that is absent
  // counts as identity.
  glm::mat4 local_matrix(const tinygltf::Node& n) const {
    if (n.matrix.size() == 16) {
      glm::mat4 m;
      // glTF and glm both store matrices column by column, so the numbers are copied in order.
      for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[i]);
      return m;
    }
    glm::mat4 m(1.0f);
    if (n.translation.size() == 3)
      m = glm::translate(m, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
    if (n.rotation.size() == 4) {
      // glTF stores x, y, z, w, while this constructor takes w first.
      const glm::quat q(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                        static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
      // A zero quaternion has no direction to normalise, and NaN fails the negated test too.
      if (!(glm::length(q) > 1e-6f)) fail("a node's rotation is not a rotation");
      m *= glm::mat4_cast(glm::normalize(q));
    }
    if (n.scale.size() == 3) m = glm::scale(m, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
    return m;
  }

  image::Image picture(const tinygltf::Image& in) const {
    image::Image out;
    out.width = in.width;
    out.height = in.height;
    out.rgba = in.image;
    // A 2 by 3 picture must hold exactly 24 bytes. The width is widened before multiplying, so the
    // product is not computed in int.
    if (out.width <= 0 || out.height <= 0 || out.rgba.size() != static_cast<size_t>(out.width) * out.height * 4)
      fail("image \"" + in.name + "\" holds no picture");
    return out;
  }

  // Follows a texture number to its image number. -1 means the material has no such texture and is
  // passed on; a texture that exists but has no valid image is an error.
  int image_of(int texture) const {
    if (texture < 0) return -1;
    if (static_cast<size_t>(texture) >= file_.textures.size())
      fail("texture " + std::to_string(texture) + " does not exist");
    const int source = file_.textures[texture].source;
    if (source < 0 || static_cast<size_t>(source) >= file_.images.size())
      fail("texture " + std::to_string(texture) + " names no image");
    return source;
  }

  SurfaceMaterial material(const tinygltf::Material& in) const {
    SurfaceMaterial m;
    m.name = in.name;
    const auto& pbr = in.pbrMetallicRoughness;
    // A factor list of another length is ignored, and the SurfaceMaterial keeps its own default.
    if (pbr.baseColorFactor.size() == 4)
      m.base_colour =
          glm::vec4(pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2], pbr.baseColorFactor[3]);
    m.metallic = static_cast<float>(pbr.metallicFactor);
    m.roughness = static_cast<float>(pbr.roughnessFactor);
    if (in.emissiveFactor.size() == 3)
      m.emissive = glm::vec3(in.emissiveFactor[0], in.emissiveFactor[1], in.emissiveFactor[2]);
    m.base_colour_image = image_of(pbr.baseColorTexture.index);
    m.metal_rough_image = image_of(pbr.metallicRoughnessTexture.index);
    m.normal_image = image_of(in.normalTexture.index);
    m.occlusion_image = image_of(in.occlusionTexture.index);
    m.emissive_image = image_of(in.emissiveTexture.index);
    // Only blending counts as transparent; cut-out materials (MASK) are treated as solid.
    m.transparent = in.alphaMode == "BLEND";
    return m;
  }

  // The bytes of one accessor's elements, checked to lie inside its view and buffer.
  struct Elements {
    // Points into the file's buffer without copying, so it is valid only while the parsed file
    // lives.
    const unsigned char* first = nullptr;
    size_t stride = 0;
    size_t count = 0;
    int component_type = 0;
    bool normalized = false;
  };

  // Follows accessor, buffer view and buffer, checking each number before it is used as an index.
  // Callers may then read count elements, stride bytes apart, without further bounds checks.
  // `what` opens the error text, so it should name the node and the data.
  Elements elements(int index, int type, const std::string& what) const {
    if (index < 0 || static_cast<size_t>(index) >= file_.accessors.size()) fail(what + ": no such accessor");
    const tinygltf::Accessor& a = file_.accessors[index];
    if (a.type != type) fail(what + ": wrong element type");
    if (a.sparse.isSparse) fail(what + ": sparse accessors are not read");
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= file_.bufferViews.size())
      fail(what + ": no buffer view");
    const tinygltf::BufferView& view = file_.bufferViews[a.bufferView];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= file_.buffers.size()) fail(what + ": no buffer");
    const auto& buffer = file_.buffers[view.buffer].data;
    const int component = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    if (component <= 0 || components <= 0) fail(what + ": unknown component type");
    const std::uint64_t element = static_cast<std::uint64_t>(component) * components;
    // A stride of 0 means tightly packed: three floats then lie 12 bytes apart.
    const std::uint64_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element) fail(what + ": elements overlap");
    const std::uint64_t count = a.count;
    // The last element needs only its own bytes, not a whole stride: 3 elements of 12 bytes at
    // stride 16 span 16 * 2 + 12 = 44 bytes. Zero elements are handled apart because count - 1
    // would wrap around.
    const std::uint64_t span = count == 0 ? 0 : stride * (count - 1) + element;
    const std::uint64_t view_end = static_cast<std::uint64_t>(view.byteOffset) + view.byteLength;
    // Two bounds together: the view must end inside the buffer, and the elements must end inside
    // the view.
    if (view_end > buffer.size() || static_cast<std::uint64_t>(a.byteOffset) + span > view.byteLength)
      fail(what + ": reaches past the end of its buffer");
    return {buffer.data() + view.byteOffset + a.byteOffset, static_cast<size_t>(stride), static_cast<size_t>(count),
            a.componentType, a.normalized};
  }

  // One component of an element as a float (normalised integers as glTF defines them).
  static float component(const Elements& e, size_t element, int index) {
    const unsigned char* at = e.first + element * e.stride;
    switch (e.component_type) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        // Copied byte by byte because the address need not be aligned for a float.
        std::memcpy(&v, at + 4 * index, 4);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        // Normalised bytes map 0 to 255 onto 0 to 1, so 51 gives 0.2.
        return at[index] / (e.normalized ? 255.0f : 1.0f);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, at + 2 * index, 2);
        return v / (e.normalized ? 65535.0f : 1.0f);
      }
      default:
        // Not reached through floats, which refuses other component types before it reads.
        return 0.0f;
    }
  }

  // N must not exceed the component count of `type`: elements checks the bounds for `type`, while
  // the loop here reads N components.
  template <int N>
  std::vector<glm::vec<N, float>> floats(int index, int type, bool integers_allowed, const std::string& what) const {
    const Elements e = elements(index, type, what);
    const bool integer = e.component_type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                         e.component_type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    // Integers pass only where the caller allows them and the accessor marks them as normalised;
    // positions and normals must be floats.
    if (e.component_type != TINYGLTF_COMPONENT_TYPE_FLOAT && !(integers_allowed && integer && e.normalized))
      fail(what + ": wrong component type");
    std::vector<glm::vec<N, float>> out(e.count);
    for (size_t i = 0; i < e.count; ++i)
      for (int c = 0; c < N; ++c) out[i][c] = component(e, i, c);
    return out;
  }

  // Widens the index types to 32 bits. The values are not compared with the vertex count here;
  // primitive does that.
  std::vector<std::uint32_t> indices(int index, const std::string& what) const {
    const Elements e = elements(index, TINYGLTF_TYPE_SCALAR, what);
    std::vector<std::uint32_t> out(e.count);
    for (size_t i = 0; i < e.count; ++i) {
      const unsigned char* at = e.first + i * e.stride;
      switch (e.component_type) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          out[i] = *at;
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t v;
          std::memcpy(&v, at, 2);
          out[i] = v;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
          std::memcpy(&out[i], at, 4);
          break;
        default:
          fail(what + ": indices must be unsigned integers");
      }
    }
    return out;
  }

  // Gives -1 for an absent attribute, which callers take as "not in the file" and not as an error.
  int attribute(const tinygltf::Primitive& p, const char* name) const {
    const auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
  }

  // COLOR_0 as RGB or RGBA, floats or normalised integers; the alpha is not read.
  std::vector<glm::vec3> colours_of(const tinygltf::Primitive& p, const std::string& what) const {
    const int a = attribute(p, "COLOR_0");
    if (a < 0) return {};
    // The number is tested before the accessor's type is looked at. One out of range falls through
    // to the RGB case, where elements reports it.
    if (static_cast<size_t>(a) < file_.accessors.size() && file_.accessors[a].type == TINYGLTF_TYPE_VEC4) {
      const auto rgba = floats<4>(a, TINYGLTF_TYPE_VEC4, true, what + " colours");
      // Building a vec3 from a vec4 drops the fourth component.
      return std::vector<glm::vec3>(rgba.begin(), rgba.end());
    }
    return floats<3>(a, TINYGLTF_TYPE_VEC3, true, what + " colours");
  }

  // Reads the attributes, mirrors them, settles the indices and then fixes the winding. The order
  // matters: indices are checked before anything looks up a corner through them, and flat normals
  // are computed from the corrected winding.
  Primitive primitive(const tinygltf::Primitive& p, size_t materials, const std::string& node) const {
    const std::string what = "node " + node;
    // A mode of -1 passes as triangles, which is glTF's default.
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) fail(what + ": only triangles are drawn");
    // A primitive without a material has -1, which passes and is kept.
    if (p.material >= static_cast<int>(materials))
      fail(what + ": material " + std::to_string(p.material) + " does not exist");
    const int position_accessor = attribute(p, "POSITION");
    if (position_accessor < 0) fail(what + ": a primitive has no positions");
    const auto positions = floats<3>(position_accessor, TINYGLTF_TYPE_VEC3, false, what + " positions");
    std::vector<glm::vec3> normals;
    if (int a = attribute(p, "NORMAL"); a >= 0) normals = floats<3>(a, TINYGLTF_TYPE_VEC3, false, what + " normals");
    std::vector<glm::vec2> uvs;
    if (int a = attribute(p, "TEXCOORD_0"); a >= 0)
      uvs = floats<2>(a, TINYGLTF_TYPE_VEC2, true, what + " texture coordinates");
    const std::vector<glm::vec3> colours = colours_of(p, what);
    // An optional attribute is either empty or as long as the positions, so the loop below can use
    // one index for them all.
    if ((!normals.empty() && normals.size() != positions.size()) || (!uvs.empty() && uvs.size() != positions.size()) ||
        (!colours.empty() && colours.size() != positions.size()))
      fail(what + ": a primitive's attributes differ in length");

    Primitive out;
    out.material = p.material;
    out.corners.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
      Corner& c = out.corners[i];
      // The same mirror as the node matrices get; mirroring only one of the two would pull the
      // parts of a model apart.
      c.position = glm::vec3(-positions[i].x, positions[i].y, positions[i].z);
      if (!normals.empty()) c.normal = glm::vec3(-normals[i].x, normals[i].y, normals[i].z);
      if (!uvs.empty()) c.uv = uvs[i];
      if (!colours.empty()) c.colour = colours[i];
    }
    if (p.indices >= 0) {
      out.indices = indices(p.indices, what + " indices");
    } else {
      // Without indices the vertices are taken in file order, three to a triangle, so the steps
      // below need no second case.
      out.indices.resize(positions.size());
      for (size_t i = 0; i < positions.size(); ++i) out.indices[i] = static_cast<std::uint32_t>(i);
    }
    if (out.indices.size() % 3 != 0) fail(what + ": a primitive's corner count is not a multiple of three");
    for (const std::uint32_t i : out.indices)
      if (i >= positions.size()) fail(what + ": an index points past the primitive's vertices");
    // The mirror turns every triangle inside out; swapping two corners turns it back.
    for (size_t t = 0; t < out.indices.size(); t += 3) std::swap(out.indices[t + 1], out.indices[t + 2]);
    // Must follow the swap: the cross product takes its direction from the corner order, and the
    // old order would point the normals inwards.
    if (normals.empty()) flat_normals(out);
    return out;
  }

  // Without normals in the file every triangle faces its own way; its corners are split so that
  // neighbours do not share a normal.
  static void flat_normals(Primitive& p) {
    std::vector<Corner> corners;
    corners.reserve(p.indices.size());
    for (size_t t = 0; t < p.indices.size(); t += 3) {
      // Copies, because one corner may serve several triangles and needs a different normal in
      // each. A square of 4 corners and 6 indices ends up with 6 corners.
      Corner a = p.corners[p.indices[t]], b = p.corners[p.indices[t + 1]], c = p.corners[p.indices[t + 2]];
      const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
      const float len = glm::length(n);
      // A triangle without area has no direction, so it gets straight up instead of a division by
      // zero.
      a.normal = b.normal = c.normal = len > 0 ? n / len : glm::vec3(0, 1, 0);
      corners.insert(corners.end(), {a, b, c});
    }
    // Replaced only after the loop, which still reads the old corners through the old indices. The
    // new indices then simply count up.
    p.corners = std::move(corners);
    for (size_t i = 0; i < p.indices.size(); ++i) p.indices[i] = static_cast<std::uint32_t>(i);
  }

  const tinygltf::Model& file_;
  std::string source_;
};

}  // namespace

// Counts this node's own primitives, not those of its children. The reader has made sure that
// index counts divide by three.
std::size_t Node::triangle_count() const {
  std::size_t n = 0;
  for (const Primitive& p : primitives) n += p.indices.size() / 3;
  return n;
}

// The pointer leads into nodes and is lost when that list is resized. nullptr when no node has the
// name.
const Node* Model::find(std::string_view name) const {
  for (const Node& n : nodes)
    if (n.name == name) return &n;
  return nullptr;
}

// The base node is level 0 and is not in the result, which is empty when there are no further
// levels. Sorting by number puts level 10 after level 2, which sorting by name would not.
std::vector<const Node*> Model::levels_of_detail(std::string_view name) const {
  std::vector<std::pair<int, const Node*>> found;
  for (const Node& n : nodes)
    if (const LevelName level = level_name(n.name); level.level > 0 && level.base == name)
      found.emplace_back(level.level, &n);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const Node*> out;
  for (const auto& [level, node] : found) out.push_back(node);
  return out;
}

// Splits "Crane_LOD2" into "Crane" and 2. Names that do not fit come back whole with level 0:
// "_LOD1" has no base, "Crane_LOD0" and "Crane_LOD02" start with a zero, "Crane_LODx" has no
// number. The base is a view into node_name, so that text must outlive the result.
LevelName level_name(std::string_view node_name) {
  constexpr std::string_view kMark = "_LOD";
  // The last mark counts: "A_LOD1_LOD2" is level 2 of "A_LOD1".
  const size_t at = node_name.rfind(kMark);
  if (at == std::string_view::npos || at == 0) return {node_name, 0};
  const std::string_view digits = node_name.substr(at + kMark.size());
  // At most three digits, so the number stays at or below 999 and std::stoi cannot overflow.
  if (digits.empty() || digits.size() > 3 || digits.front() == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {node_name, 0};
  return {node_name.substr(0, at), std::stoi(std::string(digits))};
}

// The starts must ascend, since the walk stops at the first one not yet reached. With {0, 20, 50},
// a distance of 19.9 gives 0, 20 gives 1 and 70 gives 2. The first entry is not read, and an empty
// list gives 0.
std::size_t level_at(const std::vector<float>& starts, float distance) {
  std::size_t level = 0;
  while (level + 1 < starts.size() && distance >= starts[level + 1]) ++level;
  return level;
}

// Puts each parent's matrix on the left while walking up, so the node's own transform applies
// first and the root's last. The walk ends only if the parents form no loop, which read_nodes
// checks.
glm::mat4 Model::model_matrix(const Node& node) const {
  glm::mat4 m = node.local;
  for (int at = node.parent; at != -1; at = nodes[at].parent) m = nodes[at].local * m;
  return m;
}

Model parse_glb(std::string_view bytes, const std::string& source_name, Detail detail) {
  // tinygltf takes the length as an unsigned int; without this test the cast below would cut a
  // longer one short.
  if (bytes.size() > std::numeric_limits<unsigned int>::max()) throw ModelError(source_name + ": file too large");
  tinygltf::TinyGLTF loader;
  // The loader keeps this address, so the object has to live until the load has finished.
  ImageContext images{detail};
  loader.SetImageLoader(&decode_image, &images);
  tinygltf::Model file;
  std::string err, warn;
  if (!loader.LoadBinaryFromMemory(&file, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size()))) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    // The loader's own text, trimmed of trailing line breaks and spaces, goes in brackets; with no
    // text the brackets are left out.
    throw ModelError(source_name + ": not a readable binary glTF file" + (err.empty() ? "" : " (" + err + ")"));
  }
  return Reader(file, source_name).read(detail);
}

// The path also serves as the source name that opens the error messages.
Model load_glb(const std::string& path, Detail detail) {
  const std::optional<std::string> bytes = read_text_file(path);
  if (!bytes) throw ModelError(path + ": cannot read the file");
  return parse_glb(*bytes, path, detail);
}

}  // namespace cy::model
