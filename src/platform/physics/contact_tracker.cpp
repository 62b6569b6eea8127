#include "platform/physics/contact_tracker.hpp"

#include <algorithm>
#include <tuple>

namespace cy::physics {
namespace {

auto key(const TouchingPair& p) { return std::make_tuple(p.a, p.b); }

bool key_less(const TouchingPair& l, const TouchingPair& r) { return key(l) < key(r); }

// Sorted by pair, one entry per pair, keeping the deepest contact point (the first listed of
// equally deep ones, whatever else the list holds).
void normalise(std::vector<TouchingPair>& pairs) {
  std::stable_sort(pairs.begin(), pairs.end(), [](const TouchingPair& l, const TouchingPair& r) {
    return key(l) != key(r) ? key(l) < key(r) : l.depth > r.depth;
  });
  pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const auto& l, const auto& r) { return key(l) == key(r); }),
              pairs.end());
}

PairEvent event(ContactKind kind, const TouchingPair& p) { return {kind, p.a, p.b, p.point, p.normal}; }

}  // namespace

const std::vector<PairEvent>& ContactTracker::update(std::vector<TouchingPair> touching, const Resting& resting) {
  normalise(touching);
  // This step's pairs: the resting ones of the last step, then the fresh ones, both in order.
  merged_.clear();
  if (resting) {
    for (const TouchingPair& p : touching_)
      if (resting(p)) merged_.push_back(p);
  }
  const auto kept = static_cast<std::ptrdiff_t>(merged_.size());
  merged_.insert(merged_.end(), touching.begin(), touching.end());
  std::inplace_merge(merged_.begin(), merged_.begin() + kept, merged_.end(), key_less);

  events_.clear();
  stays_.clear();
  exits_.clear();
  collisions_.clear();
  // Both lists are sorted: walk them together.
  auto old_it = touching_.begin();
  for (const TouchingPair& now : merged_) {
    while (old_it != touching_.end() && key_less(*old_it, now)) {
      if (old_it->trigger) exits_.push_back(event(ContactKind::trigger_exit, *old_it));
      ++old_it;
    }
    const bool was_touching = old_it != touching_.end() && key(*old_it) == key(now);
    if (was_touching) ++old_it;
    if (now.trigger) {
      if (was_touching) stays_.push_back(event(ContactKind::trigger_stay, now));
      else events_.push_back(event(ContactKind::trigger_enter, now));
    } else if (!was_touching) {
      collisions_.push_back(event(ContactKind::collision_enter, now));
    }
  }
  for (; old_it != touching_.end(); ++old_it) {
    if (old_it->trigger) exits_.push_back(event(ContactKind::trigger_exit, *old_it));
  }
  touching_.swap(merged_);

  for (auto* group : {&stays_, &exits_, &collisions_}) events_.insert(events_.end(), group->begin(), group->end());
  return events_;
}

void ContactTracker::forget(ColliderId collider) {
  std::erase_if(touching_, [collider](const TouchingPair& p) { return p.a == collider || p.b == collider; });
}

}  // namespace cy::physics
