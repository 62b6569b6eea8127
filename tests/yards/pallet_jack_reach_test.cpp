// How far off its line the pallet jack still takes a pallet: driven straight on, its fork takes one
// standing a little to the side (the front is wider than the body), and passes one well clear.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "machines/pallet_jack.hpp"
#include "platform/core/object_path.hpp"
#include "yard_run.hpp"

namespace cy::testing {
namespace {

struct Offset {
  float metres;  // the first pallet's distance to the side of the jack's line
  bool taken;
};

void PrintTo(const Offset& o, std::ostream* os) { *os << o.metres << " m to the side"; }

class PalletJackReach : public ::testing::TestWithParam<Offset> {};

TEST_P(PalletJackReach, TakesAPalletMetALittleToTheSide) {
  const auto script = std::filesystem::temp_directory_path() / ("craneyard-reach-" + std::to_string(::getpid()));
  std::ofstream(script) << "0.5 axis Vertical 1\n";
  YardRun run("yards/pallet-jack", script.string());
  std::filesystem::remove(script);
  ASSERT_EQ(run.error(), "");
  run.play(0.2);
  const PathLookup pallet = find_active(run.world(), "Pallet[0]");
  ASSERT_TRUE(pallet) << pallet.problem;
  Transform& t = pallet.object->transform();
  t.set_position(t.position() + vec3(GetParam().metres, 0, 0));
  run.play(5);
  const auto* jack = run.world().find_component<PalletJack>();
  ASSERT_NE(jack, nullptr);
  EXPECT_EQ(jack->myObject.get() == pallet.object || jack->placed, GetParam().taken)
      << "a pallet " << GetParam().metres << " m to the side";
}

// The body is 1.1 m wide and a pallet 1.2 m: centres 1.15 m apart only just touch it.
INSTANTIATE_TEST_SUITE_P(Offsets, PalletJackReach,
                         ::testing::Values(Offset{0, true}, Offset{1.3f, true}, Offset{-1.3f, true},
                                           Offset{2.5f, false}));

}  // namespace
}  // namespace cy::testing
