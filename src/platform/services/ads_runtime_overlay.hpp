#pragma once
// The placeholders of the local ad services on the screen overlay: a strip for a banner, a box for a
// native ad, and a full-screen card with a close button for an interstitial, a rewarded video or a
// video of the video-ad service. They are ordinary widgets on a canvas above the game's own, kept across
// scene loads, so they draw in a window and show in the trace (event "ad_overlay") when headless.
// Tapping a placeholder is a click on the ad; its close button closes it.
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/sdk/mobile_ads.hpp"
#include "platform/sdk/video_ads.hpp"

namespace cy::ads {

class AdOverlay {
 public:
  // The canvas order of the placeholders: above every canvas of the game's scenes.
  static constexpr int sort_order = 30000;
  static constexpr const char* root_name = "AdOverlay";

  // Rebuilds the placeholders when what is on screen changed since the last call.
  void sync(World& world, sdk::MobileAds& ads, sdk::VideoAdService& video);

 private:
  struct Shown {
    const void* what;  // the ad view, or the video service for its video
    std::string label;
    bool operator==(const Shown&) const = default;
  };

  GameObject& root(World& world);

  Ref<GameObject> root_;
  std::vector<Shown> shown_;
};

}  // namespace cy::ads
