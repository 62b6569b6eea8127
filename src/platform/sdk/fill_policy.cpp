/*
 * Parses the text form of a fill rule, applies it to a request number and writes it back as text.
 * parse() and text() share the prefixes, so both use the same spelling. fills() keeps no count of
 * its own: the caller passes the number, starting at 1.
 */
#include "platform/sdk/fill_policy.hpp"

#include <charconv>

namespace cy::sdk {
namespace {

constexpr std::string_view every_prefix = "every:";
constexpr std::string_view sequence_prefix = "sequence:";

std::optional<std::vector<bool>> parse_pattern(std::string_view text) {
  std::vector<bool> pattern;
  // The <= gives a last empty item its turn, so "1," is rejected: after the comma start is 2,
  // equal to the size. Empty text fails the same way, so a returned pattern has at least one
  // entry.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    if (item != "1" && item != "0") return std::nullopt;
    pattern.push_back(item == "1");
    start = comma + 1;
  }
  return pattern;
}

}  // namespace

std::optional<FillPolicy> FillPolicy::parse(std::string_view text, std::string& problem) {
  if (text == "always") return always();
  if (text == "never") return never();
  if (text.starts_with(every_prefix)) {
    const std::string_view digits = text.substr(every_prefix.size());
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The end check refuses trailing characters, as in "2x", and too large a number sets error. N
    // of at least 1 keeps the modulo in fills() from dividing by zero.
    if (error == std::errc{} && end == digits.data() + digits.size() && n >= 1) return every_nth(n);
    problem = "\"" + std::string(text) + "\": every:N needs a whole number N of at least 1";
    return std::nullopt;
  }
  if (text.starts_with(sequence_prefix)) {
    if (auto pattern = parse_pattern(text.substr(sequence_prefix.size()))) return sequence(std::move(*pattern));
    problem = "\"" + std::string(text) + "\": sequence: needs a comma-separated list of 1 (fill) and 0 (no fill)";
    return std::nullopt;
  }
  problem = "unknown fill \"" + std::string(text) + "\" (use always, never, every:N or sequence:1,0,...)";
  return std::nullopt;
}

bool FillPolicy::fills(long request) const {
  switch (mode_) {
    case Mode::always:
      return true;
    case Mode::never:
      return false;
    case Mode::every_nth:
      return request % n_ == 0;
    case Mode::sequence:
      if (pattern_.empty()) return false;
      // Requests count from 1 and the pattern from 0. With 1,0,1, request 4 gives 3 % 3 = 0 and
      // fills; request 5 gives index 1 and does not.
      return pattern_[static_cast<std::size_t>((request - 1) % static_cast<long>(pattern_.size()))];
  }
  return false;
}

std::string FillPolicy::text() const {
  switch (mode_) {
    case Mode::always:
      return "always";
    case Mode::never:
      return "never";
    case Mode::every_nth:
      return std::string(every_prefix) + std::to_string(n_);
    case Mode::sequence: {
      std::string text(sequence_prefix);
      for (std::size_t i = 0; i < pattern_.size(); ++i)
        text += (i > 0 ? "," : "") + std::string(pattern_[i] ? "1" : "0");
      return text;
    }
  }
  return {};
}

}  // namespace cy::sdk
