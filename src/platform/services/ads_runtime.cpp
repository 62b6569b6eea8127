/*
 * Holds the one runtime of the process and drives its services from the frame loop. Construction
 * reads the configuration and the web limits, so a bad value throws there, while the web client
 * and analytics wait for their first use. A frame begins by polling the web client and advancing
 * the ad clock, and the overlay is synced after both so that it sees what their callbacks changed.
 */
#include "platform/services/ads_runtime.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/trace.hpp"
#include "platform/input/rig.hpp"
#include "platform/sdk/sdk_error.hpp"
#include "platform/services/config.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/system/device.hpp"

namespace cy::ads {
namespace {

std::unique_ptr<AdsRuntime>& current() {
  static std::unique_ptr<AdsRuntime> runtime;
  return runtime;
}

std::filesystem::path data_dir_of(const RuntimeSetup& setup) {
  return setup.data_dir.empty() ? std::filesystem::path(SettingsStore::default_data_dir()) : setup.data_dir;
}

sdk::AdConfig read_config(const RuntimeSetup& setup) {
  sdk::AdConfig config = sdk::load_ad_config(data_dir_of(setup) / "ads.json");
  for (const std::string& setting : setup.ad_settings) sdk::apply_ad_setting(config, setting);
  return config;
}

// A duration setting in seconds ("web.total_timeout" = "30").
std::chrono::milliseconds seconds_setting(const char* key) {
  const std::string text = config::get(key);
  double seconds = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The end test refuses trailing text such as "30s". The negated comparison also refuses NaN, and
  // isfinite() an infinity, both of which from_chars accepts.
  if (ec != std::errc() || end != text.data() + text.size() || !(seconds > 0) || !std::isfinite(seconds))
    throw sdk::SdkError(std::string("setting ") + key + ": expected a number of seconds above 0, found \"" + text +
                        "\"");
  // Fractions count down to the millisecond: "2.5" gives 2500.
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

web::WebSettings web_settings_of(const RuntimeSetup& setup) {
  if (setup.web) return *setup.web;
  web::WebSettings s;
  s.connect_timeout = seconds_setting("web.connect_timeout");
  s.total_timeout = seconds_setting("web.total_timeout");
  return s;
}

}  // namespace

AdsRuntime& AdsRuntime::instance() {
  if (!current()) current() = std::make_unique<AdsRuntime>(RuntimeSetup{});
  return *current();
}

AdsRuntime& AdsRuntime::configure(RuntimeSetup setup) {
  auto next = std::make_unique<AdsRuntime>(std::move(setup));
  // Destroys the previous runtime, so references taken from instance() earlier no longer hold.
  current() = std::move(next);
  return *current();
}

// Members are built in the order of their declaration: config_, clock_ and screen_ come before the
// two services that take them. Both services get the same screen_.
AdsRuntime::AdsRuntime(RuntimeSetup setup)
    : setup_(std::move(setup)),
      config_(read_config(setup_)),
      debug_build_(setup_.debug_build.value_or(device::is_debug_build())),
      mobile_ads_(clock_, config_, screen_),
      video_(clock_, config_, screen_),
      overlay_(AdCardDeck(setup_.cards_file.empty() ? std::vector<AdCard>() : load_ad_cards(setup_.cards_file))) {
  // From here on setup_.web is set, which lets web() dereference it without a test.
  setup_.web = web_settings_of(setup_);
}

AdsRuntime::~AdsRuntime() = default;

web::WebClient& AdsRuntime::web() {
  if (!web_) web_ = std::make_unique<web::WebClient>(*setup_.web);
  return *web_;
}

sdk::Analytics& AdsRuntime::analytics() {
  if (!analytics_) {
    analytics_ = std::make_unique<sdk::Analytics>(data_dir_of(setup_), clock_, [](const std::string& line) {
      // With exceptions turned off, a line that does not parse gives a discarded value instead of
      // throwing into the analytics call.
      trace::event("analytics", nlohmann::json::parse(line, nullptr, false));
    });
  }
  return *analytics_;
}

void AdsRuntime::begin_frame(World& world) {
  // Tests web_ itself, since calling web() would start the client.
  if (web_) web_->poll();
  clock_.advance(world.time().unscaled_delta);
  overlay_.sync(world, mobile_ads_, video_, clock_.now());
}

void AdsRuntime::end_frame(World&) {
  if (rig::key_went_down("Escape") || rig::pad_button_went_down("b")) overlay_.close_front();
}

Wait finished(web::WebRequestHandle request) {
  // The lambda holds the handle, because the parameter is gone by the time the routine tests it.
  return wait_until([request = std::move(request)] { return request->done(); });
}

}  // namespace cy::ads
