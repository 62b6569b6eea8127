#pragma once
// The device's screen holds one full-screen ad at a time. An interstitial, a rewarded video or a video of
// the video-ad service opens only while no other one is up; a second showing is refused (the loaded ad
// stays loaded), so a card never stacks on a card that is still showing, whichever service asked.
//
//   auto screen = std::make_shared<cy::sdk::AdScreen>();     // shared by the plug-in and the video service
//   if (screen->open([weak] { return still_up(weak); })) ...  // the opener says how long it stays up
#include <functional>

namespace cy::sdk {

class AdScreen {
 public:
  using StillUp = std::function<bool()>;

  // Whether a full-screen ad is on the screen now.
  bool busy() const { return still_up_ && still_up_(); }
  // Takes the screen for an ad that stays up while `still_up` says so; false when another ad holds it.
  bool open(StillUp still_up) {
    if (busy()) return false;
    still_up_ = std::move(still_up);
    return true;
  }

 private:
  StillUp still_up_;
};

}  // namespace cy::sdk
