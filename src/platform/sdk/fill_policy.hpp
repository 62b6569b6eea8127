#pragma once
// Whether an ad request fills: always, never, every n-th request, or a fixed pattern that repeats.
// Written as text in the ad configuration: "always", "never", "every:3", "sequence:1,0,1".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cy::sdk {

class FillPolicy {
 public:
  static FillPolicy always() { return FillPolicy(Mode::always, 1, {}); }
  static FillPolicy never() { return FillPolicy(Mode::never, 1, {}); }
  static FillPolicy every_nth(int n) { return FillPolicy(Mode::every_nth, n < 1 ? 1 : n, {}); }
  // An empty pattern never fills.
  static FillPolicy sequence(std::vector<bool> fills) { return FillPolicy(Mode::sequence, 1, std::move(fills)); }

  // Nothing, and `problem` set, when the text is none of the forms above.
  static std::optional<FillPolicy> parse(std::string_view text, std::string& problem);

  // Whether the request numbered `request` (1 for the first request of an ad unit) fills.
  bool fills(long request) const;
  std::string text() const;

 private:
  enum class Mode { always, never, every_nth, sequence };
  FillPolicy(Mode mode, int n, std::vector<bool> pattern) : mode_(mode), n_(n), pattern_(std::move(pattern)) {}

  Mode mode_;
  int n_;
  std::vector<bool> pattern_;
};

}  // namespace cy::sdk
