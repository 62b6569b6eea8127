/*
 * Loads the overlay's fonts and picks one per face. A failed display or icon font adds a line to
 * problems_ and leaves its pointer null, which face tests on each call before it settles for the
 * body font.
 */
#include "platform/render/font_set.hpp"

#include "platform/render/render_error.hpp"

#include <algorithm>

namespace cy::render {
namespace {

// {7, 3, 7} becomes {3, 1}, {7, 1}; without the sort and unique, a repeated icon would be baked
// twice.
std::vector<CodepointRange> single_codepoints(std::vector<std::uint32_t> codepoints) {
  std::sort(codepoints.begin(), codepoints.end());
  codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());
  std::vector<CodepointRange> ranges;
  for (std::uint32_t c : codepoints) ranges.push_back({c, 1});
  return ranges;
}

}  // namespace

FontSet::FontSet(const FontFiles& files) {
  try {
    body_ = std::make_unique<Font>(files.body);
  } catch (const RenderError& e) {
    // When the default font itself fails there is nothing left to try, so the error goes on to the
    // caller.
    if (files.body == default_font_path) throw;
    problems_.push_back(std::string(e.what()) + "; text uses " + default_font_path);
    body_ = std::make_unique<Font>(default_font_path);
  }
  // The body font is settled by now, so the messages below can name it as the replacement.
  const std::string& body_path = body_->path();
  const std::string body_name = body_path.substr(body_path.find_last_of('/') + 1);
  if (!files.display.empty()) {
    try {
      display_ = std::make_unique<Font>(files.display);
    } catch (const RenderError& e) {
      problems_.push_back(std::string(e.what()) + "; titles and buttons use " + body_name);
    }
  }
  if (!files.icons.empty() && !files.icon_codepoints.empty()) {
    try {
      icons_ = std::make_unique<Font>(files.icons, single_codepoints(files.icon_codepoints));
    } catch (const RenderError& e) {
      problems_.push_back(std::string(e.what()) + "; icons are drawn as their text in " + body_name);
    }
  }
}

const Font& FontSet::face(FontFace face) const {
  if (face == FontFace::display && display_) return *display_;
  if (face == FontFace::icons && icons_) return *icons_;
  return *body_;
}

}  // namespace cy::render
