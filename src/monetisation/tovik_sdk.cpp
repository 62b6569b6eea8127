#include "monetisation/tovik_sdk.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/register.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"
#include "platform/services/device.hpp"

namespace cy {
namespace {
Ref<TovikSdk> g_instance;

// The store's app page up to its query key; the package name follows.
constexpr const char* kGpRateUsURL = "https://play.google.com/store/apps/details?id=";
constexpr const char* kAmRateUsURL = "https://www.amazon.com/gp/mas/dl/android?p=";

void record(const char* op, nlohmann::json args = nlohmann::json::array()) {
  trace::event("facade", {{"op", op}, {"args", std::move(args)}});
}
}  // namespace

TovikSdk* TovikSdk::Instance() {
  if (!g_instance) {
    if (World* w = World::current()) {
      if (TovikSdk* found = w->find_component<TovikSdk>()) {
        g_instance = found;
        found->game_object().keep_across_loads();
      }
    }
  }
  TovikSdk* sdk = g_instance.get();
  if (sdk) sdk->initialize();
  return sdk;
}

void TovikSdk::on_create() {
  bundleIdentifier = device::package_name();
  if (!g_instance) {
    g_instance = this;
    initialize();
    game_object().keep_across_loads();
  } else if (g_instance.get() != this) {
    world().destroy(game_object());
  }
}

void TovikSdk::initialize() {
  if (initialized) return;
  if (androidStore == AndroidStore::Amazon) {
    rateUsURL = kAmRateUsURL + bundleIdentifier;
    moreFunURL = rateUsURL + "&showAll=1";
  } else {
    moreFunURL = gpMoreFunURL;
    rateUsURL = kGpRateUsURL + bundleIdentifier;
  }
  initialized = true;
}

// With no sequences configured and no banner or native ad requested, the show operations have
// nothing to show; every call is still recorded in the trace.
void TovikSdk::ShowSequence(int sequenceId) { record("ShowSequence", {sequenceId}); }
bool TovikSdk::showAdNetwork(AdNetwork n) {
  record("showAdNetwork", {static_cast<int>(n)});
  return n == AdNetwork::EMPTY || n == AdNetwork::TOVIKINTERSTITIAL || static_cast<int>(n) < 0 || static_cast<int>(n) > 6;
}
void TovikSdk::ShowBanner() { record("ShowBanner"); }
void TovikSdk::HideBanner() { record("HideBanner"); }
void TovikSdk::ShowNative() { record("ShowNative"); }
void TovikSdk::HideNative() { record("HideNative"); }
bool TovikSdk::ShowAdmobRewardedVideo() { record("ShowAdmobRewardedVideo"); return false; }
bool TovikSdk::ShowVeloxAd() { record("ShowVeloxAd"); return false; }
bool TovikSdk::ShowVeloxRewardedAd() { record("ShowVeloxRewardedAd"); return false; }
bool TovikSdk::isVeloxRewardedAvailable() { record("isVeloxRewardedAvailable"); return false; }
void TovikSdk::initializeAdmobBanner() { record("initializeAdmobBanner"); }
void TovikSdk::initializeAdmobNative() { record("initializeAdmobNative"); }
std::string TovikSdk::RateUsURL() { record("RateUsURL"); return rateUsURL; }
std::string TovikSdk::MoreFunURL() { record("MoreFunURL"); return moreFunURL; }
void TovikSdk::LogScreen(const std::string& title) { record("LogScreen", {title}); }
void TovikSdk::SetGenderAge(Gender gender, int age) { record("SetGenderAge", {static_cast<int>(gender), age}); }

template <>
struct EnumNames<AndroidStore> {
  static constexpr std::pair<AndroidStore, const char*> values[] = {{AndroidStore::Google, "Google"},
                                                                     {AndroidStore::Amazon, "Amazon"}};
};

CY_COMPONENT(TovikSdk) {
  r.field("gpMoreFunURL", &TovikSdk::gpMoreFunURL);
  r.field("androidStore", &TovikSdk::androidStore);
  r.op("ShowSequence", &TovikSdk::ShowSequence);
  r.op("ShowBanner", &TovikSdk::ShowBanner);
  r.op("HideBanner", &TovikSdk::HideBanner);
  r.op("ShowNative", &TovikSdk::ShowNative);
  r.op("HideNative", &TovikSdk::HideNative);
  r.op("LogScreen", &TovikSdk::LogScreen);
}

}  // namespace cy
