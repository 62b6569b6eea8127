#pragma once
// Decides, request by request, whether an ad unit (or a video placement) fills and how long loading takes.
// Each unit counts its own requests, so "every:2" fills the 2nd, 4th, ... request of that unit.
#include "platform/sdk/ad_config.hpp"

#include <map>
#include <string>
#include <string_view>

namespace cy::sdk {

class AdInventory {
 public:
  explicit AdInventory(AdConfig config) : config_(std::move(config)) {}

  struct Decision {
    bool fills = false;
    double delay = 0.0;
  };

  // Counts one request of `unit` and decides it.
  Decision next_request(std::string_view unit);

  const AdConfig& config() const { return config_; }

 private:
  AdConfig config_;
  std::map<std::string, long, std::less<>> requests_;
};

}  // namespace cy::sdk
