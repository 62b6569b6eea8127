#pragma once
// The error of the local SDK services: bad configuration or an analytics file that cannot be written.
// The message names the file or setting, the place and the problem.
#include <stdexcept>

namespace cy::sdk {

class SdkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cy::sdk
