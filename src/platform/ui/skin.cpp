/*
 * Reads the skin file into fonts, icons and styles and answers lookups by name. load_skin reads
 * the text, parse_skin_text makes JSON of it, and parse_skin hands that to a SkinReader, which
 * checks keys, types and ranges as it goes. The first problem throws a SkinError naming its place;
 * load_skin turns that into a plain skin with a message, while the parse functions let it through.
 */
#include "platform/ui/skin.hpp"

#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/json_text.hpp"
#include "platform/core/load_context.hpp"
#include "platform/core/register.hpp"
#include "platform/core/suggest.hpp"
#include "platform/core/text_file.hpp"

namespace cy::ui {
namespace {

using nlohmann::json;

// Reads one skin file, naming the place of each problem.
class SkinReader {
 public:
  explicit SkinReader(std::string file) : file_(std::move(file)) {}

  Skin read(const json& doc) {
    Skin skin;
    const json& top = object(doc, "the skin file", {"fonts", "icons", "styles"});
    // Each section may be left out, and contains comes first because operator[] on a const json
    // must not be given a missing key.
    if (top.contains("fonts")) read_fonts(top["fonts"], skin.fonts);
    if (top.contains("icons")) read_icons(top["icons"], skin);
    if (top.contains("styles")) {
      for (const auto& [name, value] : object(top["styles"], "styles").items())
        skin.styles[name] = read_style(value, "styles." + name);
    }
    // Done once the icons are read, so that the fonts carry the codepoint of each named icon.
    for (const auto& [name, codepoint] : skin.icons) skin.fonts.icon_codepoints.push_back(codepoint);
    return skin;
  }

 private:
  [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
    throw SkinError(file_ + ": " + place + ": " + problem);
  }

  // Without keys the names are free, as for icons and styles; with them an unknown one fails, so a
  // misspelt setting does not go unnoticed. The result is v itself, so callers can loop over it
  // without a copy.
  const json& object(const json& v, const std::string& place, const std::vector<std::string>& keys = {}) const {
    if (!v.is_object()) fail(place, "expected an object, found " + detail::describe_json(v));
    if (!keys.empty()) {
      for (const auto& [key, value] : v.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
          fail(place, "unknown key \"" + key + "\"" + did_you_mean(key, keys));
      }
    }
    return v;
  }

  // A missing key leaves out at its default; the codec returns an error text, empty when the value
  // was read.
  template <class T>
  void field(const json& parent, const char* key, const std::string& place, T& out) const {
    if (!parent.contains(key)) return;
    LoadContext unused;
    if (std::string e = FieldCodec<T>::read(parent[key], out, unused, false); !e.empty()) fail(place + "." + key, e);
  }

  // Both bounds are allowed. The check also runs on the default when the key is missing, so a
  // default has to lie within its own range.
  void range(const json& parent, const char* key, const std::string& place, float& out, float low, float high) const {
    field(parent, key, place, out);
    if (out < low || out > high) {
      fail(place + "." + key, "must be between " + detail::float_json(low).dump() + " and " +
                                  detail::float_json(high).dump() + ", found " + detail::float_json(out).dump());
    }
  }

  void read_fonts(const json& v, render::FontFiles& fonts) const {
    const json& o = object(v, "fonts", {"body", "display", "icons"});
    field(o, "body", "fonts", fonts.body);
    field(o, "display", "fonts", fonts.display);
    field(o, "icons", "fonts", fonts.icons);
    // Reached only when the file has a fonts section: that must name a body font, while display
    // and icons may be left out.
    if (fonts.body.empty()) fail("fonts.body", "must name a font file");
  }

  void read_icons(const json& v, Skin& skin) const {
    for (const auto& [name, value] : object(v, "icons").items()) {
      const std::string place = "icons." + name;
      const std::string hex = value.is_string() ? value.get<std::string>() : "";
      std::uint32_t codepoint = 0;
      // The whole string has to be hexadecimal digits: "e034" gives 57396, while "0xe034" stops at
      // the x and fails. A value that is not a string became empty above and fails here with the
      // same message.
      const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), codepoint, 16);
      if (hex.empty() || ec != std::errc() || end != hex.data() + hex.size() || codepoint < 0x20 ||
          codepoint > 0x10FFFF)
        fail(place, "expected the icon's codepoint in hexadecimal (\"e034\"), found " + detail::describe_json(value));
      skin.icons[name] = codepoint;
    }
  }

  Style read_style(const json& v, const std::string& place) const {
    const json& o = object(v, place, {"radius", "ring", "sheen", "shadow", "hoverTint", "pressedTint", "pressedScale"});
    Style s;
    range(o, "radius", place, s.radius, 0, 10000);
    range(o, "ring", place, s.ring, 0, 10000);
    range(o, "sheen", place, s.sheen, 0, 1);
    range(o, "pressedScale", place, s.pressedScale, 0.5f, 1);
    field(o, "hoverTint", place, s.hoverTint);
    field(o, "pressedTint", place, s.pressedTint);
    if (o.contains("shadow")) {
      const std::string at = place + ".shadow";
      const json& shadow = object(o["shadow"], at, {"blur", "offset", "color"});
      range(shadow, "blur", at, s.shadow.blur, 0, 1000);
      field(shadow, "offset", at, s.shadow.offset);
      field(shadow, "color", at, s.shadow.color);
    }
    return s;
  }

  std::string file_;
};

template <class Map>
std::string unknown(const char* kind, std::string_view name, const Map& known) {
  if (known.find(name) != known.end()) return {};
  std::vector<std::string> names;
  for (const auto& [n, value] : known) names.push_back(n);
  return std::string("unknown ") + kind + " \"" + std::string(name) + "\"" + did_you_mean(name, names);
}

}  // namespace

// The pointer leads into the map, so it holds only while this Skin lives and keeps the style.
const Style* Skin::style(std::string_view name) const {
  const auto found = styles.find(name);
  return found == styles.end() ? nullptr : &found->second;
}

std::optional<std::uint32_t> Skin::icon(std::string_view name) const {
  const auto found = icons.find(name);
  return found == icons.end() ? std::nullopt : std::optional(found->second);
}

std::string Skin::style_problem(std::string_view name) const { return unknown("style", name, styles); }
std::string Skin::icon_problem(std::string_view name) const { return unknown("icon", name, icons); }

Skin parse_skin(const json& document, const std::string& file) { return SkinReader(file).read(document); }

Skin parse_skin_text(std::string_view text, const std::string& file) {
  std::string error;
  const std::optional<json> doc = parse_json_text(text, error);
  if (!doc) throw SkinError(file + ": " + error);
  return parse_skin(*doc, file);
}

LoadedSkin load_skin(const std::string& asset_dir) {
  const std::string path = asset_dir + "/" + kSkinFile;
  const std::optional<std::string> text = read_text_file(path);
  if (!text) return {Skin{}, path + ": cannot read the skin file; the interface is drawn plain"};
  // One bad value drops the whole skin, so a half-read one is never returned.
  try {
    return {parse_skin_text(*text, path), {}};
  } catch (const SkinError& e) {
    return {Skin{}, std::string(e.what()) + "; the interface is drawn plain"};
  }
}

}  // namespace cy::ui
