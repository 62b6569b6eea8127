#pragma once
// The monetisation facade: the one entry point the game calls at fixed moments to show ads, the
// banner and the native ad, to get store addresses and to send analytics. The first facade
// created registers itself and survives scene loads; later copies remove themselves.
#include <string>

#include "platform/core/component.hpp"

namespace cy {

enum class AdNetwork : int32_t {
  EMPTY = 0,
  ADMOBINTERSTITIAL = 1,
  ADMOBHOUSEINTERSTITIAL = 2,
  VELOXADS = 3,
  VELOXREWARDEDADS = 4,
  TOVIKINTERSTITIAL = 5,
  ADMOBREWARDEDVIDEO = 6,
};

enum class AndroidStore : int32_t { Google = 0, Amazon = 1 };

// The analytics service's gender codes.
enum class Gender : int32_t { Male = 0, Female = 1, Unknown = 2 };

class TovikSdk : public Component {
 public:
  // The registered facade, registering the first one of the loaded scenes if none is yet; nullptr
  // when there is none.
  static TovikSdk* Instance();

  std::string bundleIdentifier;
  bool initialized = false;
  std::string gpMoreFunURL;
  AndroidStore androidStore = AndroidStore::Google;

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
  std::string rateUsURL;
  std::string moreFunURL;
};

}  // namespace cy
