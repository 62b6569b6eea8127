/*
 * Asks the facade's singleton anew on each call and logs a null result before returning it, so
 * callers test the pointer.
 */
#include "shell/facade_calls.hpp"

#include "platform/core/log.hpp"
#include "platform/services/ads_runtime.hpp"

namespace cy {

TovikSdk* facade() {
  TovikSdk* sdk = TovikSdk::Instance();
  if (!sdk) log::error("no monetisation facade (TovikSdk) in the loaded scenes");
  return sdk;
}

bool ad_card_showing() { return ads::AdsRuntime::instance().full_screen_ad_showing(); }

}  // namespace cy
