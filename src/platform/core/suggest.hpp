#pragma once
// "Did you mean" for names a designer types: the known name nearest to a misspelt one.
#include <string>
#include <string_view>
#include <vector>

namespace cy {

// Edits (insert, delete, replace, swap of neighbours) between two names, ignoring case.
std::size_t name_distance(std::string_view a, std::string_view b);

// The candidate nearest to `typed` when it is near enough to be a slip (about one edit in three
// letters), else "". Ties go to the first candidate.
std::string nearest_name(std::string_view typed, const std::vector<std::string>& candidates);

// "; did you mean \"X\"?" for the nearest candidate, or "" when none is near: ready to append to a message.
std::string did_you_mean(std::string_view typed, const std::vector<std::string>& candidates);

}  // namespace cy
