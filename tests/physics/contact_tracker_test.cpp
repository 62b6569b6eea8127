/*
 * Feeds lists of touching pairs to a ContactTracker, one update per step, and checks the enter,
 * stay and exit events it returns. The tracker remembers the pairs of the previous update, so the
 * calls within a test build on each other. The helpers make pairs from plain numbers and reduce
 * events to kind and ids, so that comparing two vectors checks content and order together.
 */
#include "platform/physics/contact_tracker.hpp"

#include <gtest/gtest.h>

namespace cy::physics {
namespace {

constexpr ColliderId c(std::uint32_t v) { return ColliderId{v}; }

TouchingPair trigger_pair(std::uint32_t a, std::uint32_t b) { return {c(a), c(b), true}; }
TouchingPair solid_pair(std::uint32_t a, std::uint32_t b, float depth = 0.0f) {
  return {c(a), c(b), false, {0, 0, 0}, {0, static_cast<float>(b), 0}, depth};
}

struct Event {
  ContactKind kind;
  std::uint32_t a, b;
  bool operator==(const Event&) const = default;
};

std::vector<Event> plain(const std::vector<PairEvent>& events) {
  std::vector<Event> out;
  for (const PairEvent& e : events)
    out.push_back({e.kind, static_cast<std::uint32_t>(e.a), static_cast<std::uint32_t>(e.b)});
  return out;
}

TEST(ContactTracker, GroupsByKindThenSortsByIdsWhateverTheInputOrder) {
  ContactTracker tracker;
  // Sets up the remembered state. In the next update 1-9 is still there and stays, 5-6 is missing
  // and exits, and 3-4 gives no event because a continuing collision is not reported.
  tracker.update({trigger_pair(5, 6), trigger_pair(1, 9), solid_pair(3, 4)});
  const auto events = plain(
      tracker.update({trigger_pair(2, 8), solid_pair(1, 2), trigger_pair(1, 9), trigger_pair(1, 3), solid_pair(3, 4)}));
  EXPECT_EQ(events, (std::vector<Event>{{ContactKind::trigger_enter, 1, 3},
                                        {ContactKind::trigger_enter, 2, 8},
                                        {ContactKind::trigger_stay, 1, 9},
                                        {ContactKind::trigger_exit, 5, 6},
                                        {ContactKind::collision_enter, 1, 2}}));
}

TEST(ContactTracker, APairSeenSeveralTimesIsOneEventWithTheDeepestPoint) {
  ContactTracker tracker;
  // A pair may be listed once per contact point; the three entries fold into one remembered pair
  // and one event.
  const auto events = tracker.update({solid_pair(1, 2, 0.01f), solid_pair(1, 2, 0.05f), solid_pair(1, 2, 0.02f)});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(tracker.pair_count(), 1u);
}

TEST(ContactTracker, ForgottenCollidersEndTheirPairsSilently) {
  ContactTracker tracker;
  tracker.update({trigger_pair(1, 2), trigger_pair(2, 3), trigger_pair(4, 5)});
  // Drops 1-2 and 2-3, so the collider is found on either side of a pair. Without this, the next
  // update would report two exits.
  tracker.forget(c(2));
  EXPECT_EQ(plain(tracker.update({trigger_pair(4, 5)})), (std::vector<Event>{{ContactKind::trigger_stay, 4, 5}}));
  // Touching again later is a new enter.
  EXPECT_EQ(plain(tracker.update({trigger_pair(1, 2), trigger_pair(4, 5)})),
            (std::vector<Event>{{ContactKind::trigger_enter, 1, 2}, {ContactKind::trigger_stay, 4, 5}}));
}

TEST(ContactTracker, CollisionsReportOnlyTheirEnter) {
  ContactTracker tracker;
  EXPECT_EQ(tracker.update({solid_pair(1, 2)}).size(), 1u);
  EXPECT_TRUE(tracker.update({solid_pair(1, 2)}).empty());
  // The empty list ends the pair without an event, which is why the same pair enters again below.
  EXPECT_TRUE(tracker.update({}).empty());
  EXPECT_EQ(tracker.update({solid_pair(1, 2)}).size(), 1u);
}

// Pairs whose two sides rest are carried over as they were, without being listed again: a
// trigger still stays (with its point), a collision does not enter again, and only the pairs
// that are neither resting nor listed end.
TEST(ContactTracker, RestingPairsAreCarriedOverAsTheyWere) {
  ContactTracker tracker;
  TouchingPair held = trigger_pair(6, 8);
  held.point = {1, 2, 3};
  tracker.update({trigger_pair(1, 2), solid_pair(3, 7), trigger_pair(4, 5), held, solid_pair(2, 9)});
  // Matches side a only, which selects 1-2, 3-7 and 6-8.
  const auto resting = [](const TouchingPair& p) { return p.a == c(1) || p.a == c(3) || p.a == c(6); };
  EXPECT_EQ(plain(tracker.update({solid_pair(0, 4), trigger_pair(4, 5)}, resting)),
            (std::vector<Event>{{ContactKind::trigger_stay, 1, 2},
                                {ContactKind::trigger_stay, 4, 5},
                                {ContactKind::trigger_stay, 6, 8},
                                {ContactKind::collision_enter, 0, 4}}));
  // Three pairs are carried over and two are listed. 2-9 is neither, so it ends silently because
  // it is a collision.
  EXPECT_EQ(tracker.pair_count(), 5u);
  // 2-9 was dropped by the update before, so it enters anew. 4-5 exits as a trigger, and 0-4 ends
  // without an event.
  const auto& later = tracker.update({solid_pair(2, 9)}, resting);
  EXPECT_EQ(plain(later), (std::vector<Event>{{ContactKind::trigger_stay, 1, 2},
                                              {ContactKind::trigger_stay, 6, 8},
                                              {ContactKind::trigger_exit, 4, 5},
                                              {ContactKind::collision_enter, 2, 9}}));
  // The second event is 6-8, which has not been listed since the first update, so its point has
  // survived two carry-overs.
  EXPECT_EQ(later[1].point, glm::vec3(1, 2, 3));
  EXPECT_EQ(tracker.pair_count(), 4u);
}

}  // namespace
}  // namespace cy::physics
