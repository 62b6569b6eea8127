#pragma once
// The level about to be played, on the loading screen: its picture, its name and a tip for it,
// chosen by `Level` of Preferences when the screen starts.
#include <string>
#include <vector>

#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class LevelPreview : public Component {
 public:
  Ref<Image> picture;
  Ref<Label> title;  // "Level N"
  Ref<Label> tip;
  std::vector<Picture> pictures;  // entry i for level i + 1
  std::vector<std::string> tips;  // entry i for level i + 1

  void on_start() override;
};

}  // namespace cy
