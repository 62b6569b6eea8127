/*
 * Reads OBJ text line by line into a flat-shaded mesh. Position and texture coordinate lines fill
 * two lists, and face lines look up entries in them and pass triangles to MeshData::add_triangle.
 * A face can thus refer only to elements defined above it. Malformed input ends the parse with a
 * RenderError, while statements of other kinds are skipped.
 */
#include "platform/render/obj_reader.hpp"

#include "platform/core/text_file.hpp"
#include "platform/render/render_error.hpp"

#include <charconv>
#include <vector>

namespace cy::render {
namespace {

// Holds the state of a single parse: the result is moved out at the end, so each text needs a
// fresh parser.
class ObjParser {
 public:
  explicit ObjParser(const std::string& source_name) : source_name_(source_name) {}

  MeshData parse(std::string_view text) {
    std::size_t start = 0;
    // `<=` lets the last line end without a newline; a text that does end in one gives a final
    // empty line, which is harmless.
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      ++line_number_;
      parse_line(text.substr(start, end - start));
      start = end + 1;
    }
    // Also reached when every face was degenerate, since add_triangle drops those.
    if (mesh_.indices.empty()) throw RenderError(source_name_ + ": the file holds no faces");
    return std::move(mesh_);
  }

 private:
  [[noreturn]] void fail(const std::string& problem) const {
    throw RenderError(source_name_ + ":" + std::to_string(line_number_) + ": " + problem);
  }

  static std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
      // Runs of blanks give no empty words, and the '\r' of Windows line endings counts as a
      // blank.
      if (j > i) words.push_back(line.substr(i, j - i));
      i = j;
    }
    return words;
  }

  float number(std::string_view word) const {
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed, so "1.5x" fails instead of being read as 1.5.
    if (error != std::errc() || end != word.data() + word.size()) fail("'" + std::string(word) + "' is not a number");
    return value;
  }

  // OBJ indices count from 1; negative ones count back from the latest element.
  std::size_t resolve(std::string_view word, std::size_t count, const char* what) const {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value == 0)
      fail(std::string("'") + std::string(word) + "' is not a valid " + what + " index");
    // With 5 elements, "5" and "-1" both give index 4, while "6" gives 5 and "-6" gives -1, which
    // the range check rejects.
    const long long index = value > 0 ? value - 1 : static_cast<long long>(count) + value;
    if (index < 0 || index >= static_cast<long long>(count))
      fail(std::string("face refers to ") + what + " " + std::to_string(value) + " but " + std::to_string(count) +
           " are defined");
    return static_cast<std::size_t>(index);
  }

  // "7/2/5" takes position 7 and texture coordinate 2 and ignores the normal; "7//5" and "7" leave
  // uv at zero.
  Vertex corner(std::string_view word) const {
    const std::size_t slash = word.find('/');
    Vertex v;
    v.position = positions_[resolve(word.substr(0, slash), positions_.size(), "position")];
    if (slash != std::string_view::npos) {
      std::string_view rest = word.substr(slash + 1);
      rest = rest.substr(0, rest.find('/'));
      if (!rest.empty()) v.uv = uvs_[resolve(rest, uvs_.size(), "texture coordinate")];
    }
    return v;
  }

  void parse_line(std::string_view line) {
    // A '#' starts a comment anywhere in the line; without one, find returns npos and the whole
    // line is kept.
    const std::vector<std::string_view> words = split(line.substr(0, line.find('#')));
    if (words.empty()) return;
    const std::string_view kind = words[0];
    if (kind == "v") {
      if (words.size() < 4) fail("a position needs 3 numbers");
      positions_.push_back({number(words[1]), number(words[2]), number(words[3])});
    } else if (kind == "vt") {
      if (words.size() < 3) fail("a texture coordinate needs 2 numbers");
      uvs_.push_back({number(words[1]), number(words[2])});
    } else if (kind == "f") {
      if (words.size() < 4) fail("a face needs at least 3 corners");
      const Vertex first = corner(words[1]);
      // Fans out from the first corner: 1 2 3 4 becomes 1 2 3 and 1 3 4, keeping the face's
      // winding.
      for (std::size_t i = 2; i + 1 < words.size(); ++i) {
        const Vertex b = corner(words[i]);
        const Vertex c = corner(words[i + 1]);
        mesh_.add_triangle(first.position, b.position, c.position, first.uv, b.uv, c.uv);
      }
    }
    // Normals, groups, smoothing and material statements do not change a flat-shaded mesh.
  }

  std::string source_name_;
  int line_number_ = 0;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec2> uvs_;
  MeshData mesh_;
};

}  // namespace

MeshData parse_obj(std::string_view text, const std::string& source_name) { return ObjParser(source_name).parse(text); }

MeshData load_obj(const std::string& path) {
  const std::optional<std::string> text = read_text_file(path);
  if (!text) throw RenderError(path + ": cannot open the model file");
  return parse_obj(*text, path);
}

}  // namespace cy::render
