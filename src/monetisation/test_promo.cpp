/*
 * Passes two test buttons on to the first CrossPromo found in the loaded scenes, one to show the
 * interstitial and one to request it.
 */
#include "monetisation/test_promo.hpp"

#include "monetisation/cross_promo.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {
// Searches afresh on each press, so no pointer is held across a scene load; without a CrossPromo
// the press only logs.
CrossPromo* first_cross_promo(World& world) {
  CrossPromo* promo = world.find_component<CrossPromo>();
  if (!promo) log::error("TestPromo: no CrossPromo in the loaded scenes");
  return promo;
}
}  // namespace

void TestPromo::btnTovikShowAds() {
  if (CrossPromo* promo = first_cross_promo(world())) promo->showTovikAds();
}

void TestPromo::btnTovikRequestAds() {
  if (CrossPromo* promo = first_cross_promo(world())) promo->requestTovikAds();
}

CY_COMPONENT(TestPromo, "Test buttons that request and show the video-ad service's placements.") {
  r.op("btnTovikShowAds", &TestPromo::btnTovikShowAds);
  r.op("btnTovikRequestAds", &TestPromo::btnTovikRequestAds);
}

}  // namespace cy
