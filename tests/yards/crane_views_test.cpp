// The crane views in the crane yards: the panel's camera frames the hook in every view, `C`
// cycles the views, and the orbit keeps its zoom and turn when the player leaves it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "machines/crane_camera.hpp"
#include "platform/core/object_path.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/render_components.hpp"
#include "yard_run.hpp"

namespace cy::testing {
namespace {

using View = CraneCamera::View;

struct CraneCase {
  const char* yard;
  const char* views;  // the crane's camera object
  View first;
};
void PrintTo(const CraneCase& c, std::ostream* os) { *os << c.yard; }

class CraneViews : public ::testing::TestWithParam<CraneCase> {
 protected:
  void TearDown() override { std::filesystem::remove(script_); }
  // The yard played with `script` (input-script lines) for `seconds`.
  YardRun& play(const std::string& script, double seconds) {
    std::ofstream(script_) << script;
    run_ = std::make_unique<YardRun>(std::string("yards/") + GetParam().yard, script_.string());
    EXPECT_EQ(run_->error(), "");
    run_->play(seconds);
    return *run_;
  }
  CraneCamera& views() {
    const PathLookup found = find_active(run_->world(), GetParam().views);
    EXPECT_TRUE(found) << GetParam().views << ": " << found.problem;
    return *found.object->get_component<CraneCamera>();
  }
  // The hook as the main camera shows it: in front and inside the 1280x720 frame.
  void expect_hook_in_frame(const char* view) {
    CraneCamera& c = views();
    EXPECT_EQ(main_camera::find(run_->world()), c.game_object().get_component<Camera>()) << view;
    const vec3 s = main_camera::world_to_screen(run_->world(), c.hook->transform().position());
    EXPECT_TRUE(s.z > 0 && s.x > 0 && s.x < 1280 && s.y > 0 && s.y < 720)
        << view << ": the hook shows at " << s.x << ", " << s.y << " depth " << s.z;
  }

  std::filesystem::path script_ =
      std::filesystem::temp_directory_path() / ("craneyard-views-" + std::to_string(::getpid()) + ".input");
  std::unique_ptr<YardRun> run_;
};

TEST_P(CraneViews, CCyclesViewsThatAllFrameTheHook) {
  play("1 key C\n2 key C\n3 key C\n", 0.5);
  EXPECT_EQ(views().view(), GetParam().first);
  expect_hook_in_frame("first");
  const char* names[] = {"hook", "cab", "orbit"};
  for (int i = 1; i <= 3; ++i) {
    run_->play(i + 0.5);
    const View v = static_cast<View>((static_cast<int>(GetParam().first) + i) % 3);
    EXPECT_EQ(views().view(), v) << "after " << i << " presses";
    expect_hook_in_frame(names[static_cast<int>(v)]);
  }
}

// Zoomed in two notches and turned by a drag, the orbit stays so through other views.
TEST_P(CraneViews, OrbitKeepsWhereThePlayerLeftIt) {
  const int presses = (3 + static_cast<int>(View::orbit) - static_cast<int>(GetParam().first)) % 3;
  std::string script;
  for (int i = 0; i < presses; ++i) script += std::to_string(0.2 + 0.1 * i) + " key C\n";
  script += "1.2 pointer down 640 360\n1.3 pointer move 740 360\n1.4 pointer up 740 360\n";
  play(script, 1.0);
  CraneCamera& c = views();
  ASSERT_EQ(c.view(), View::orbit);
  for (int notch = 0; notch < 2; ++notch) {  // as the window writes a wheel notch, one frame each
    axes::set(axes::kScrollWheel, 1);
    run_->world().frame(1.0f / 60);
    axes::set(axes::kScrollWheel, 0);
    run_->world().frame(1.0f / 60);
  }
  const float zoomed = c.orbitDistance;
  EXPECT_LT(zoomed, 30.0f);
  run_->play(1.6);
  const float turned = c.orbitYaw;
  run_->play(4);
  EXPECT_FLOAT_EQ(c.orbitDistance, zoomed);
  EXPECT_FLOAT_EQ(c.orbitYaw, turned);
  c.NextView();
  run_->play(4.5);
  c.NextView();
  c.NextView();
  run_->play(5);
  EXPECT_EQ(c.view(), View::orbit);
  EXPECT_NEAR(glm::distance(c.transform().position(), c.hook->transform().position()), zoomed, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Yards, CraneViews,
                         ::testing::Values(CraneCase{"tower-crane", "TowerCrane/Controls/Views", View::hook},
                                           CraneCase{"mobile-crane", "MobileCrane/MobileControls/Views", View::cab},
                                           CraneCase{"sea-port-crane", "SeaPortCrane/PortControls/Views", View::hook}));

}  // namespace
}  // namespace cy::testing
