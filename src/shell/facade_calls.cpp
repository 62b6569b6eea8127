#include "shell/facade_calls.hpp"

#include "platform/core/log.hpp"

namespace cy {

TovikSdk* facade() {
  TovikSdk* sdk = TovikSdk::Instance();
  if (!sdk) log::error("no monetisation facade (TovikSdk) in the loaded scenes");
  return sdk;
}

}  // namespace cy
