/*
 * Builds the text and colour of an ad's face, either from a deck card or from the current state of
 * the ad services. styled_face() copies the card or falls back to the format's name, while
 * test_face() puts the unit in the title and lists units and placements through fill_states().
 * Nothing is kept between calls, so a face must be built again to follow a change of state.
 */
#include "platform/services/ad_faces.hpp"

namespace cy::ads {
namespace {

const vec4 kPlainColour{0.13f, 0.16f, 0.20f, 0.97f};
const vec4 kTestColour{0.18f, 0.18f, 0.18f, 0.97f};

std::string badge_of(bool test_ad) { return test_ad ? "Test Ad" : "Ad"; }

// The first state that holds wins, so an ad both on screen and loaded reads "on screen". One that
// has made a request but is in none of the three states reads "no fill".
std::string view_state(const sdk::AdView& view) {
  if (view.is_on_screen()) return "on screen";
  if (view.is_loaded()) return "loaded";
  if (view.is_loading()) return "loading";
  return view.last_request() ? "no fill" : "not requested";
}

// One line per ad object and video placement: what it is, its state and the configured fill.
std::string fill_states(const sdk::MobileAds& ads, const sdk::VideoAdService& video) {
  const sdk::AdConfig& config = ads.config();
  std::string lines;
  for (const std::shared_ptr<sdk::AdView>& view : ads.views()) {
    // The shared rewarded video is created without a unit, so it is left out for as long as it has
    // none.
    if (view->is_destroyed() || view->unit().empty()) continue;
    lines += std::string(format_name(view->format())) + " " + view->unit() + ": " + view_state(*view) + " (fill " +
             config.fill_for(view->unit()).text() + ")\n";
  }
  if (!video.is_supported()) return lines + "video: not supported on this device";
  if (!video.is_initialized()) return lines + "video: not initialised";
  for (const std::string& placement : config.video_placements) {
    // With nothing on screen the optional is empty and equals no placement.
    const bool up = video.on_screen() == placement;
    lines += "video " + placement + ": " +
             (up                          ? "on screen"
              : video.is_ready(placement) ? "ready"
                                          : "not ready") +
             " (fill " + config.fill_for(placement).text() + ")\n";
  }
  // Takes off the last newline; without ads and placements there is none to take.
  if (!lines.empty()) lines.pop_back();
  return lines;
}

}  // namespace

const char* format_name(sdk::AdFormat f) {
  switch (f) {
    case sdk::AdFormat::banner:
      return "banner";
    case sdk::AdFormat::native_express:
      return "native";
    case sdk::AdFormat::interstitial:
      return "interstitial";
    case sdk::AdFormat::rewarded_video:
      return "rewarded video";
  }
  // Reached when no case matches. Leaving out a default lets compilers warn about a format without
  // a case.
  return "ad";
}

AdFace styled_face(const char* format, bool test_ad, const AdCard* card) {
  if (!card) return {badge_of(test_ad), "", format, "", "Open", kPlainColour};
  return {badge_of(test_ad), card->heading, card->title, card->text, card->action.empty() ? "Open" : card->action,
          card->colour};
}

AdFace test_face(const char* format, const std::string& unit, bool test_ad, const sdk::MobileAds& ads,
                 const sdk::VideoAdService& video) {
  return {
      badge_of(test_ad), std::string(test_ad ? "Test Ad: " : "Ad: ") + format, unit, fill_states(ads, video), "Click",
      kTestColour};
}

}  // namespace cy::ads
