#pragma once
// The monetisation facade: the one entry point the game calls at fixed moments to show ads, the
// banner and the native ad, to get store addresses and to send analytics. The first facade
// created registers itself and survives scene loads; later copies remove themselves.
//
// At start-up it selects the store profile, copies the cross-promotion interstitial under itself,
// requests the banner and native ad that are switched on and prepares every source its sequences
// name; all of that waits until the player has accepted the privacy policy, and every call before
// then does nothing (store addresses excepted). Each ShowSequence shows the next entry of a rotation, trying up to two
// fall-backs when the entry has nothing ready. Every public call is also written to the trace as event "facade".
#include <memory>
#include <string>
#include <vector>

#include "monetisation/ad_codes.hpp"
#include "monetisation/ad_sequence.hpp"
#include "monetisation/admob.hpp"
#include "platform/core/component.hpp"
#include "platform/sdk/ad_types.hpp"

namespace cy {

class CrossPromo;

class TovikSdk : public Component {
 public:
  // The video-ad service's game id of a debug build.
  static constexpr const char* veloxTestGameId = "3179452";

  TovikSdk();

  // The registered facade, registering the first one of the loaded scenes if none is yet; nullptr
  // when there is none.
  static TovikSdk* Instance();

  std::string bundleIdentifier;
  bool initialized = false;

  // Configuration.
  std::vector<AdSequence> adSequences;
  bool admobBanner = false;
  bool admobNative = false;
  bool hideNativeOnStart = false;
  BannerSize admobBannerSize = BannerSize::SmartBanner;
  AdPosition admobBannerPosition = AdPosition::Bottom;
  AdPosition admobNativePosition = AdPosition::Top;
  std::string gpMoreFunURL;
  std::string gpAdmobBannerID, gpAdmobInterstitialID, gpAdmobNativeID, gpAdmobHouseInterstitialID, gpAdmobRewardedID;
  std::string gpVeloxAdsID;
  std::string amAdmobBannerID, amAdmobInterstitialID, amAdmobNativeID, amAdmobHouseInterstitialID, amAdmobRewardedID;
  // The iOS store's profile: carried with the configuration, never read by this build.
  std::string aSMoreFunURL, aSRateUsURL, aSAdmobBannerID, aSAdmobInterstitialID, aSAdmobNativeID,
      aSAdmobHouseInterstitialID, aSAdmobRewardedID, aSVeloxAdsID;
  Ref<GameObject> TovikCrossPromo;

  // Fixed at construction.
  std::string gpRateUsURL;
  std::string amRateUsURL;
  AndroidStore androidStore = AndroidStore::Google;
  // Owned for the facade's whole life; public so that the SDK test screen reaches the adapter.
  std::shared_ptr<AdMob> adMob;

  void ShowSequence(int sequenceId);
  bool showAdNetwork(AdNetwork currNetwork);
  void ShowBanner();
  void HideBanner();
  void ShowNative();
  void HideNative();
  bool ShowAdmobRewardedVideo();
  bool ShowVeloxAd();
  bool ShowVeloxRewardedAd();
  bool isVeloxRewardedAvailable();
  void initializeAdmobBanner();
  void initializeAdmobNative();
  std::string RateUsURL();
  std::string MoreFunURL();
  void LogScreen(const std::string& title);
  void SetGenderAge(Gender gender, int age);

  void on_create() override;

 private:
  void initialize();
  // Starts up when it may; whether ads may be requested and shown now.
  bool ready();
  void selectStoreProfile();
  void initAdNetwork(AdNetwork adNetwork);
  void initializeAdmobInterstitial();
  void initializeAdmobHouseInterstitial();
  void initializeAdmobRewardedVideo();
  void initializeVeloxAds();
  bool ShowAdmobInterstitial();
  bool ShowAdmobHouseInterstitial();
  bool showTovikInterstitial();
  void ShowFailover(AdNetwork current, AdNetwork failOver, AdNetwork failOver2);
  void HandleShowResult(sdk::VideoResult result);
  void copyCrossPromo();
  class Call;
  int callDepth_ = 0;

  std::string moreFunURL, rateUsURL;
  std::string admobBannerID, admobNativeID, admobInterstitialID, admobHouseInterstitialID, admobRewardedID, veloxAdsID;
  bool initAdmobBanner = false;
  bool initAdmobNative = false;
  bool initAdmobInterstitial = false;
  bool initAdmobHouseInterstitial = false;
  bool initAdmobRewarded = false;
  Ref<CrossPromo> crossPromo;
};

}  // namespace cy
