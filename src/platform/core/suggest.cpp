/*
 * Finds the known name closest to one that was typed wrong. did_you_mean turns the pick of
 * nearest_name into message text, and nearest_name scores the candidates with name_distance.
 * Nothing is kept between calls.
 */
#include "platform/core/suggest.hpp"

#include <algorithm>
#include <cctype>

namespace cy {

std::size_t name_distance(std::string_view a, std::string_view b) {
  auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  // Three rows of the optimal string alignment table.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
      // A swap of neighbours is one edit: "paly" against "play" costs 1 through this branch, where
      // two replacements would cost 2.
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    // After both swaps `previous` holds the row just filled and `row` the oldest one, which the
    // next pass overwrites.
    std::swap(before, previous);
    std::swap(previous, row);
  }
  return previous[b.size()];
}

std::string nearest_name(std::string_view typed, const std::vector<std::string>& candidates) {
  const std::size_t allowed = std::max<std::size_t>(1, typed.size() / 3);
  const std::string* best = nullptr;
  // One above the limit, so the strict comparison below accepts exactly `allowed` edits and keeps
  // the first of equals.
  std::size_t best_distance = allowed + 1;
  for (const std::string& c : candidates) {
    if (c == typed) continue;
    const std::size_t d = name_distance(typed, c);
    if (d < best_distance) {
      best_distance = d;
      best = &c;
    }
  }
  return best ? *best : std::string();
}

std::string did_you_mean(std::string_view typed, const std::vector<std::string>& candidates) {
  const std::string near = nearest_name(typed, candidates);
  return near.empty() ? std::string() : "; did you mean \"" + near + "\"?";
}

}  // namespace cy
