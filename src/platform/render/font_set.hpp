#pragma once
// The overlay's typefaces: body text, display text (titles and buttons) and icons. A display or
// icon font that cannot be read is a problem reported, not a failure: display text falls back to
// the body font and icons are drawn as their fall-back text.
#include "platform/render/font.hpp"

#include <memory>
#include <string>
#include <vector>

namespace cy::render {

enum class FontFace { body, display, icons };

struct FontFiles {
  std::string body = default_font_path;
  std::string display;  // empty: the body font
  std::string icons;    // empty: no icon font
  std::vector<std::uint32_t> icon_codepoints;
};

class FontSet {
 public:
  // A body font that cannot be read falls back to DejaVu Sans, which must load (RenderError
  // otherwise); the others fall back as above.
  explicit FontSet(const FontFiles& files = {});

  const Font& face(FontFace face) const;
  bool has_icons() const { return icons_ != nullptr; }
  // One line per font that could not be used, naming its file and what is used instead.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::unique_ptr<Font> body_, display_, icons_;
  std::vector<std::string> problems_;
};

}  // namespace cy::render
