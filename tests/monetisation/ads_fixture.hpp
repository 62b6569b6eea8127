#pragma once
// A world with the ads runtime on fresh local ad services, a temporary data directory and every debug
// log line captured in order. Scenes are written as JSON into the temporary asset folder; the facade's
// object comes from the shipped GamePlay scene, so its cross-promotion template is the real one.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "../core/temp_dir.hpp"
#include "monetisation/cross_promo.hpp"
#include "monetisation/privacy_consent.hpp"
#include "monetisation/promo_icon2.hpp"
#include "monetisation/tovik_sdk.hpp"
#include "monetisation/tovik_server_ads.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/services/ads_runtime.hpp"
#include "platform/services/config.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/system/device.hpp"

namespace cy::testing {

using json = nlohmann::json;

// One AdSequence of the facade's configuration.
inline json sequence(std::vector<std::string> entries, std::string failOver = "EMPTY", std::string failOver2 = "EMPTY",
                     bool skipFirst = true) {
  return {{"adSequence", entries}, {"failOver", failOver}, {"failOver2", failOver2}, {"skipFirst", skipFirst}};
}

class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    log::set_quiet(true);
    log::set_sink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    TovikServerAds::pickGame = CrossPromo::pickGame = PromoIcon2::pickGame = 0;
    device::set_package_name(package);
    SettingsStore::instance().delete_all();
    SettingsStore::instance().set(kPolicyAgreedKey, 1);  // the player accepted the privacy policy
  }
  void TearDown() override {
    world.reset();
    log::set_sink(nullptr);
    log::set_quiet(false);
    std::string ignored;
    config::set("promo.host", "", ignored);
  }

  // Fresh local ad services: instant loads unless told otherwise, no videos closing by themselves, close
  // buttons at once.
  void configure(std::vector<std::string> ad_settings = {}, web::WebSettings web = quick_web(), bool debug = false) {
    world.reset();
    ad_settings.insert(ad_settings.begin(), {"load_delay=0.05", "auto_close=off", "close_delay=0"});
    runtime = &ads::AdsRuntime::configure({dir.path(), ad_settings, web, debug, cards_file});
  }
  static web::WebSettings quick_web() {
    web::WebSettings w;
    w.connect_timeout = std::chrono::milliseconds(1000);
    w.total_timeout = std::chrono::milliseconds(1500);
    return w;
  }

  // The shipped facade (its prefab) with `fields` set on its TovikSdk.
  static json facade_object(const json& fields) {
    return json{{"prefab", "monetisation/facade"},
                {"name", "Monetisation"},
                {"overrides", {{".", {{"TovikSdk", fields.is_null() ? json::object() : fields}}}}}};
  }

  // The shipped facade prefab, copied into the test's asset folder.
  void write_facade_prefab() {
    std::ifstream prefab(std::string(CY_ASSET_DIR) + "/prefabs/monetisation/facade.json");
    dir.write("prefabs/monetisation/facade.json", std::string(std::istreambuf_iterator<char>(prefab), {}));
  }

  // Loads a scene of these objects and runs its first frame.
  void load(const std::vector<json>& objects) {
    dir.write("scenes/Test.json", json{{"objects", objects}}.dump());
    write_facade_prefab();
    if (!runtime) configure();
    world = std::make_unique<World>();
    world->add_system(*runtime);
    world->scenes().set_asset_dir(dir.str());
    auto error = world->scenes().load_now("Test");
    ASSERT_FALSE(error) << *error;
    world->frame(kFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kFrame);
  }
  // Runs frames until `done` holds, for at most five seconds of wall time.
  bool run_until(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      world->frame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  // The lines from the first one that starts with `prefix` on.
  std::vector<std::string> lines_starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.starts_with(prefix)) out.push_back(l);
    return out;
  }

  static constexpr float kFrame = 1.0f / 60;
  const std::string package = "com.craneyard.game";
  TempDir dir;
  std::filesystem::path cards_file;  // the styled ads' cards; empty: none
  ads::AdsRuntime* runtime = nullptr;
  std::unique_ptr<World> world;
  std::vector<std::string> lines;
};

}  // namespace cy::testing
