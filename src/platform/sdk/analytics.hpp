#pragma once
// The local analytics service: every call becomes one JSON object on a line of analytics.jsonl in the
// given directory, and the same line goes to a callback (the game's trace).
//   {"time":1.5,"type":"custom_event","name":"Level : 1","params":{"mode":"test"}}
//   {"time":1.5,"type":"user_gender","gender":"male","code":0}
//   {"time":1.5,"type":"user_birth_year","year":1997}
// "time" is the SDK clock's, so that headless runs write the same lines every time.
#include "platform/sdk/sdk_clock.hpp"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cy::sdk {

// The codes are the analytics service's.
enum class Gender { male = 0, female = 1, unknown = 2 };

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class Analytics {
 public:
  using LineHandler = std::function<void(const std::string& line)>;

  static constexpr const char* file_name = "analytics.jsonl";

  // Creates `directory` if needed and appends to its analytics.jsonl; throws SdkError naming the file when
  // it cannot be opened. `clock` must outlive the service.
  Analytics(const std::filesystem::path& directory, const SdkClock& clock, LineHandler on_line = {});

  void custom_event(std::string_view name, const AnalyticsParams& params = {});
  void set_user_gender(Gender gender);
  void set_user_birth_year(int year);

  const std::filesystem::path& file() const { return path_; }
  // Empty while every line reached the file; otherwise says which write failed.
  const std::string& write_error() const { return write_error_; }

 private:
  void record(const nlohmann::ordered_json& entry);

  std::filesystem::path path_;
  std::ofstream out_;
  const SdkClock& clock_;
  LineHandler on_line_;
  std::string write_error_;
};

}  // namespace cy::sdk
