/*
 * Drives the monetisation facade from a test screen. Start-up sends a screen event and a player
 * profile, the buttons call the facade's sequences and native ad, and each frame refreshes the
 * reward label and checks for Escape, which reloads the active scene. The facade is fetched
 * through facade() for each use, so without one an error is logged and the rest of the handler
 * still runs.
 */
#include "monetisation/sample.hpp"

#include "monetisation/tovik_sdk.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/input/rig.hpp"
#include "platform/services/ads_runtime.hpp"

namespace cy {
namespace {
TovikSdk* facade() {
  TovikSdk* sdk = TovikSdk::Instance();
  if (!sdk) log::error("Sample: no monetisation facade (TovikSdk) in the loaded scenes");
  return sdk;
}
}  // namespace

void Sample::on_start() {
  if (TovikSdk* sdk = facade()) {
    sdk->LogScreen("Main Menu");
    sdk->SetGenderAge(Gender::Male, 28);
  }
}

void Sample::on_frame() {
  if (rig::key_went_down("Escape")) {
    log::info("Reloading Level");
    btnReloadScene();
  }
  txtRewarded->text = std::to_string(money);
}

// The label is written before count grows and the event is sent after it: the first click shows 0
// and sends "Level : 1".
void Sample::ButtonClick() {
  if (TovikSdk* sdk = facade()) sdk->ShowSequence(0);
  text->text = " Button Clicked " + std::to_string(count);
  count += 1;
  pnDone->set_active(true);
  ads::AdsRuntime::instance().analytics().custom_event("Level : " + std::to_string(count));
}

void Sample::resetDone() { pnDone->set_active(false); }

void Sample::btnReward() {
  log::info("rewarded video");
  if (TovikSdk* sdk = facade()) sdk->ShowSequence(1);
}

void Sample::btnShowNative() {
  if (TovikSdk* sdk = facade()) sdk->ShowNative();
}

// Goes to the adapter directly, so unlike btnShowNative it passes neither the facade's readiness
// check nor its trace.
void Sample::btnHideNative() {
  if (TovikSdk* sdk = facade()) sdk->adMob->HideAdmobNative();
}

void Sample::btnOpenStore() { log::info("Level Up"); }

void Sample::btnReloadScene() { world().scenes().load(world().scenes().active_scene()); }

CY_COMPONENT(Sample, "The SDK test screen: buttons that drive the ad facade, the native ad and analytics.") {
  r.field("text", &Sample::text);
  r.field("txtRewarded", &Sample::txtRewarded);
  r.field("pnDone", &Sample::pnDone);
  r.op("ButtonClick", &Sample::ButtonClick);
  r.op("resetDone", &Sample::resetDone);
  r.op("btnReward", &Sample::btnReward);
  r.op("btnShowNative", &Sample::btnShowNative);
  r.op("btnHideNative", &Sample::btnHideNative);
  r.op("btnOpenStore", &Sample::btnOpenStore);
  r.op("btnReloadScene", &Sample::btnReloadScene);
}

}  // namespace cy
