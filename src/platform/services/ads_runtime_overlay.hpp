#pragma once
// The ads of the local ad services on the screen overlay: a strip for a banner, a box for a native ad,
// and a full-screen card for an interstitial, a rewarded video or a video of the video-ad service. By
// default each shows a styled card of the deck (the game's levels, tips, the credits); in test mode
// (`--ad mode=test`) the ad's unit and the fill state of every ad. They are ordinary widgets on a canvas
// above the game's own, kept across scene loads, so they draw in a window and show in the trace (event
// "ad_overlay") when headless.
//
// A full-screen card takes every tap and key while it is up. Its button opens the ad; its close button
// appears after close_delay seconds, and it or Escape (the back key) closes the card.
#include <map>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/sdk/mobile_ads.hpp"
#include "platform/sdk/video_ads.hpp"
#include "platform/services/ad_cards.hpp"
#include "platform/services/ad_faces.hpp"

namespace cy::ads {

class AdOverlay {
 public:
  // The canvas order of the cards: above every canvas of the game's scenes.
  static constexpr int sort_order = 30000;
  static constexpr const char* root_name = "AdOverlay";

  explicit AdOverlay(AdCardDeck deck = AdCardDeck()) : deck_(std::move(deck)) {}

  // Rebuilds the cards when what is on screen changed since the last call; `now` is the ad clock.
  void sync(World& world, sdk::MobileAds& ads, sdk::VideoAdService& video, double now);
  // The back key: closes the front full-screen card once its close button shows. False when none did.
  bool close_front();

 private:
  struct Shown {
    const void* what;  // the ad view, or the video service for its video
    AdFace face;
    bool closable;
    bool operator==(const Shown& other) const {
      return what == other.what && face == other.face && closable == other.closable;
    }
  };
  // What the overlay keeps of an ad while it stays on screen: its card and when it came up.
  struct Seen {
    const AdCard* card;
    double since;
  };

  GameObject& root(World& world);
  const Seen& seen(const void* what, double now);

  AdCardDeck deck_;
  Ref<GameObject> root_;
  std::vector<Shown> shown_;
  std::map<const void*, Seen> seen_;
  std::function<void()> close_front_;
};

}  // namespace cy::ads
