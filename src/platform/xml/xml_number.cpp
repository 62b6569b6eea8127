/*
 * Converts text to a 16-bit integer by trimming blanks, dropping one leading plus and reading a
 * wider long, whose range is then checked.
 */
#include "platform/xml/xml_number.hpp"

#include <charconv>
#include <limits>

namespace cy::xml {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// `problem` is left untouched on success.
std::optional<std::int16_t> parse_int16(std::string_view text, std::string& problem) {
  std::string_view digits = trimmed(text);
  // from_chars takes a minus sign but not a plus sign; catalogues written by hand may carry either.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character it cannot use, so "12a" parses as 12 but leaves `end`
  // short and is refused.
  const bool whole = !digits.empty() && error == std::errc{} && end == digits.data() + digits.size();
  if (!whole || value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
    problem = "\"" + std::string(text) + "\" is not a 16-bit integer";
    // The range is mentioned for 70000, which fits a long, and for digits that overflow even that,
    // but not for "abc".
    if (whole || error == std::errc::result_out_of_range) problem += " (outside -32768 to 32767)";
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace cy::xml
