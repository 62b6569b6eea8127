// The crane guide, followed to the letter: in each crane yard a player who only reads the guide's
// line and holds the key it names (the letter in brackets) sets every load on its target. The
// guide's texts and the crane's bindings therefore agree, and its moves lead somewhere.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "machines/crane_guide.hpp"
#include "platform/core/object_path.hpp"
#include "yard_run.hpp"

namespace cy::testing {
namespace {

struct GuidedCase {
  const char* yard;
  const char* guide;  // the guide's object
  int tasks;
  double seconds;
};
void PrintTo(const GuidedCase& c, std::ostream* os) { *os << c.yard; }

class GuidedCrane : public ::testing::TestWithParam<GuidedCase> {};

TEST_P(GuidedCrane, HoldingTheKeyTheGuideNamesSetsEveryLoad) {
  const GuidedCase& c = GetParam();
  const auto script = std::filesystem::temp_directory_path() / ("craneyard-guide-" + std::to_string(::getpid()));
  std::ofstream(script) << "";
  YardRun run(std::string("yards/") + c.yard, script.string());
  std::filesystem::remove(script);
  ASSERT_EQ(run.error(), "");
  RawInputSink keys = run.input().script_sink();
  const std::regex key_in_brackets(R"(\(([A-Z])\))");
  std::string held;
  std::vector<std::string> said;
  run.play(0.5);
  while (run.world().time().real_time < c.seconds) {
    const PathLookup found = find_active(run.world(), c.guide);
    const CraneGuide* guide = found ? found.object->get_component<CraneGuide>() : nullptr;
    std::smatch m;
    const std::string text = guide ? guide->text() : "";
    const std::string key = std::regex_search(text, m, key_in_brackets) ? m[1].str() : "";
    if (key != held) {
      // A frame between letting go and the next press: releasing a rope button stops the rope
      // whatever else is held.
      if (!held.empty()) {
        keys.key(held, false);
        run.play(run.world().time().real_time + 1.0 / 60);
      }
      if (!key.empty()) keys.key(key, true);
      held = key;
      if (!text.empty() && (said.empty() || said.back() != text.substr(0, text.find(','))))
        said.push_back(text.substr(0, text.find(',')));
    }
    run.play(run.world().time().real_time + 1.0 / 60);
    if (run.world().find_component<GameManager>()->completed()) break;
  }
  expect_level_completed(run, c.tasks);
  EXPECT_GE(said.size(), static_cast<size_t>(2 * c.tasks)) << "the guide led to loads and targets in turn";
}

INSTANTIATE_TEST_SUITE_P(Yards, GuidedCrane,
                         ::testing::Values(GuidedCase{"tower-crane", "TowerCrane/Controls/Guide", 3, 120},
                                           GuidedCase{"mobile-crane", "MobileCrane/MobileControls/Guide", 2, 120},
                                           GuidedCase{"sea-port-crane", "SeaPortCrane/PortControls/Guide", 2, 120}),
                         [](const auto& case_info) {
                           std::string yard = case_info.param.yard;
                           std::erase(yard, '-');
                           return yard;
                         });

}  // namespace
}  // namespace cy::testing
