#pragma once
// The game's settings that are not progress: addresses, account names, service options. Each has a
// default; a settings file (--config FILE, JSON of strings) or --set KEY=VALUE replaces it.
#include <string>
#include <string_view>

namespace cy::config {

// The value of a setting; an unknown key is a programming error and reads as "".
std::string get(std::string_view key);
// Replaces a known setting; false (and a message in `error`) for an unknown key.
bool set(std::string_view key, std::string value, std::string& error);
// Reads a settings file; on failure `error` names the file, the key and the problem.
bool load_file(const std::string& path, std::string& error);
// Reads the text of a settings file; `source` (the file's name) starts every message in `error`.
bool load_text(std::string_view text, const std::string& source, std::string& error);
// Every known key with its default, for --help and the README.
std::string describe();

}  // namespace cy::config
