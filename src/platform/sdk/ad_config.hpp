#pragma once
// How the local ad services behave: how long a request takes, whether it fills, how long a full-screen ad
// stays up. Read from a small JSON file in the data directory, then adjusted by "key=value" settings
// (the command line's). Every key is optional:
//
//   {
//     "load_delay": 0.5,             seconds from an ad request to "loaded" or "failed to load"
//     "fill": "always",              always | never | every:N | sequence:1,0,1 (the pattern repeats)
//     "auto_close": 5,               seconds a full-screen ad stays up by itself; "off" or null: until closed
//     "close_delay": 2,              seconds before a full-screen ad shows its close button
//     "mode": "styled",              styled: our own cards (levels, tips, credits); test: ad units and fill states
//     "video_length": 3,             seconds a video plays before it counts as watched to the end
//     "reward": {"type": "coins", "amount": 10},
//     "video": {"supported": true, "placements": ["video", "rewardedVideo"], "result": "finished"},
//     "units": {"<ad unit or placement>": {"fill": "never", "load_delay": 1.0}}
//   }
//
// "video.result" forces how every video of the video-ad service ends (failed, skipped, finished); without it
// a video finishes when watched for video_length and is skipped when closed earlier. Settings use the same
// keys with dots: "fill=every:2", "video.supported=false", "units.<unit>.fill=never", "auto_close=off".
#include "platform/sdk/ad_types.hpp"
#include "platform/sdk/fill_policy.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cy::sdk {

struct UnitSettings {
  std::optional<FillPolicy> fill;
  std::optional<double> load_delay;
};

// How the ads look on the screen: our own styled cards, or the developers' view of units and fill states.
enum class AdLook { styled, test };

struct AdConfig {
  double load_delay = 0.5;
  FillPolicy fill = FillPolicy::always();
  std::optional<double> auto_close = 5.0;
  double close_delay = 2.0;
  AdLook look = AdLook::styled;
  double video_length = 3.0;
  Reward reward{"coins", 10.0};
  bool video_supported = true;
  std::vector<std::string> video_placements{"video", "rewardedVideo"};
  std::optional<VideoResult> video_result;
  std::map<std::string, UnitSettings, std::less<>> units;  // by ad unit id or placement name

  const FillPolicy& fill_for(std::string_view unit) const;
  double load_delay_for(std::string_view unit) const;
};

// Applies the keys of a JSON object. Throws SdkError naming `source`, the key and the problem.
void apply_ad_config_json(AdConfig& config, std::string_view json_text, const std::string& source);
// Reads `file` over `base`; a file that does not exist leaves `base` as it is.
AdConfig load_ad_config(const std::filesystem::path& file, AdConfig base = {});
// One "key=value" setting. Throws SdkError quoting the setting.
void apply_ad_setting(AdConfig& config, std::string_view key_value);

}  // namespace cy::sdk
