/*
 * Builds one JSON object per analytics call, stamps it with the SDK clock and passes it to
 * record(), which writes it to the file and then to the callback. The ordered JSON type keeps the
 * fields in the order they are inserted.
 */
#include "platform/sdk/analytics.hpp"

#include "platform/sdk/sdk_error.hpp"

#include <nlohmann/json.hpp>

namespace cy::sdk {
namespace {

std::string_view gender_name(Gender gender) {
  switch (gender) {
    case Gender::male:
      return "male";
    case Gender::female:
      return "female";
    case Gender::unknown:
      return "unknown";
  }
  return "unknown";
}

}  // namespace

Analytics::Analytics(const std::filesystem::path& directory, const SdkClock& clock, LineHandler on_line)
    : path_(directory / file_name), clock_(clock), on_line_(std::move(on_line)) {
  std::error_code ignored;
  // The error is dropped because a directory that could not be made shows up when the file is
  // opened next.
  std::filesystem::create_directories(directory, ignored);
  out_.open(path_, std::ios::app | std::ios::binary);
  if (!out_) throw SdkError(path_.string() + ": cannot be opened for appending analytics lines");
}

void Analytics::custom_event(std::string_view name, const AnalyticsParams& params) {
  nlohmann::ordered_json line{{"time", clock_.now()}, {"type", "custom_event"}, {"name", name}};
  if (!params.empty()) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // A repeated key keeps its first place but takes the last value.
    for (const auto& [key, value] : params) values[key] = value;
    line["params"] = std::move(values);
  }
  record(line);
}

void Analytics::set_user_gender(Gender gender) {
  record(nlohmann::ordered_json{{"time", clock_.now()},
                                {"type", "user_gender"},
                                {"gender", gender_name(gender)},
                                {"code", static_cast<int>(gender)}});
}

void Analytics::set_user_birth_year(int year) {
  record(nlohmann::ordered_json{{"time", clock_.now()}, {"type", "user_birth_year"}, {"year", year}});
}

void Analytics::record(const nlohmann::ordered_json& entry) {
  // Names from the game may hold broken UTF-8; they are written with replacement characters.
  const std::string line = entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  out_ << line << '\n';
  // Flushing after each line makes a failed write visible to the check below. Only the first
  // failure is kept, and the callback still gets the line.
  out_.flush();
  if (!out_ && write_error_.empty()) write_error_ = path_.string() + ": writing an analytics line failed";
  if (on_line_) on_line_(line);
}

}  // namespace cy::sdk
