// The trace's events: the docs' table lists exactly the names the code may write, in its order.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/trace.hpp"

namespace cy {
namespace {

// The first column of the table under "### Trace events".
std::vector<std::string> documented_events(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::vector<std::string> names;
  bool in_section = false;
  const std::regex row(R"(^\| `([a-z_]+)` \|)");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("#")) in_section = line == "### Trace events";
    std::smatch m;
    if (in_section && std::regex_search(line, m, row)) names.push_back(m[1]);
  }
  return names;
}

TEST(TraceEvents, TheDocsListTheCodesEventsInItsOrder) {
  const std::vector<std::string> documented = documented_events(CY_TEST_DIR "/../docs/architecture.md");
  const std::vector<std::string> code(std::begin(trace::kEvents), std::end(trace::kEvents));
  EXPECT_EQ(documented, code);
}

}  // namespace
}  // namespace cy
