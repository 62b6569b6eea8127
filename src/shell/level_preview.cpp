/*
 * Fills the loading screen's card once, at its start, from the stored level number. Each widget
 * may be absent, and a level outside a list gets an empty picture or tip.
 */
#include "shell/level_preview.hpp"

#include "platform/core/register.hpp"
#include "shell/preferences.hpp"

namespace cy {

void LevelPreview::on_start() {
  const int level = Preferences::Instance().Level();
  // Unsigned, so level 0 becomes a huge index instead of -1; the range tests below turn it away.
  const auto entry = static_cast<std::size_t>(level - 1);
  if (Image* image = picture.get()) {
    // A level without a picture leaves the card in its own colour.
    if (level >= 1 && entry < pictures.size()) image->picture = pictures[entry];
    else image->picture = {};
  }
  if (Label* label = title.get()) label->text = "Level " + std::to_string(level);
  if (Label* label = tip.get()) label->text = level >= 1 && entry < tips.size() ? tips[entry] : "";
}

CY_COMPONENT(LevelPreview, "The loading screen's picture, name and tip of the level about to be played.") {
  r.field("picture", &LevelPreview::picture);
  r.field("title", &LevelPreview::title);
  r.field("tip", &LevelPreview::tip);
  r.field("pictures", &LevelPreview::pictures);
  r.field("tips", &LevelPreview::tips);
}

}  // namespace cy
