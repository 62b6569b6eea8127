// libFuzzer target for the settings file (--config): any bytes as its text. A refused file must say
// why and leave every setting as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string before = cy::config::describe();
  std::string error;
  if (!cy::config::load_text(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", error) &&
      (error.empty() || cy::config::describe() != before))
    __builtin_trap();
  return 0;
}
