// The browser build's floating-point from_chars / to_chars stand-ins, held against the desktop
// standard library's own std::from_chars / std::to_chars on the same inputs.
#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

#include "compat/web/floating_charconv.hpp"

namespace {

template <typename T>
void expect_reads_like_std(const std::string& text, std::chars_format format) {
  SCOPED_TRACE("\"" + text + "\"");
  // Both results start from the same value, which none of the texts spells, so a successful read
  // that forgot to store its number would show.
  T ours = T(-7), theirs = T(-7);
  const auto a = cy::compat::floating_from_chars(text.data(), text.data() + text.size(), ours, format);
  const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs, format);
  // Offsets show how much was read: "12abc" must stop at 2 in both.
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data());
  EXPECT_EQ(a.ec, b.ec);
  // NaN is not equal to itself, so the second test skips it, and after an error only the position
  // and the error code are compared.
  if (b.ec == std::errc() && theirs == theirs) {
    EXPECT_EQ(ours, theirs);
  }
}

TEST(FloatingFromChars, ReadsWhatTheStandardLibraryReads) {
  // Many of these stop early or fail. An exponent without digits is left unread, so "1e+" gives 1
  // and stops after one character. A leading plus or blank is refused, and "1e400" is too large
  // for a double.
  const char* texts[] = {"1.5", "-0.25", "3",     "12abc", "1e3",  "1e",    "1e+",    "2.5E-2x", ".5",
                         "5.",  ".",     "-",     "",      "+1",   " 1",    "0x1p3",  "inf",     "-Infinity",
                         "nan", "1..2",  "1e400", "-.e1",  "0.1f", "7e-1z", "12e+3.4"};
  for (const char* t : texts) {
    expect_reads_like_std<double>(t, std::chars_format::general);
    expect_reads_like_std<float>(t, std::chars_format::general);
    // The format changes the answer: fixed reads "1e3" as 1 and stops at the e, while scientific
    // requires an exponent and so refuses "1.5".
    expect_reads_like_std<double>(t, std::chars_format::fixed);
    expect_reads_like_std<double>(t, std::chars_format::scientific);
  }
}

template <typename T>
std::string std_text(T value, std::optional<std::chars_format> format) {
  char buffer[128];
  // Without a format the library picks the shorter notation itself, which is a separate overload
  // and not a default value.
  const auto r = format ? std::to_chars(buffer, buffer + sizeof buffer, value, *format)
                        : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

template <typename T>
std::string our_text(T value, std::optional<std::chars_format> format) {
  char buffer[128];
  const auto r = cy::compat::floating_to_chars(buffer, buffer + sizeof buffer, value, format);
  // The buffer has no terminating zero, so the text's length comes from the returned pointer.
  return std::string(buffer, r.ptr);
}

TEST(FloatingToChars, WritesWhatTheStandardLibraryWrites) {
  // The values sit where the notation or the digits are delicate: negative zero keeps its sign,
  // 5e-324 is the smallest double above zero, and thirds need all their digits.
  const double doubles[] = {0.0,     -0.0, 1.0,   100.0,    1234.5,   0.1,     1.0 / 3.0, 2.0 / 3.0,
                            1e-7,    1e21, 1e22,  123456.0, 1e-5,     0.001,   5e-324,    1.7e308,
                            -42.125, 1e16, 12e15, 0.3,      100000.0, 1e5 + 1, 10000.0};
  for (double v : doubles) {
    SCOPED_TRACE(std_text(v, std::nullopt));
    EXPECT_EQ(our_text(v, std::nullopt), std_text(v, std::nullopt));
    EXPECT_EQ(our_text(v, std::chars_format::scientific), std_text(v, std::chars_format::scientific));
    // In fixed notation 1.7e308 has 309 digits and would not fit the 128 characters of the
    // helpers' buffers.
    if (v < 1e16 && v > -1e16) {
      EXPECT_EQ(our_text(v, std::chars_format::fixed), std_text(v, std::chars_format::fixed));
    }
  }
  const float floats[] = {0.0f, 0.5f, 0.1f, 33.333332f, 99.9f, 1e-3f, -7.25f, 1e10f, 3.4e38f};
  for (float v : floats) {
    SCOPED_TRACE(std_text(v, std::nullopt));
    EXPECT_EQ(our_text(v, std::nullopt), std_text(v, std::nullopt));
    // Keeps 1e10 and 3.4e38 out of the fixed comparison. The one negative value is small and stays
    // in.
    if (v < 1e7f) {
      EXPECT_EQ(our_text(v, std::chars_format::fixed), std_text(v, std::chars_format::fixed));
    }
  }
  const double specials[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
  // Comparing the written text lets NaN be checked too, which comparing numbers could not do.
  for (double v : specials) EXPECT_EQ(our_text(v, std::nullopt), std_text(v, std::nullopt));
}

TEST(FloatingToChars, ReportsATooSmallBuffer) {
  char buffer[4];
  // "1234.5" needs six characters and the buffer holds four. The returned pointer is then the
  // buffer's end, so the error code must be read before the text is used.
  const auto r = cy::compat::floating_to_chars(buffer, buffer + sizeof buffer, 1234.5, std::nullopt);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buffer + sizeof buffer);
}

}  // namespace
