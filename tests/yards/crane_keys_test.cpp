// One key scheme on every crane: in the tower, mobile and sea-port crane yards each key, held on
// the keyboard as a player holds it, moves the same kind of motion the same way (J/L slew, I/K
// out and in, U/O extend and retract, R/F raise and lower the hook), or nothing on a crane that
// lacks that motion.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/object_path.hpp"
#include "yard_run.hpp"

namespace cy::testing {
namespace {

enum class Motion { none, slew_left, slew_right, out, in, extend, retract, raise, lower };

const char* name_of(Motion m) {
  static const char* names[] = {"nothing", "slew left", "slew right", "out",  "in",
                                "extend",  "retract",   "raise",      "lower"};
  return names[static_cast<int>(m)];
}

// The parts of one crane whose pose tells which kind of motion a key made.
struct Crane {
  const char* yard;
  const char* setup;      // input-script lines that first leave every motion room both ways
  const char* slewing;    // turns about the vertical (empty: the crane does not slew)
  const char* reach;      // trolley or boom: takes the hook out and in
  const char* telescope;  // empty: no telescope
  const char* rope;       // its local Y scale is the rope's length
  const char* pivot;      // out takes the hook away from it
  const char* hook;
};

const Crane kTower{"tower-crane",
                   "",
                   "TowerCrane/Slewing",
                   "TowerCrane/Slewing/Trolley",
                   "",
                   "TowerCrane/Slewing/Trolley/Rope",
                   "TowerCrane/Slewing",
                   "TowerCrane/Hook"};
// The mobile crane's rope starts at its shortest and the telescope drawn in: pay out and extend a
// little first, through the rig's axes.
const Crane kMobile{"mobile-crane",
                    "0.1 axis MobilerCraneLV -1\n0.1 axis MobilerCraneLH -1\n0.5 axis MobilerCraneLV 0\n"
                    "0.5 axis MobilerCraneLH 0\n",
                    "MobileCrane/Body",
                    "MobileCrane/Body/Boom",
                    "MobileCrane/Body/Boom/Section1",
                    "MobileCrane/Body/Boom/Section1/Section2/Rope",
                    "MobileCrane/Body",
                    "MobileCrane/Hook"};
const Crane kSeaPort{"sea-port-crane",
                     "",
                     "",
                     "SeaPortCrane/Beam/Trolley",
                     "",
                     "SeaPortCrane/Beam/Trolley/Rope",
                     "SeaPortCrane/Beam/Machinery",  // the land end of the track
                     "SeaPortCrane/Hook"};

struct KeyCase {
  const Crane* crane;
  const char* key;
  Motion motion;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.crane->yard << " " << c.key; }

const KeyCase kScheme[] = {
    {&kTower, "J", Motion::slew_left},   {&kTower, "L", Motion::slew_right}, {&kTower, "I", Motion::out},
    {&kTower, "K", Motion::in},          {&kTower, "U", Motion::none},       {&kTower, "O", Motion::none},
    {&kTower, "R", Motion::raise},       {&kTower, "F", Motion::lower},      {&kMobile, "J", Motion::slew_left},
    {&kMobile, "L", Motion::slew_right}, {&kMobile, "I", Motion::out},       {&kMobile, "K", Motion::in},
    {&kMobile, "U", Motion::extend},     {&kMobile, "O", Motion::retract},   {&kMobile, "R", Motion::raise},
    {&kMobile, "F", Motion::lower},      {&kSeaPort, "J", Motion::none},     {&kSeaPort, "L", Motion::none},
    {&kSeaPort, "I", Motion::out},       {&kSeaPort, "K", Motion::in},       {&kSeaPort, "U", Motion::none},
    {&kSeaPort, "O", Motion::none},      {&kSeaPort, "R", Motion::raise},    {&kSeaPort, "F", Motion::lower},
};

struct Pose {
  vec3 slewing{0}, reach{0}, telescope{0};  // local Euler angles or positions, whichever moves
  float rope = 0;
  vec3 hook{0}, pivot{0};
};

Transform* part(World& world, const char* path) {
  if (!*path) return nullptr;
  const PathLookup found = find_active(world, path);
  EXPECT_TRUE(found) << path << ": " << found.problem;
  return found ? &found.object->transform() : nullptr;
}

Pose pose_of(World& world, const Crane& c) {
  Pose p;
  auto turn_and_place = [](Transform* t) { return t ? t->local_euler() + t->local_position() : vec3(0); };
  p.slewing = turn_and_place(part(world, c.slewing));
  p.reach = turn_and_place(part(world, c.reach));
  p.telescope = turn_and_place(part(world, c.telescope));
  if (Transform* rope = part(world, c.rope)) p.rope = rope->local_scale().y;
  if (Transform* hook = part(world, c.hook)) p.hook = hook->position();
  if (Transform* pivot = part(world, c.pivot)) p.pivot = pivot->position();
  return p;
}

class CraneKeys : public ::testing::TestWithParam<KeyCase> {
 protected:
  void TearDown() override { std::filesystem::remove(script_); }

  Pose pose() { return pose_of(run_->world(), *GetParam().crane); }

  std::filesystem::path script_ =
      std::filesystem::temp_directory_path() / ("craneyard-keys-" + std::to_string(::getpid()) + ".input");
  std::unique_ptr<YardRun> run_;
};

float ground_distance(vec3 a, vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Which way the hook went, read from the parts that moved and the hook's path.
Motion motion_between(const Pose& a, const Pose& b) {
  constexpr float kMoved = 1e-3f;
  const bool slewed = glm::distance(a.slewing, b.slewing) > kMoved;
  const bool reached = glm::distance(a.reach, b.reach) > kMoved;
  const bool telescoped = glm::distance(a.telescope, b.telescope) > kMoved;
  const bool hoisted = std::abs(a.rope - b.rope) > 1e-5f;  // the mobile crane's rope is short in scale units
  if (slewed + reached + telescoped + hoisted != 1) return Motion::none;
  const float outwards = ground_distance(b.hook, b.pivot) - ground_distance(a.hook, a.pivot);
  if (slewed) {
    vec3 before = a.hook - a.pivot, after = b.hook - b.pivot;
    before.y = after.y = 0;
    return glm::cross(before, after).y > 0 ? Motion::slew_right : Motion::slew_left;
  }
  if (reached) return outwards > 0 ? Motion::out : Motion::in;
  if (telescoped) return outwards > 0 ? Motion::extend : Motion::retract;
  return b.hook.y > a.hook.y ? Motion::raise : Motion::lower;
}

TEST_P(CraneKeys, EachKeyMovesItsKindOfMotion) {
  const KeyCase& c = GetParam();
  std::ofstream(script_) << c.crane->setup << "0.6 keydown " << c.key << "\n1.2 keyup " << c.key << "\n";
  run_ = std::make_unique<YardRun>(std::string("yards/") + c.crane->yard, script_.string());
  ASSERT_EQ(run_->error(), "");
  run_->play(0.55);
  const Pose before = pose();
  run_->play(1.4);
  const Pose after = pose();
  EXPECT_STREQ(name_of(motion_between(before, after)), name_of(c.motion))
      << c.key << " on the " << c.crane->yard << " (only one kind of part may move)";
}

// The gamepad follows one scheme on every crane too: the right stick slews and takes the hook out
// and in, the right trigger raises the hook and the left trigger lowers it.
struct PadCase {
  const Crane* crane;
  const char* axis;  // SDL's name
  float value;       // -1..+1
  Motion motion;
};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.crane->yard << " " << c.axis << " " << c.value; }

const PadCase kPad[] = {
    {&kTower, "righttrigger", 1, Motion::raise},   {&kTower, "lefttrigger", 1, Motion::lower},
    {&kMobile, "righttrigger", 1, Motion::raise},  {&kMobile, "lefttrigger", 1, Motion::lower},
    {&kSeaPort, "righttrigger", 1, Motion::raise}, {&kSeaPort, "lefttrigger", 1, Motion::lower},
    {&kTower, "righty", -1, Motion::out},          {&kMobile, "righty", -1, Motion::out},
    {&kSeaPort, "righty", -1, Motion::out},        {&kTower, "rightx", 1, Motion::slew_right},
    {&kMobile, "rightx", 1, Motion::slew_right},
};

void move_pad_axis(InputSystem& input, const char* axis, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 0;
  e.caxis.axis = static_cast<Uint8>(SDL_GameControllerGetAxisFromString(axis));
  e.caxis.value = static_cast<Sint16>(value * 32767);
  input.handle_event(e);
}

class CranePad : public ::testing::TestWithParam<PadCase> {};

TEST_P(CranePad, EachPadControlMovesItsKindOfMotion) {
  const PadCase& c = GetParam();
  const auto script =
      std::filesystem::temp_directory_path() / ("craneyard-pad-" + std::to_string(::getpid()) + ".input");
  std::ofstream(script) << c.crane->setup;
  YardRun run(std::string("yards/") + c.crane->yard, script.string());
  std::filesystem::remove(script);
  ASSERT_EQ(run.error(), "");
  run.play(0.55);
  const Pose before = pose_of(run.world(), *c.crane);
  move_pad_axis(run.input(), c.axis, c.value);
  run.play(1.2);
  move_pad_axis(run.input(), c.axis, 0);
  run.play(1.4);
  EXPECT_STREQ(name_of(motion_between(before, pose_of(run.world(), *c.crane))), name_of(c.motion))
      << c.axis << " on the " << c.crane->yard << " (only one kind of part may move)";
}

INSTANTIATE_TEST_SUITE_P(Scheme, CranePad, ::testing::ValuesIn(kPad), [](const auto& case_info) {
  std::string yard = case_info.param.crane->yard;
  std::erase(yard, '-');
  return yard + "_" + case_info.param.axis + (case_info.param.value < 0 ? "_minus" : "");
});

// The tower crane's rope starts at the length the scene gives it: the first press of Lower lets
// the hook down by a few steps of the rope, not 32 m at once.
TEST(TowerCraneRope, FirstLowerLetsTheHookDownGently) {
  const auto script =
      std::filesystem::temp_directory_path() / ("craneyard-rope-" + std::to_string(::getpid()) + ".input");
  std::ofstream(script) << "0.5 press TowerCrane/Controls/Lower\n0.6 release TowerCrane/Controls/Lower\n";
  YardRun run("yards/tower-crane", script.string());
  std::filesystem::remove(script);
  ASSERT_EQ(run.error(), "");
  run.play(0.45);
  const PathLookup hook = find_active(run.world(), "TowerCrane/Hook");
  ASSERT_TRUE(hook) << hook.problem;
  const float before = hook.object->transform().position().y;
  run.play(0.8);
  const float drop = before - hook.object->transform().position().y;
  // 0.1 s is five physics steps of 0.05 rope units, 4 m each.
  EXPECT_NEAR(drop, 5 * 0.05f * 4, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Scheme, CraneKeys, ::testing::ValuesIn(kScheme), [](const auto& case_info) {
  std::string yard = case_info.param.crane->yard;
  std::erase(yard, '-');
  return yard + "_" + case_info.param.key;
});

}  // namespace
}  // namespace cy::testing
