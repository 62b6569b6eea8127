#pragma once
// The engine side of the monetisation layer: one process-wide owner of the web client, the clock of
// the local ad services, the local mobile ads plug-in, the video-ad service and analytics, plus the
// overlay that draws the ads on screen (downloaded pictures: ads_runtime_textures.hpp). As a frame-loop system
// it polls the web client and advances the ad clock by the frame's real time in `begin_frame`, so a
// headless run on the deterministic clock sees every load, close and download at the same frame.
//
//   cy::ads::AdsRuntime::configure({data_dir, {"fill=never"}});   // start-up (main) or a test
//   world.add_system(cy::ads::AdsRuntime::instance());
//   auto request = cy::ads::AdsRuntime::instance().web().get(address);
//   co_await cy::ads::finished(request);                        // inside a routine
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/routine.hpp"
#include "platform/core/world.hpp"
#include "platform/sdk/ad_config.hpp"
#include "platform/sdk/analytics.hpp"
#include "platform/sdk/mobile_ads.hpp"
#include "platform/sdk/sdk_clock.hpp"
#include "platform/sdk/video_ads.hpp"
#include "platform/services/ads_runtime_overlay.hpp"
#include "platform/services/ads_runtime_textures.hpp"
#include "platform/web/web_client.hpp"

namespace cy::ads {

struct RuntimeSetup {
  // ads.json is read from here and analytics.jsonl written here; empty: the settings store's folder.
  std::filesystem::path data_dir;
  // "key=value" ad settings (the --ad flags), applied over ads.json.
  std::vector<std::string> ad_settings;
  // Limits of every web request; unset: from the game's settings (web.* keys).
  std::optional<web::WebSettings> web;
  // Whether ad requests use the test units of a debug build; unset: the build's own flag.
  std::optional<bool> debug_build;
  // The cards of our own styled ads (ad_cards.hpp); empty: plain cards naming the ad's format.
  std::filesystem::path cards_file;
};

class AdsRuntime final : public System {
 public:
  // The runtime, made from an empty setup on first use.
  static AdsRuntime& instance();
  // Replaces the runtime. Throws sdk::SdkError naming ads.json, the --ad setting or the cards file at
  // fault; the previous runtime stays in place then. Remove the old one from every world before calling this.
  static AdsRuntime& configure(RuntimeSetup setup);

  explicit AdsRuntime(RuntimeSetup setup);
  ~AdsRuntime() override;

  // Started on first use, so that programs which never fetch anything start no network thread.
  web::WebClient& web();
  sdk::SdkClock& clock() { return clock_; }
  sdk::MobileAds& mobile_ads() { return mobile_ads_; }
  sdk::VideoAdService& video() { return video_; }
  // The device's one full-screen slot: the local services' interstitials, rewarded videos and videos
  // take it, and so does the game's own full-screen ad.
  sdk::AdScreen& screen() { return *screen_; }
  // A full-screen ad is on the screen.
  bool full_screen_ad_showing() const { return screen_->busy(); }
  // Opened on first use; its lines also go to the trace as event "analytics".
  sdk::Analytics& analytics();
  const sdk::AdConfig& ad_config() const { return config_; }
  bool debug_build() const { return debug_build_; }

  void begin_frame(World& world) override;
  // The back key (Escape, or the pad's B) closes the full-screen ad at the front once it may be closed.
  void end_frame(World& world) override;

 private:
  RuntimeSetup setup_;
  sdk::AdConfig config_;
  bool debug_build_;
  sdk::SdkClock clock_;
  std::shared_ptr<sdk::AdScreen> screen_ = std::make_shared<sdk::AdScreen>();
  sdk::MobileAds mobile_ads_;
  sdk::VideoAdService video_;
  std::unique_ptr<web::WebClient> web_;
  std::unique_ptr<sdk::Analytics> analytics_;
  AdOverlay overlay_;
};

// Awaited in a routine: resumes in the first frame in which `request` has finished.
Wait finished(web::WebRequestHandle request);

}  // namespace cy::ads
