// Each test yard played to the end by its input script, the same way on every run.
#include <gtest/gtest.h>

#include "machines/cran_controller.hpp"
#include "yard_run.hpp"

namespace cy::testing {
namespace {

struct YardCase {
  const char* scene;
  const char* script;
  int tasks;
  double seconds;
};

const YardCase kYards[] = {
    {"yards/tower-crane", "tower-crane.input", 3, 45},
    {"yards/sea-port-crane", "sea-port-crane.input", 2, 40},
    {"yards/sea-port-crane", "sea-port-crane-keys.input", 2, 40},
    {"yards/pallet-jack", "pallet-jack.input", 2, 40},
    {"yards/mobile-crane", "mobile-crane.input", 2, 40},
    // The templates a designer starts from keep working.
    {"templates/crane-only", "crane-only.input", 2, 30},
    {"templates/drive-then-crane", "drive-then-crane.input", 3, 40},
};

// Where every load ended up, wherever it hangs in the scene: equal for equal runs.
void collect_loads(const GameObject& o, std::vector<vec3>& out) {
  for (const char* load : {"Module", "Container", "Pallet", "Piece"})
    if (o.name == load) out.push_back(o.transform().position());
  for (auto& child : o.children()) collect_loads(*child, out);
}
std::vector<vec3> load_poses(World& world) {
  std::vector<vec3> out;
  for (auto& root : world.roots()) collect_loads(*root, out);
  return out;
}

class Yard : public ::testing::TestWithParam<YardCase> {};

TEST_P(Yard, ScriptCompletesEveryTaskAndTheLevel) {
  const YardCase& c = GetParam();
  YardRun run(c.scene, std::string(CY_TEST_DIR) + "/yards/scripts/" + c.script);
  ASSERT_EQ(run.error(), "");
  run.play(c.seconds);
  expect_level_completed(run, c.tasks);
}

TEST_P(Yard, TwoRunsEndTheSame) {
  const YardCase& c = GetParam();
  std::vector<vec3> ends[2];
  for (auto& end : ends) {
    YardRun run(c.scene, std::string(CY_TEST_DIR) + "/yards/scripts/" + c.script);
    ASSERT_EQ(run.error(), "");
    run.play(c.seconds / 2);
    end = load_poses(run.world());
  }
  EXPECT_EQ(ends[0], ends[1]);
  EXPECT_FALSE(ends[0].empty());
}

INSTANTIATE_TEST_SUITE_P(Yards, Yard, ::testing::ValuesIn(kYards), [](const auto& case_info) {
  std::string n = case_info.param.script;
  n = n.substr(0, n.find('.'));
  std::erase(n, '-');
  return n;
});

}  // namespace
}  // namespace cy::testing
