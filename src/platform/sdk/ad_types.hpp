#pragma once
// The vocabulary of the mobile ads plug-in: formats, sizes, screen positions, requests and rewards.
#include <string>
#include <string_view>

namespace cy::sdk {

enum class AdFormat { banner, native_express, interstitial, rewarded_video };

// Where a banner or native ad sits on the screen. The codes are those of the game's configuration.
enum class AdPosition {
  top = 0,
  bottom = 1,
  top_left = 2,
  top_right = 3,
  bottom_left = 4,
  bottom_right = 5,
  center = 6
};

// The position as the ad log names it: "Top", "Bottom", "TopLeft", ... "Center".
std::string_view position_name(AdPosition position);

// In density-independent pixels. A width of full_width stretches across the screen (the smart banner);
// full_screen covers everything (interstitials and videos).
struct AdSize {
  static constexpr int full_width = -1;

  int width = 0;
  int height = 0;

  static AdSize banner() { return {320, 50}; }
  static AdSize medium_rectangle() { return {300, 250}; }
  static AdSize iab_banner() { return {468, 60}; }
  static AdSize leaderboard() { return {728, 90}; }
  static AdSize smart_banner() { return {full_width, 50}; }
  static AdSize full_screen() { return {full_width, full_width}; }
  static AdSize custom(int width, int height) { return {width, height}; }

  bool operator==(const AdSize&) const = default;
};

struct AdRequest {
  // A request from a registered test device: the placeholder is marked as a test ad.
  bool test_device = false;
};

struct Reward {
  std::string type;
  double amount = 0.0;
};

// How a video of the video-ad service ended.
enum class VideoResult { failed, skipped, finished };

std::string_view video_result_name(VideoResult result);

}  // namespace cy::sdk
