#pragma once
// The local video-ad service: initialised with a game id, it loads each configured placement ("video",
// "rewardedVideo") on the SDK clock with the configured fill, and reloads a placement after each showing.
// A shown video is on screen until closed (by the player or by auto_close); it then reports its result.
#include "platform/sdk/ad_inventory.hpp"
#include "platform/sdk/ad_screen.hpp"
#include "platform/sdk/ad_types.hpp"
#include "platform/sdk/sdk_clock.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cy::sdk {

class VideoAdService {
 public:
  using ResultHandler = std::function<void(VideoResult)>;

  // `clock` must outlive the service; `screen` is shared with the other ad services of the device.
  VideoAdService(SdkClock& clock, AdConfig config, std::shared_ptr<AdScreen> screen = std::make_shared<AdScreen>());

  bool is_supported() const { return inventory_.config().video_supported; }
  bool is_initialized() const { return initialized_; }
  // Nothing on a device where the service is not supported, or when already initialised.
  void initialize(std::string game_id, bool test_mode);
  const std::string& game_id() const { return game_id_; }
  bool test_mode() const { return test_mode_; }

  bool is_ready(std::string_view placement) const;
  // Shows a ready placement. When it cannot be shown (not ready, another full-screen ad up, or the
  // configuration forces failure) `on_result` hears "failed" at once.
  void show(std::string_view placement, ResultHandler on_result = {});

  // The placement on screen, if any: the overlay draws a full-screen video with a close button.
  const std::optional<std::string>& on_screen() const { return on_screen_; }
  // The close button: finished once the video has played video_length, skipped before that.
  void close();

 private:
  struct Placement {
    bool ready = false;
    std::uint64_t load_generation = 0;
  };

  void load(const std::string& placement);

  SdkClock& clock_;
  AdInventory inventory_;
  std::shared_ptr<AdScreen> screen_;
  bool initialized_ = false;
  std::string game_id_;
  bool test_mode_ = false;
  std::map<std::string, Placement, std::less<>> placements_;
  std::optional<std::string> on_screen_;
  double shown_at_ = 0.0;
  std::uint64_t showing_ = 0;
  ResultHandler on_result_;
  // Scheduled actions check this, so that none outlives the service.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace cy::sdk
