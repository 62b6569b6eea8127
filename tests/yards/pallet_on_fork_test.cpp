// A pallet on the pallet jack's fork rides on its seat: taken at speed (the jack still rolls a
// little during the take) and then driven forward and back at the jack's full speed, with hard
// changes of direction, it stays on the seat.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "machines/pallet_jack.hpp"
#include "platform/core/object_path.hpp"
#include "platform/scene/vehicle_controller.hpp"
#include "yard_run.hpp"

namespace cy::testing {
namespace {

TEST(PalletOnFork, StaysOnTheSeatDrivingForwardAndBack) {
  const auto script = std::filesystem::temp_directory_path() / ("craneyard-fork-" + std::to_string(::getpid()));
  std::ofstream(script) << "0.5 axis Vertical 1\n"
                           "4.5 axis Vertical -1\n"
                           "6.5 axis Vertical 1\n"
                           "7.5 axis Vertical -1\n"
                           "9.5 axis Vertical 0\n";
  YardRun run("yards/pallet-jack", script.string());
  std::filesystem::remove(script);
  ASSERT_EQ(run.error(), "");
  auto* jack = run.world().find_component<PalletJack>();
  ASSERT_NE(jack, nullptr);
  float worst = 0;
  bool carried = false;
  while (run.world().time().real_time < 10.5) {
    run.play(run.world().time().real_time + 1.0 / 60);
    if (!jack->myObject || !jack->game_object().get_component<VehicleController>()->canControl) continue;
    carried = true;
    const vec3 seat = jack->objectPos->transform().position();
    worst = std::max(worst, glm::length(jack->myObject->transform().position() - seat));
  }
  ASSERT_TRUE(carried);
  EXPECT_LT(worst, 0.005f) << "metres off the fork's seat";
}

}  // namespace
}  // namespace cy::testing
