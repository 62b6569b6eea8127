#pragma once
// One configured ad rotation: the sources shown in turn, two fall-backs, and whether the first request
// of the run is swallowed. The run-time counter and first flag live in memory only.
#include <cstdint>
#include <vector>

#include "monetisation/ad_codes.hpp"

namespace cy {

struct AdSequence {
  std::vector<AdNetwork> adSequence;
  AdNetwork failOver = AdNetwork::EMPTY;
  AdNetwork failOver2 = AdNetwork::EMPTY;
  bool skipFirst = true;

  // The index of the entry to show next.
  int32_t Count() const { return count; }
  void Count(int32_t value) { count = value; }
  // Whether no request of this sequence has been handled yet; reading it clears the flag.
  bool IsFirst() {
    const bool was = isFirst;
    isFirst = false;
    return was;
  }

 private:
  int32_t count = 0;
  bool isFirst = true;
};

}  // namespace cy
