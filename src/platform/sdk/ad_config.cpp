/*
 * Turns JSON text and "key=value" settings into changes on an AdConfig, and answers per-unit
 * lookups on the result. Both kinds of input become a JSON object handed to a short-lived
 * ConfigReader, which walks the keys and overwrites just the fields they name, so later input
 * layers over earlier input. The path of the current key is extended at each level, so an error
 * can say where it arose, as in /units/x/fill. A rejected key or value ends in SdkError.
 */
#include "platform/sdk/ad_config.hpp"

#include "platform/core/json_text.hpp"
#include "platform/core/text_file.hpp"
#include "platform/sdk/sdk_error.hpp"

#include <nlohmann/json.hpp>

#include <sstream>

namespace cy::sdk {
namespace {

using nlohmann::json;

// Reads one JSON object onto the configuration; every fault names the source and the JSON place.
class ConfigReader {
 public:
  explicit ConfigReader(const std::string& source) : source_(source) {}

  // Fields are written as their keys are reached, so when a later key throws, the earlier ones
  // stay applied. load_ad_config shields its caller from this by working on a by-value base.
  void apply(AdConfig& config, const json& root) const {
    for (const auto& [key, value] : object(root, "").items()) {
      const std::string at = "/" + key;
      if (key == "load_delay") config.load_delay = seconds(value, at);
      else if (key == "fill") config.fill = fill(value, at);
      else if (key == "auto_close") config.auto_close = optional_seconds(value, at);
      else if (key == "close_delay") config.close_delay = seconds(value, at);
      else if (key == "mode") config.look = look(value, at);
      else if (key == "video_length") config.video_length = seconds(value, at);
      else if (key == "reward") apply_reward(config.reward, value, at);
      else if (key == "video") apply_video(config, value, at);
      else if (key == "units") apply_units(config, value, at);
      else fail(at, "unknown setting");
    }
  }

 private:
  // Being [[noreturn]], it lets value-returning readers such as look() end in this call without a
  // return statement.
  [[noreturn]] void fail(const std::string& at, const std::string& problem) const {
    throw SdkError(source_ + ": " + (at.empty() ? "/" : at) + ": " + problem);
  }

  // Returns a reference because the callers loop over items(), which refers to the value instead
  // of copying it; a returned copy could be gone before the loop ran.
  const json& object(const json& value, const std::string& at) const {
    if (!value.is_object()) fail(at, "expected an object");
    return value;
  }

  double seconds(const json& value, const std::string& at) const {
    if (!value.is_number()) fail(at, "expected a number of seconds");
    const double result = value.get<double>();
    if (result < 0.0) fail(at, "seconds cannot be negative");
    return result;
  }

  // The number check comes before seconds() so that the message also lists "off" and null. nullopt
  // is a setting of its own, while 0 stays a delay of zero seconds.
  std::optional<double> optional_seconds(const json& value, const std::string& at) const {
    if (value.is_null() || value == "off") return std::nullopt;
    if (!value.is_number()) fail(at, "expected a number of seconds, \"off\" or null");
    return seconds(value, at);
  }

  std::string text(const json& value, const std::string& at) const {
    if (!value.is_string()) fail(at, "expected a string");
    return value.get<std::string>();
  }

  FillPolicy fill(const json& value, const std::string& at) const {
    std::string problem;
    if (auto policy = FillPolicy::parse(text(value, at), problem)) return *policy;
    fail(at, problem);
  }

  AdLook look(const json& value, const std::string& at) const {
    const std::string name = text(value, at);
    if (name == "styled") return AdLook::styled;
    if (name == "test") return AdLook::test;
    fail(at, "unknown mode \"" + name + "\" (use styled or test)");
  }

  void apply_reward(Reward& reward, const json& value, const std::string& at) const {
    for (const auto& [key, item] : object(value, at).items()) {
      if (key == "type") reward.type = text(item, at + "/type");
      else if (key == "amount" && item.is_number()) reward.amount = item.get<double>();
      else if (key == "amount") fail(at + "/amount", "expected a number");
      else fail(at + "/" + key, "unknown setting");
    }
  }

  void apply_video(AdConfig& config, const json& value, const std::string& at) const {
    for (const auto& [key, item] : object(value, at).items()) {
      const std::string item_at = at + "/" + key;
      if (key == "supported") {
        if (!item.is_boolean()) fail(item_at, "expected true or false");
        config.video_supported = item.get<bool>();
      } else if (key == "placements") {
        config.video_placements = placements(item, item_at);
      } else if (key == "result") {
        config.video_result = video_result(item, item_at);
      } else {
        fail(item_at, "unknown setting");
      }
    }
  }

  std::vector<std::string> placements(const json& value, const std::string& at) const {
    std::vector<std::string> names;
    if (value.is_string()) {  // from a setting: "video,rewardedVideo"
      std::istringstream list(value.get<std::string>());
      // Splits at commas without trimming: "a,b" gives two names, and "a,,b" gives an empty middle
      // one that the check below rejects. A comma at the very end adds no name.
      for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    } else if (value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i) names.push_back(text(value[i], at + "/" + std::to_string(i)));
    } else {
      fail(at, "expected a list of placement names");
    }
    for (const std::string& name : names) {
      if (name.empty()) fail(at, "a placement name is empty");
    }
    return names;
  }

  std::optional<VideoResult> video_result(const json& value, const std::string& at) const {
    if (value.is_null()) return std::nullopt;
    const std::string name = text(value, at);
    for (const VideoResult result : {VideoResult::failed, VideoResult::skipped, VideoResult::finished}) {
      if (name == video_result_name(result)) return result;
    }
    fail(at, "unknown result \"" + name + "\" (use failed, skipped or finished)");
  }

  void apply_units(AdConfig& config, const json& value, const std::string& at) const {
    for (const auto& [unit, settings] : object(value, at).items()) {
      const std::string unit_at = at + "/" + unit;
      // Finds or creates the entry, so a unit configured earlier keeps the field this input leaves
      // out.
      UnitSettings& target = config.units[unit];
      for (const auto& [key, item] : object(settings, unit_at).items()) {
        if (key == "fill") target.fill = fill(item, unit_at + "/fill");
        else if (key == "load_delay") target.load_delay = seconds(item, unit_at + "/load_delay");
        else fail(unit_at + "/" + key, "unknown setting");
      }
    }
  }

  // Held by reference: the string must outlive the reader, which both callers ensure by using the
  // reader as a temporary.
  const std::string& source_;
};

// A setting's value as JSON: numbers, true, false and null as such, anything else as a string.
json setting_value(std::string_view text) {
  const json parsed = json::parse(text, nullptr, false);
  // With exceptions off, bad JSON comes back as discarded. Arrays, objects and quoted strings also
  // fall through to the raw text: 0.5 becomes a number, every:2 and [1] become strings.
  if (!parsed.is_discarded() && (parsed.is_number() || parsed.is_boolean() || parsed.is_null())) return parsed;
  return std::string(text);
}

}  // namespace

// Falls back field by field: a unit with just a load_delay of 1.0 still takes the general fill.
// The reference points into this config, so it must not outlive it.
const FillPolicy& AdConfig::fill_for(std::string_view unit) const {
  const auto found = units.find(unit);
  return found != units.end() && found->second.fill ? *found->second.fill : fill;
}

double AdConfig::load_delay_for(std::string_view unit) const {
  const auto found = units.find(unit);
  return found != units.end() && found->second.load_delay ? *found->second.load_delay : load_delay;
}

void apply_ad_config_json(AdConfig& config, std::string_view json_text, const std::string& source) {
  std::string error;
  const std::optional<json> root = parse_json_text(json_text, error);
  if (!root) throw SdkError(source + ": " + error);
  ConfigReader(source).apply(config, *root);
}

AdConfig load_ad_config(const std::filesystem::path& file, AdConfig base) {
  const std::optional<std::string> text = read_text_file(file.string());
  if (!text) {
    // Existence is checked only after a failed read, to tell a missing file, which is fine, from
    // one that is there but unreadable.
    if (!std::filesystem::exists(file)) return base;
    throw SdkError(file.string() + ": cannot be read");
  }
  apply_ad_config_json(base, *text, file.string());
  return base;
}

void apply_ad_setting(AdConfig& config, std::string_view key_value) {
  const std::string source = "ad setting \"" + std::string(key_value) + "\"";
  const auto equals = key_value.find('=');
  if (equals == std::string_view::npos || equals == 0) throw SdkError(source + ": expected key=value");
  const std::string_view key = key_value.substr(0, equals);
  const json value = setting_value(key_value.substr(equals + 1));
  json root = json::object();
  // The unit name runs from after "units." to the last dot, so it may contain dots itself: in
  // units.a.b.fill the last dot is at 9, giving unit a.b and key fill. With a single dot, as in
  // units.x, rfind gives 5 and the next branch takes it.
  if (key.starts_with("units.") && key.rfind('.') > 5) {
    const auto last_dot = key.rfind('.');
    root["units"][std::string(key.substr(6, last_dot - 6))][std::string(key.substr(last_dot + 1))] = value;
  } else if (const auto dot = key.find('.'); dot != std::string_view::npos) {
    root[std::string(key.substr(0, dot))][std::string(key.substr(dot + 1))] = value;
  } else {
    root[std::string(key)] = value;
  }
  ConfigReader(source).apply(config, root);
}

}  // namespace cy::sdk
