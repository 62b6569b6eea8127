/*
 * Puts the game's ad calls behind one consent check and one trace. Public requests open a Call and
 * ask ready(), which runs initialize() until the privacy policy is accepted and start-up is done.
 * ShowSequence picks the next entry of a rotation, showAdNetwork sends it to the matching ad
 * source, and a false result leads to ShowFailover. The AdMob full-screen sources ask for their
 * next ad right after a show attempt, to have one for a later turn. The single registered instance
 * is held in g_instance, which both Instance() and on_create() can set.
 */
#include "monetisation/tovik_sdk.hpp"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "monetisation/ad_type_names.hpp"
#include "monetisation/cross_promo.hpp"
#include "monetisation/privacy_consent.hpp"
#include "platform/core/log.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"
#include "platform/services/ads_runtime.hpp"
#include "platform/system/device.hpp"

namespace cy {
namespace {
Ref<TovikSdk> g_instance;

// The AdMob standard size a BannerSize names; none for a code outside the enumeration.
std::optional<sdk::AdSize> standard_size(BannerSize size) {
  switch (size) {
    case BannerSize::Banner:
      return sdk::AdSize::banner();
    case BannerSize::MediumRectangle:
      return sdk::AdSize::medium_rectangle();
    case BannerSize::IABBanner:
      return sdk::AdSize::iab_banner();
    case BannerSize::Leaderboard:
      return sdk::AdSize::leaderboard();
    case BannerSize::SmartBanner:
      return sdk::AdSize::smart_banner();
  }
  return std::nullopt;
}

int current_year() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900, so 124 stands for 2024.
  return local.tm_year + 1900;
}

const char* const kVideoPlacement = "video";
const char* const kRewardedPlacement = "rewardedVideo";
}  // namespace

// The trace shows the calls the game makes, not the ones the facade makes to itself on their behalf.
class TovikSdk::Call {
 public:
  // Only the outermost Call writes an event. ShowSequence raises callDepth_ from 0 to 1 and is
  // traced; the showAdNetwork it calls finds 1 and stays silent. The null op used by initialize()
  // writes nothing but still raises the depth, which mutes the requests made there.
  Call(TovikSdk& sdk, const char* op, nlohmann::json args = nlohmann::json::array()) : sdk_(sdk) {
    if (sdk_.callDepth_++ == 0 && op) trace::event("facade", {{"op", op}, {"args", std::move(args)}});
  }
  ~Call() { --sdk_.callDepth_; }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

 private:
  TovikSdk& sdk_;
};

TovikSdk::TovikSdk()
    : gpRateUsURL("https://play.google.com/store/apps/details?id="),
      amRateUsURL("https://www.amazon.com/gp/mas/dl/android?p="),
      adMob(std::make_shared<AdMob>(ads::AdsRuntime::instance().mobile_ads(),
                                    ads::AdsRuntime::instance().debug_build())) {}

// Can find the facade before its own on_create has run, and then keeps its object across scene
// loads. Each call also retries initialize(), so start-up can happen on the first access after the
// policy is accepted. Returns nullptr when there is no registered facade and no current world, or
// none in that world.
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

// bundleIdentifier is set before initialize(), because the store addresses are built from it. A
// facade that Instance() has already registered matches neither branch and stays; a second one
// destroys its own object and leaves the registered one in place.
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

// Runs on each request until start-up is done. Before acceptance it only refreshes the store
// profile, so RateUsURL and MoreFunURL have their addresses before consent.
void TovikSdk::initialize() {
  if (initialized) return;
  selectStoreProfile();
  // Nothing is requested before the player has accepted the privacy policy; the first call after
  // the acceptance starts everything up.
  if (!privacy_policy_accepted()) return;
  // Set first: the start-up below goes through the public requests, which ask for it.
  initialized = true;
  const Call inside(*this, nullptr);
  copyCrossPromo();
  if (admobBanner) initializeAdmobBanner();
  if (admobNative) initializeAdmobNative();
  adMob->hideNative = hideNativeOnStart;
  // Sequences may name the same source several times; the init flags, and is_initialized() for the
  // video service, keep the repeats from starting it again.
  for (const AdSequence& sequence : adSequences) {
    for (AdNetwork entry : sequence.adSequence) initAdNetwork(entry);
    initAdNetwork(sequence.failOver);
    initAdNetwork(sequence.failOver2);
  }
}

bool TovikSdk::ready() {
  initialize();
  return initialized;
}

// Copies one store's settings into the plain fields the requests read. With package
// com.example.game, the Amazon rating address ends in com.example.game and moreFunURL adds
// &showAll=1 to it, so rateUsURL has to be built first; for the other store moreFunURL comes
// straight from configuration.
void TovikSdk::selectStoreProfile() {
  if (androidStore == AndroidStore::Amazon) {
    rateUsURL = amRateUsURL + bundleIdentifier;
    moreFunURL = rateUsURL + "&showAll=1";
    admobBannerID = amAdmobBannerID;
    admobNativeID = amAdmobNativeID;
    admobInterstitialID = amAdmobInterstitialID;
    admobHouseInterstitialID = amAdmobHouseInterstitialID;
    admobRewardedID = amAdmobRewardedID;
  } else {
    moreFunURL = gpMoreFunURL;
    rateUsURL = gpRateUsURL + bundleIdentifier;
    admobBannerID = gpAdmobBannerID;
    admobNativeID = gpAdmobNativeID;
    admobInterstitialID = gpAdmobInterstitialID;
    admobHouseInterstitialID = gpAdmobHouseInterstitialID;
    admobRewardedID = gpAdmobRewardedID;
    veloxAdsID = gpVeloxAdsID;
  }
}

// Clones the template as a child of the facade's object, so that the copy stays with it across
// scene loads. A missing template or CrossPromo is logged and leaves crossPromo empty, which
// showTovikInterstitial accepts.
void TovikSdk::copyCrossPromo() {
  GameObject* source = TovikCrossPromo.get();
  if (!source) {
    log::error("TovikSdk on " + game_object().path() +
               ": no TovikCrossPromo template, the house interstitial shows nothing");
    return;
  }
  GameObject& copy = world().clone(*source, vec3(0), quat(1, 0, 0, 0), &game_object());
  // The template may sit inactive in the scene so that only its copy runs.
  copy.set_active(true);
  crossPromo = copy.get_component_in_children<CrossPromo>(true);
  if (!crossPromo)
    log::error("TovikSdk on " + game_object().path() + ": the TovikCrossPromo template has no CrossPromo");
}

void TovikSdk::initAdNetwork(AdNetwork adNetwork) {
  switch (adNetwork) {
    case AdNetwork::ADMOBINTERSTITIAL:
      initializeAdmobInterstitial();
      break;
    case AdNetwork::ADMOBHOUSEINTERSTITIAL:
      initializeAdmobHouseInterstitial();
      break;
    case AdNetwork::VELOXADS:
      initializeVeloxAds();
      break;
    case AdNetwork::ADMOBREWARDEDVIDEO:
      initializeAdmobRewardedVideo();
      break;
    default:
      break;  // EMPTY, VELOXREWARDEDADS and TOVIKINTERSTITIAL need nothing
  }
}

// The flag limits this to the start-up request; later ones come from ShowAdmobInterstitial after
// each show attempt.
void TovikSdk::initializeAdmobInterstitial() {
  if (initAdmobInterstitial) return;
  adMob->RequestInterstitial(admobInterstitialID);
  initAdmobInterstitial = true;
}

void TovikSdk::initializeAdmobHouseInterstitial() {
  if (initAdmobHouseInterstitial) return;
  adMob->RequestHouseInterstitial(admobHouseInterstitialID);
  initAdmobHouseInterstitial = true;
}

void TovikSdk::initializeAdmobRewardedVideo() {
  if (initAdmobRewarded) return;
  adMob->RequestRewardBasedVideo(admobRewardedID);
  initAdmobRewarded = true;
}

void TovikSdk::initializeVeloxAds() {
  ads::AdsRuntime& runtime = ads::AdsRuntime::instance();
  // In a debug build the test id replaces the store's. It lasts, because selectStoreProfile() no
  // longer runs once initialized is true.
  if (runtime.debug_build()) veloxAdsID = veloxTestGameId;
  sdk::VideoAdService& video = runtime.video();
  if (video.is_supported() && !video.is_initialized()) video.initialize(veloxAdsID, runtime.debug_build());
}

void TovikSdk::initializeAdmobBanner() {
  const Call call(*this, "initializeAdmobBanner");
  if (initAdmobBanner || !ready()) return;
  // A size code outside the enumeration requests no banner; the flag is set all the same, so later
  // calls return at once.
  if (auto size = standard_size(admobBannerSize)) adMob->RequestBanner(admobBannerID, *size, admobBannerPosition);
  initAdmobBanner = true;
}

void TovikSdk::initializeAdmobNative() {
  const Call call(*this, "initializeAdmobNative");
  if (initAdmobNative || !ready()) return;
  initAdmobNative = true;
  adMob->RequestNativeExpressAdView(admobNativeID, admobNativePosition);
}

void TovikSdk::ShowSequence(int sequenceId) {
  const Call call(*this, "ShowSequence", {sequenceId});
  if (!ready()) return;
  if (sequenceId < 0 || sequenceId >= static_cast<int>(adSequences.size())) return;
  AdSequence& sequence = adSequences[static_cast<size_t>(sequenceId)];
  if (sequence.adSequence.empty()) return;
  // Signed for the remainder below: with 3 entries, a counter of 7 gives 1, and a counter of -1
  // gives -1 at first, then 2 after the addition.
  const int entries = static_cast<int>(sequence.adSequence.size());
  // A counter set from outside the rotation's range is brought back into it.
  const int at = ((sequence.Count() % entries) + entries) % entries;
  const AdNetwork current = sequence.adSequence[static_cast<size_t>(at)];
  // This return comes before the counter is advanced, so a skipped call uses up no entry.
  if (sequence.skipFirst && sequence.IsFirst()) return;
  // Advanced before the ad is tried, so the rotation moves on even when this entry fails; from the
  // last of 3 entries, (2 + 1) % 3 goes back to 0.
  sequence.Count((at + 1) % entries);
  log::info(std::to_string(sequence.Count()));
  log::info(network_name(current));
  if (!showAdNetwork(current)) ShowFailover(current, sequence.failOver, sequence.failOver2);
}

bool TovikSdk::showAdNetwork(AdNetwork currNetwork) {
  const Call call(*this, "showAdNetwork", {network_name(currNetwork)});
  if (!ready()) return false;
  switch (currNetwork) {
    case AdNetwork::ADMOBINTERSTITIAL:
      return ShowAdmobInterstitial();
    case AdNetwork::ADMOBHOUSEINTERSTITIAL:
      return ShowAdmobHouseInterstitial();
    case AdNetwork::VELOXADS:
      return ShowVeloxAd();
    case AdNetwork::VELOXREWARDEDADS:
      return ShowVeloxRewardedAd();
    case AdNetwork::TOVIKINTERSTITIAL:
      return showTovikInterstitial();
    case AdNetwork::ADMOBREWARDEDVIDEO:
      return ShowAdmobRewardedVideo();
    default:
      return true;  // EMPTY and unknown codes count as shown
  }
}

// Tries at most two other sources. A failOver equal to the failed entry ends the attempt,
// failOver2 included; an EMPTY failOver counts as shown, so failOver2 is not tried then either.
void TovikSdk::ShowFailover(AdNetwork current, AdNetwork failOver, AdNetwork failOver2) {
  log::info("Failed: " + network_name(current));
  if (failOver == current) return;
  const bool result = showAdNetwork(failOver);
  log::info(std::string("fail over result ") + (result ? "True" : "False"));
  if (failOver2 != failOver && !result) showAdNetwork(failOver2);
}

// Requests the next interstitial whether or not this one was shown, so a failed attempt also
// prepares a later turn. It does not ask ready() itself, because showAdNetwork has done so before
// calling it.
bool TovikSdk::ShowAdmobInterstitial() {
  const bool shown = adMob->ShowInterstitial();
  adMob->RequestInterstitial(admobInterstitialID);
  return shown;
}

bool TovikSdk::ShowAdmobHouseInterstitial() {
  const bool shown = adMob->ShowHouseInterstitial();
  adMob->RequestHouseInterstitial(admobHouseInterstitialID);
  return shown;
}

// Reports true even without a CrossPromo, so this source never leads to the fall-backs.
bool TovikSdk::showTovikInterstitial() {
  if (CrossPromo* promo = crossPromo.get()) promo->showTovikAds();
  return true;
}

bool TovikSdk::ShowAdmobRewardedVideo() {
  const Call call(*this, "ShowAdmobRewardedVideo");
  if (!ready() || !adMob->rewardBasedVideo) return false;
  // Taken before show() and the new request, so the result speaks of the video that was there at
  // the call.
  const bool shown = adMob->rewardBasedVideo->is_loaded();
  if (shown) adMob->rewardBasedVideo->show();
  adMob->RequestRewardBasedVideo(admobRewardedID);
  return shown;
}

bool TovikSdk::ShowVeloxAd() {
  const Call call(*this, "ShowVeloxAd");
  if (!ready()) return false;
  sdk::VideoAdService& video = ads::AdsRuntime::instance().video();
  // This local hides the method ready() for the rest of the body, so the readiness check has to
  // stay above it.
  const bool ready = video.is_ready(kVideoPlacement);
  if (ready) video.show(kVideoPlacement);
  log::info("Velox ID: " + veloxAdsID);
  return ready;
}

// True means the video was started, not that it was watched; how it ended is passed to
// HandleShowResult.
bool TovikSdk::ShowVeloxRewardedAd() {
  const Call call(*this, "ShowVeloxRewardedAd");
  if (!ready()) return false;
  sdk::VideoAdService& video = ads::AdsRuntime::instance().video();
  if (!video.is_ready(kRewardedPlacement)) return false;
  // The facade outlives every video: it lives for the whole run.
  video.show(kRewardedPlacement, [self = Ref<TovikSdk>(this)](sdk::VideoResult r) {
    if (TovikSdk* sdk = self.get()) sdk->HandleShowResult(r);
  });
  return true;
}

void TovikSdk::HandleShowResult(sdk::VideoResult result) {
  switch (result) {
    case sdk::VideoResult::failed:
      log::error("The ad failed to be shown.");
      break;
    case sdk::VideoResult::skipped:
      log::info("The ad was skipped before reaching the end.");
      break;
    case sdk::VideoResult::finished:
      log::info("The ad was successfully shown.");
      break;
  }
}

bool TovikSdk::isVeloxRewardedAvailable() {
  const Call call(*this, "isVeloxRewardedAvailable");
  return ready() && ads::AdsRuntime::instance().video().is_ready(kRewardedPlacement);
}

void TovikSdk::ShowBanner() {
  const Call call(*this, "ShowBanner");
  if (ready() && adMob->bannerView) adMob->ShowAdmobBanner();
}

void TovikSdk::HideBanner() {
  const Call call(*this, "HideBanner");
  if (ready() && adMob->bannerView) adMob->HideAdmobBanner();
}

// Requests the native ad on first use even when admobNative is off. ready() comes first, so a
// request made during start-up has already set initAdmobNative and is not repeated.
void TovikSdk::ShowNative() {
  const Call call(*this, "ShowNative");
  if (!ready()) return;
  initializeAdmobNative();
  adMob->ShowAdmobNative();
}

void TovikSdk::HideNative() {
  const Call call(*this, "HideNative");
  if (!ready()) return;
  adMob->HideAdmobNative();
}

// Skips ready(), as the store address is given out before consent too; until initialize() has run
// it is empty.
std::string TovikSdk::RateUsURL() {
  const Call call(*this, "RateUsURL");
  return rateUsURL;
}

std::string TovikSdk::MoreFunURL() {
  const Call call(*this, "MoreFunURL");
  return moreFunURL;
}

void TovikSdk::LogScreen(const std::string& title) {
  const Call call(*this, "LogScreen", {title});
  if (!ready()) return;
  ads::AdsRuntime::instance().analytics().custom_event(title);
}

void TovikSdk::SetGenderAge(Gender gender, int age) {
  const Call call(*this, "SetGenderAge", {static_cast<int>(gender), age});
  if (!ready()) return;
  sdk::Analytics& analytics = ads::AdsRuntime::instance().analytics();
  // The cast goes through the number, so Gender and sdk::Gender must keep the same codes.
  analytics.set_user_gender(static_cast<sdk::Gender>(static_cast<int32_t>(gender)));
  const int birthYear = current_year() - age;
  analytics.set_user_birth_year(birthYear);
  log::info("Gender set : " + gender_name(gender) + " Birth year: " + std::to_string(birthYear));
}

template <>
struct RecordFields<AdSequence> {
  // Lists the parts of a sequence that configuration can set. The rotation counter is not among
  // them.
  static void describe(RecordBuilder<AdSequence>& r) {
    r.field("adSequence", &AdSequence::adSequence);
    r.field("failOver", &AdSequence::failOver);
    r.field("failOver2", &AdSequence::failOver2);
    r.field("skipFirst", &AdSequence::skipFirst);
  }
};

CY_COMPONENT(TovikSdk, "The monetisation facade: ad rotations, fall-backs, banner and analytics calls.") {
  r.field("adSequences", &TovikSdk::adSequences);
  r.field("admobBanner", &TovikSdk::admobBanner);
  r.field("admobNative", &TovikSdk::admobNative);
  r.field("hideNativeOnStart", &TovikSdk::hideNativeOnStart);
  r.field("admobBannerSize", &TovikSdk::admobBannerSize);
  r.field("admobBannerPosition", &TovikSdk::admobBannerPosition);
  r.field("admobNativePosition", &TovikSdk::admobNativePosition);
  r.field("gpMoreFunURL", &TovikSdk::gpMoreFunURL);
  r.field("gpAdmobBannerID", &TovikSdk::gpAdmobBannerID);
  r.field("gpAdmobInterstitialID", &TovikSdk::gpAdmobInterstitialID);
  r.field("gpAdmobNativeID", &TovikSdk::gpAdmobNativeID);
  r.field("gpAdmobHouseInterstitialID", &TovikSdk::gpAdmobHouseInterstitialID);
  r.field("gpAdmobRewardedID", &TovikSdk::gpAdmobRewardedID);
  r.field("gpVeloxAdsID", &TovikSdk::gpVeloxAdsID);
  r.field("amAdmobBannerID", &TovikSdk::amAdmobBannerID);
  r.field("amAdmobInterstitialID", &TovikSdk::amAdmobInterstitialID);
  r.field("amAdmobNativeID", &TovikSdk::amAdmobNativeID);
  r.field("amAdmobHouseInterstitialID", &TovikSdk::amAdmobHouseInterstitialID);
  r.field("amAdmobRewardedID", &TovikSdk::amAdmobRewardedID);
  r.field("aSMoreFunURL", &TovikSdk::aSMoreFunURL);
  r.field("aSRateUsURL", &TovikSdk::aSRateUsURL);
  r.field("aSAdmobBannerID", &TovikSdk::aSAdmobBannerID);
  r.field("aSAdmobInterstitialID", &TovikSdk::aSAdmobInterstitialID);
  r.field("aSAdmobNativeID", &TovikSdk::aSAdmobNativeID);
  r.field("aSAdmobHouseInterstitialID", &TovikSdk::aSAdmobHouseInterstitialID);
  r.field("aSAdmobRewardedID", &TovikSdk::aSAdmobRewardedID);
  r.field("aSVeloxAdsID", &TovikSdk::aSVeloxAdsID);
  r.field("TovikCrossPromo", &TovikSdk::TovikCrossPromo);
  r.field("androidStore", &TovikSdk::androidStore);
  r.op("ShowSequence", &TovikSdk::ShowSequence);
  r.op("ShowBanner", &TovikSdk::ShowBanner);
  r.op("HideBanner", &TovikSdk::HideBanner);
  r.op("ShowNative", &TovikSdk::ShowNative);
  r.op("HideNative", &TovikSdk::HideNative);
  r.op("LogScreen", &TovikSdk::LogScreen);
  r.op("initializeAdmobBanner", &TovikSdk::initializeAdmobBanner);
  r.op("initializeAdmobNative", &TovikSdk::initializeAdmobNative);
  r.op("ShowAdmobRewardedVideo", &TovikSdk::ShowAdmobRewardedVideo);
  r.op("ShowVeloxAd", &TovikSdk::ShowVeloxAd);
  r.op("ShowVeloxRewardedAd", &TovikSdk::ShowVeloxRewardedAd);
}

}  // namespace cy
