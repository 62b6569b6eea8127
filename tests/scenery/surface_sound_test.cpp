// The rolling sound chosen by the terrain's strongest surface under the vehicle.
#include "platform/scene/surface_sound.hpp"

#include "platform/scene/audio_player.hpp"
#include "platform/scene/physics_components.hpp"
#include "scenery_fixture.hpp"

namespace cy::testing {
namespace {

class SurfaceSoundTest : public SceneryTest {
 protected:
  void SetUp() override {
    audio::clear_recorded_plays();
    // Asphalt from x -50 to 0, gravel from 0 to 50, grass beyond; a truck at x = -40.
    load(R"({"objects": [
      {"name": "Ground", "components": [{"type": "Terrain", "variation": 0, "patches": [
         {"surface": "asphalt", "min": [-50, -20], "max": [0, 20], "blend": 1},
         {"surface": "gravel", "min": [0, -20], "max": [50, 20], "blend": 1}]}]},
      {"name": "Truck", "position": [-40, 0, 0], "components": [{"type": "SurfaceSound", "volume": 0.4}]}]})");
  }
  // Drives the truck along x at `speed` m/s for `seconds`, frame by frame.
  void drive(float speed, double seconds) {
    GameObject& truck = object("Truck");
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      truck.transform().set_position(truck.transform().position() + vec3(speed / 60, 0, 0));
      world.frame(1.0f / 60);
    }
  }
  std::vector<std::string> clips() const {
    std::vector<std::string> out;
    for (const PlayRequest& p : audio::recorded_plays()) out.push_back(p.clip);
    return out;
  }
};

TEST_F(SurfaceSoundTest, EachSurfaceHasItsSound) {
  const SurfaceSound& s = component<SurfaceSound>("Truck");
  const std::pair<Surface, std::string> table[] = {
      {Surface::gravel, "audio/gravel_roll.wav"},    {Surface::dirt, "audio/gravel_roll.wav"},
      {Surface::sand, "audio/gravel_roll.wav"},      {Surface::asphalt, "audio/asphalt_roll.wav"},
      {Surface::concrete, "audio/asphalt_roll.wav"}, {Surface::grass, ""}};
  for (const auto& [surface, clip] : table) EXPECT_EQ(s.clip_for(surface).path, clip) << surface_name(surface);
}

TEST_F(SurfaceSoundTest, StandingStillIsSilent) {
  drive(0, 2);
  EXPECT_TRUE(clips().empty());
}

TEST_F(SurfaceSoundTest, RollingFromAsphaltOverGravelOntoGrassChangesTheLoop) {
  drive(10, 3);  // to x = -10: asphalt
  EXPECT_EQ(clips(), std::vector<std::string>{"audio/asphalt_roll.wav"});
  ASSERT_TRUE(audio::recorded_plays()[0].loop);
  EXPECT_FLOAT_EQ(audio::recorded_plays()[0].volume, 0.4f);
  drive(10, 3);  // to x = 20: gravel
  EXPECT_EQ(clips(), (std::vector<std::string>{"audio/asphalt_roll.wav", "audio/gravel_roll.wav"}));
  drive(10, 5);  // to x = 70: grass, where tyres are quiet
  EXPECT_EQ(clips().size(), 2u);
  drive(-10, 3);  // back onto the gravel
  EXPECT_EQ(clips().back(), "audio/gravel_roll.wav");
  EXPECT_EQ(clips().size(), 3u);
}

// A vehicle moved by physics: its body moves in 50 steps a second while the frames come 60 a
// second. Rolling faster than `minSpeed` starts the loop; standing or creeping starts nothing.
TEST_F(SurfaceSoundTest, ABodyRollingFasterThanTheThresholdStartsTheLoop) {
  const std::pair<float, bool> table[] = {{0.0f, false}, {1.0f, false}, {2.5f, true}, {10.0f, true}};
  for (const auto& [speed, heard] : table) {
    audio::clear_recorded_plays();
    GameObject& truck = world.create("Body");
    truck.transform().set_position({-40, 0.5f, 0});
    auto& body = truck.add_component<Rigidbody>();
    body.useGravity = false;
    body.set_velocity({speed, 0, 0});
    truck.add_component<SurfaceSound>();
    world.advance(1.0);
    EXPECT_EQ(clips(), heard ? std::vector<std::string>{"audio/asphalt_roll.wav"} : std::vector<std::string>{})
        << speed << " m/s";
    world.destroy(truck);
    world.frame(1.0f / 60);
  }
}

TEST_F(SurfaceSoundTest, AGroundCrossedInAMomentDoesNotStartItsSound) {
  // Across the asphalt's last two metres and on: a change must last `settle` seconds to be heard.
  object("Truck").transform().set_position({-1, 0, 0});
  component<SurfaceSound>("Truck").settle = 0.5f;
  drive(10, 0.3);
  EXPECT_TRUE(clips().empty()) << "not yet settled";
  drive(10, 0.6);
  EXPECT_EQ(clips(), std::vector<std::string>{"audio/gravel_roll.wav"});
}

}  // namespace
}  // namespace cy::testing
