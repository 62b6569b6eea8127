#pragma once
// The SDK test screen: buttons that drive the ad facade, the native ad and analytics.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class Sample : public Component {
 public:
  Ref<Label> text;
  Ref<Label> txtRewarded;
  Ref<GameObject> pnDone;

  void ButtonClick();
  void resetDone();
  void btnReward();
  void btnShowNative();
  void btnHideNative();
  void btnOpenStore();
  void btnReloadScene();

  void on_start() override;
  void on_frame() override;

  int32_t clicks() const { return count; }

 private:
  int32_t count = 0;
  int32_t money = 0;  // shown; nothing ever adds to it
};

}  // namespace cy
