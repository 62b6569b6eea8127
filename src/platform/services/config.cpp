/*
 * Holds a fixed table of text settings whose defaults can be replaced while the program runs.
 * Nothing here adds a key, so a misspelt one is reported by set and load_text instead of being
 * stored. load_file reads the text and leaves the checking to load_text. Values stay strings, and
 * turning one into a number is up to the caller.
 */
#include "platform/services/config.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/text_file.hpp"

namespace cy::config {
namespace {
struct Setting {
  std::string value;
  const char* meaning;
};
// The table is built on the first call, so it is ready whenever it is first needed. The
// std::less<> comparison allows a lookup by string_view without building a string.
std::map<std::string, Setting, std::less<>>& settings() {
  static std::map<std::string, Setting, std::less<>> s = {
      {"store.developer_page", {"https://play.google.com/store/apps/developer", "the store's developer page"}},
      {"store.developer_account", {"Crane Yard Games", "the developer account name shown there"}},
      {"privacy.page", {"https://craneyard.example.com/privacy-policy.html", "the privacy-policy page"}},
      {"promo.host", {"", "scheme and host of the promotion catalogues (https://...); empty: none are fetched"}},
      {"web.connect_timeout", {"10", "seconds a web request may take to connect"}},
      {"web.total_timeout", {"30", "seconds a whole web request may take"}},
  };
  return s;
}
std::string unknown_setting(std::string_view key) { return "unknown setting \"" + std::string(key) + "\""; }
}  // namespace

std::string get(std::string_view key) {
  auto it = settings().find(key);
  return it == settings().end() ? std::string() : it->second.value;
}

// On success `error` is left as it was, so callers must go by the result.
bool set(std::string_view key, std::string value, std::string& error) {
  auto it = settings().find(key);
  if (it == settings().end()) {
    error = unknown_setting(key);
    return false;
  }
  it->second.value = std::move(value);
  return true;
}

bool load_file(const std::string& path, std::string& error) {
  const std::optional<std::string> text = read_text_file(path);
  if (!text) {
    error = path + ": cannot open the settings file";
    return false;
  }
  return load_text(*text, path, error);
}

bool load_text(std::string_view text, const std::string& source, std::string& error) {
  // The last argument turns exceptions off: malformed text gives a discarded value, tested next.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = source + ": expected a JSON object of \"key\": \"value\" settings";
    return false;
  }
  // Every key is checked before any is applied: a refused file changes no setting.
  std::vector<std::pair<Setting*, std::string>> changes;
  // The pointers collected here stay valid because the map gains and loses no entries. A file that
  // sets web.total_timeout to "60" and also has an unknown key leaves the timeout at "30".
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_string()) {
      error = source + ": setting \"" + it.key() + "\": expected a string";
      return false;
    }
    auto known = settings().find(it.key());
    if (known == settings().end()) {
      error = source + ": " + unknown_setting(it.key());
      return false;
    }
    changes.emplace_back(&known->second, it.value().get<std::string>());
  }
  for (auto& [setting, value] : changes) setting->value = std::move(value);
  return true;
}

// Shows the values as they stand at the time of the call.
std::string describe() {
  std::string out;
  for (auto& [key, s] : settings()) out += "  " + key + " = " + s.value + "  (" + s.meaning + ")\n";
  return out;
}

}  // namespace cy::config
