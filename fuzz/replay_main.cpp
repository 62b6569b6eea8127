// Replays fuzz inputs outside libFuzzer: every file named on the command line goes through the
// target's LLVMFuzzerTestOneInput once, so the corpora and the crash inputs ever found run as an
// ordinary test with any compiler (and under the sanitizer build). A crash names its file first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/core/text_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s INPUT...\n", argv[0]);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const std::optional<std::string> bytes = cy::read_text_file(argv[i]);
    if (!bytes) {
      std::fprintf(stderr, "cannot read the fuzz input %s\n", argv[i]);
      return 1;
    }
    std::fprintf(stderr, "replaying %s\n", argv[i]);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  }
  std::fprintf(stderr, "replayed %d inputs\n", argc - 1);
  return 0;
}
