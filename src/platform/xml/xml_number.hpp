#pragma once
// Reading catalogue numbers: decimal integers that must fit in 16 signed bits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cy::xml {

// Parses an optionally signed decimal integer, allowing blanks around it. On failure returns nothing and
// sets `problem` to a sentence that quotes the text ("\"70000\" is not a 16-bit integer").
std::optional<std::int16_t> parse_int16(std::string_view text, std::string& problem);

}  // namespace cy::xml
