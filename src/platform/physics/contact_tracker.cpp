#include "platform/physics/contact_tracker.hpp"

#include <algorithm>
#include <tuple>

namespace cy::physics {
namespace {

auto key(const TouchingPair& p) { return std::make_tuple(p.a, p.b); }

bool key_less(const TouchingPair& l, const TouchingPair& r) { return key(l) < key(r); }

// Sorted by pair, one entry per pair, keeping the deepest contact point.
void normalise(std::vector<TouchingPair>& pairs) {
  std::sort(pairs.begin(), pairs.end(), [](const TouchingPair& l, const TouchingPair& r) {
    return key(l) != key(r) ? key(l) < key(r) : l.depth > r.depth;
  });
  pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const auto& l, const auto& r) { return key(l) == key(r); }),
              pairs.end());
}

PairEvent event(ContactKind kind, const TouchingPair& p) { return {kind, p.a, p.b, p.point, p.normal}; }

}  // namespace

std::vector<PairEvent> ContactTracker::update(std::vector<TouchingPair> touching) {
  normalise(touching);
  std::vector<PairEvent> enters, stays, exits, collisions;
  // Both lists are sorted: walk them together.
  auto old_it = touching_.begin();
  for (const TouchingPair& now : touching) {
    while (old_it != touching_.end() && key_less(*old_it, now)) {
      if (old_it->trigger) exits.push_back(event(ContactKind::trigger_exit, *old_it));
      ++old_it;
    }
    const bool was_touching = old_it != touching_.end() && key(*old_it) == key(now);
    if (was_touching) ++old_it;
    if (now.trigger) {
      (was_touching ? stays : enters)
          .push_back(event(was_touching ? ContactKind::trigger_stay : ContactKind::trigger_enter, now));
    } else if (!was_touching) {
      collisions.push_back(event(ContactKind::collision_enter, now));
    }
  }
  for (; old_it != touching_.end(); ++old_it) {
    if (old_it->trigger) exits.push_back(event(ContactKind::trigger_exit, *old_it));
  }
  touching_ = std::move(touching);

  std::vector<PairEvent> out = std::move(enters);
  for (auto* group : {&stays, &exits, &collisions}) out.insert(out.end(), group->begin(), group->end());
  return out;
}

void ContactTracker::forget(ColliderId collider) {
  std::erase_if(touching_, [collider](const TouchingPair& p) { return p.a == collider || p.b == collider; });
}

}  // namespace cy::physics
