#pragma once
// A test screen with two buttons driving the cross-promotion interstitial: the first CrossPromo of
// the loaded scenes (the facade's copy).
#include "platform/core/component.hpp"

namespace cy {

class TestPromo : public Component {
 public:
  void btnTovikShowAds();
  void btnTovikRequestAds();
};

}  // namespace cy
