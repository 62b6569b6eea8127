#pragma once
// Collects the debug log's lines for the life of a test (and keeps them off stderr).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

namespace cy::testing {

class LogCapture {
 public:
  LogCapture() {
    log::set_quiet(true);
    log::set_sink([this](log::Level level, std::string_view line) {
      if (level == log::Level::error) errors.emplace_back(line);
      if (level == log::Level::warning) warnings.emplace_back(line);
    });
  }
  ~LogCapture() {
    log::set_sink(nullptr);
    log::set_quiet(false);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

}  // namespace cy::testing
