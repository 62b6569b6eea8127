#pragma once
// A small PNG made in memory, so that picture tests know every pixel they expect back.
#include <cstdint>
#include <string>
#include <vector>

namespace cy::test {

struct TestPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::string png;   // the same pixels encoded as a PNG file
  std::string jpeg;  // and as a JPEG file (lossy: the pixels come back only near their values)
};

// Every pixel differs from its neighbours, so a decoder that swaps rows or channels is caught.
TestPicture make_test_picture(int width, int height);

}  // namespace cy::test
