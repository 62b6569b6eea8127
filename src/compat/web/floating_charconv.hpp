// Floating-point from_chars / to_chars for a standard library that has only the integer forms
// (the browser build's, see the `charconv` beside this file). Plain functions in cy::compat so
// that the desktop tests can hold them against the desktop library's own std versions.
#pragma once
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

namespace cy::compat {
namespace detail {

inline bool digit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix that from_chars reads in `format`: an optional '-', digits with at most one
// point, then an exponent when the format allows (required for scientific). Never a '+', blank or
// "0x" (strtod would take them). Empty when there is no number.
inline std::string decimal_prefix(const char* first, const char* last, std::chars_format format) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  bool digits = false;
  while (p != last && digit(*p)) ++p, digits = true;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && digit(*p)) ++p, digits = true;
  }
  if (!digits) return {};
  const bool exponent_allowed = (format & std::chars_format::scientific) == std::chars_format::scientific;
  const bool exponent_required = format == std::chars_format::scientific;
  const char* mantissa_end = p;
  if (exponent_allowed && p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && digit(*q)) {
      while (q != last && digit(*q)) ++q;
      return std::string(first, q);
    }
  }
  if (exponent_required) return {};
  return std::string(first, mantissa_end);
}

inline bool starts_with_word(const char* p, const char* last, const char* word) {
  const std::size_t n = std::strlen(word);
  if (static_cast<std::size_t>(last - p) < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if ((p[i] | 0x20) != word[i]) return false;
  return true;
}

template <typename T>
T parse(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>) return std::strtof(text, end);
  else return std::strtod(text, end);
}

// Shortest decimal digits that read back as `value` (finite, not negative), and the power of ten
// of the first digit: 0.125 -> "125", -1.
template <typename T>
std::string shortest_digits(T value, int& exponent) {
  constexpr int most = std::is_same_v<T, float> ? 9 : 17;
  char text[64];
  for (int precision = 1;; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
    if (precision == most || parse<T>(text, nullptr) == value) break;
  }
  const char* e = std::strchr(text, 'e');
  exponent = std::atoi(e + 1);
  std::string digits;
  for (const char* p = text; p != e; ++p)
    if (digit(*p)) digits += *p;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

inline std::string fixed_text(const std::string& digits, int exponent) {
  const int count = static_cast<int>(digits.size());
  if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  if (exponent + 1 >= count) return digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

inline std::string scientific_text(const std::string& digits, int exponent) {
  char power[16];  // room for any int exponent
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  return text + power;
}

}  // namespace detail

template <typename T>
std::from_chars_result floating_from_chars(const char* first, const char* last, T& value,
                                           std::chars_format format = std::chars_format::general) {
  const char* p = first != last && *first == '-' ? first + 1 : first;
  std::string text;
  if (detail::starts_with_word(p, last, "inf") || detail::starts_with_word(p, last, "nan"))
    text.assign(first, static_cast<std::size_t>(std::min<std::ptrdiff_t>(last - first, 64)));
  else text = detail::decimal_prefix(first, last, format);
  if (text.empty()) return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const T parsed = detail::parse<T>(text.c_str(), &end);
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

// `format` empty: the shortest text that reads back exactly, fixed or scientific, whichever is
// shorter (fixed on a tie), as std::to_chars(first, last, value) does.
template <typename T>
std::to_chars_result floating_to_chars(char* first, char* last, T value, std::optional<std::chars_format> format) {
  std::string text;
  if (value != value) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (value == static_cast<T>(INFINITY) || value == -static_cast<T>(INFINITY)) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    int exponent = 0;
    const std::string digits =
        value == 0 ? std::string("0") : detail::shortest_digits(value < 0 ? -value : value, exponent);
    const std::string fixed = detail::fixed_text(digits, exponent);
    const std::string scientific = detail::scientific_text(digits, exponent);
    if (!format || *format == std::chars_format::general) text = fixed.size() <= scientific.size() ? fixed : scientific;
    else text = *format == std::chars_format::scientific ? scientific : fixed;
    if (std::signbit(value)) text.insert(text.begin(), '-');
  }
  if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

}  // namespace cy::compat
