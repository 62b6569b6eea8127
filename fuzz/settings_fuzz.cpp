// libFuzzer target for the settings file (--config): any bytes as its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (!cy::config::load_text(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", error) &&
      error.empty())
    __builtin_trap();  // a refused file always says why
  (void)cy::config::describe();
  return 0;
}
