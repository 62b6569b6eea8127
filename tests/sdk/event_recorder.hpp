/*
 * Turns an ad's signals into words in one list, which several ads may share, and lets a test take
 * that list in stages.
 */
#pragma once
// Subscribes to an ad object's events and keeps them in order as words, so tests compare whole stories.
#include "platform/sdk/ad_views.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace cy::sdk::test {

struct EventRecorder {
  std::vector<std::string> events;

  void listen(AdView& view) {
    // The handlers capture this recorder's address, so it must stay where it is for as long as the
    // ad can fire.
    view.loaded.connect([this] { events.push_back("loaded"); });
    view.failed_to_load.connect([this](const std::string& message) { events.push_back("failed: " + message); });
    view.opening.connect([this] { events.push_back("opening"); });
    view.closed.connect([this] { events.push_back("closed"); });
    view.leaving_application.connect([this] { events.push_back("left"); });
  }

  void listen(RewardedVideo& video) {
    // The cast selects the overload for the common events; without it this function would call
    // itself forever.
    listen(static_cast<AdView&>(video));
    video.started.connect([this] { events.push_back("started"); });
    video.rewarded.connect([this](const Reward& reward) {
      std::ostringstream text;
      text << "rewarded " << reward.amount << ' ' << reward.type;
      events.push_back(text.str());
    });
  }

  // Empties the list as it returns it, so the next check sees only newer events.
  std::vector<std::string> take() { return std::exchange(events, {}); }
};

}  // namespace cy::sdk::test
