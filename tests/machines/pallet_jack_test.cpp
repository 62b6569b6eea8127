// The pallet jack's fork: take by collision, drop in a "Thrower" zone, unload, and "Water".
#include "machines/pallet_jack.hpp"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "machines/jack_view.hpp"

#include "hook_world.hpp"
#include "platform/core/trace.hpp"

namespace cy::testing {
namespace {

class Jack : public HookWorld {
 protected:
  void SetUp() override {
    start(1);
    GameObject& body = make("PalletJack", nullptr, {0, 1, 0});
    body.set_active(false);
    auto& rb = body.add_component<Rigidbody>();
    rb.useGravity = false;
    rb.freezeRotation = true;
    body.add_component<BoxCollider>().size = {1, 1, 2};
    body.add_component<VehicleController>().wheelOffsets = {{-0.4f, -0.3f, 0.7f}, {0.4f, -0.3f, 0.7f}};
    jack = &body.add_component<PalletJack>();
    jack->lifter = make("Fork", &body, {0, -0.73f, 1.2f});
    jack->objectPos = make("ForkSeat", &*jack->lifter, {0, 0.2f, 0.3f});
    body.set_active(true);
    vehicle = body.get_component<VehicleController>();
    vehicle->canControl = true;
    frame();
  }
  GameObject& pallet(vec3 at) {
    GameObject& p = make("Pallet", nullptr, at);
    p.tag = "PickAble";
    p.add_component<BoxCollider>().size = {1.2f, 0.3f, 1.2f};
    frame();
    return p;
  }
  GameObject& zone(const char* name, vec3 at, int points) {
    GameObject& z = make(name, nullptr, at);
    z.add_component<BoxCollider>().isTrigger = true;
    z.get_component<BoxCollider>()->size = vec3(3);
    for (int i = 0; i < points; ++i) make("DropPoint", &z, {1.5f * i, 0, 0});
    frame();
    return z;
  }
  // Drives the jack into whatever stands at `target` by giving its body a push.
  void drive_into(vec3 target) {
    const vec3 d = glm::normalize(target - jack->transform().position());
    jack->game_object().get_component<Rigidbody>()->set_velocity(d * 4.0f);
  }
  float fork_y() const { return jack->lifter->transform().local_position().y; }

  PalletJack* jack = nullptr;
  VehicleController* vehicle = nullptr;
};

// A take is told at once by the jack's sound, a "pick" trace line and the pallet lit up for a
// moment; the notice shows once the pallet sits on the fork, for a few seconds at most; a pallet
// touched while carrying tells nothing.
TEST_F(Jack, ATakeIsToldBySoundLightAndNotice) {
  jack->game_object().add_component<AudioPlayer>().clip.path = "audio/fork_pick.wav";
  GameObject& notice = make("Notice");
  notice.set_active(false);
  jack->pickNotice = notice;
  std::vector<std::string> picks;
  trace::set_listener([&](std::string_view name, const nlohmann::json& fields) {
    if (name == "pick") picks.push_back(fields.at("pallet").get<std::string>());
  });
  GameObject& p = pallet({0, 0.3f, 4});
  const vec4 paint{0.5f, 0.4f, 0.3f, 1};
  auto& goods = make("Goods", &p).add_component<MeshRenderer>();
  goods.material.color = paint;
  audio::clear_recorded_plays();
  drive_into(p.transform().position());
  for (int i = 0; i < 120 && !jack->picked; ++i) frame();
  ASSERT_TRUE(jack->picked);
  frame();
  ASSERT_EQ(audio::recorded_plays().size(), 1u);
  EXPECT_EQ(audio::recorded_plays()[0].clip, "audio/fork_pick.wav");
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_NE(picks[0].find("Pallet"), std::string::npos) << picks[0];
  EXPECT_FALSE(notice.active_self()) << "not yet on the fork";
  EXPECT_NE(goods.material.color, paint);  // lit up

  world->advance(PalletJack::kLitSeconds);
  EXPECT_EQ(goods.material.color, paint);  // its own colours again
  world->advance(PalletJack::kTakeSeconds - PalletJack::kLitSeconds);
  EXPECT_TRUE(notice.active_self()) << "on the fork";
  GameObject& second = pallet(jack->transform().position() + vec3(0, 0, 2));
  drive_into(second.transform().position());
  world->advance(PalletJack::kNoticeSeconds);
  EXPECT_FALSE(notice.active_self());
  EXPECT_EQ(audio::recorded_plays().size(), 1u);  // nothing taken while carrying
  EXPECT_EQ(picks.size(), 1u);
  trace::set_listener({});
}

// The notice goes as the pallet leaves the fork, set down or delivered, not seconds later.
// Whether the pallet is delivered at a drop zone or set down by Unload.
class JackLetsGo : public Jack, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Ways, JackLetsGo, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& way) { return way.param ? "Delivered" : "SetDown"; });

TEST_P(JackLetsGo, TheNoticeGoesWhenThePalletLeavesTheFork) {
  const bool delivered = GetParam();
  {
    GameObject& notice = make("Notice");
    notice.set_active(false);
    jack->pickNotice = notice;
    drive_into(pallet({0, 0.3f, 4}).transform().position());
    for (int i = 0; i < 120 && !notice.active_self(); ++i) frame();
    ASSERT_TRUE(notice.active_self());
    if (delivered) {
      const GameObject& thrower = zone("Thrower", jack->transform().position() + vec3(0, 0, 6), 1);
      drive_into(thrower.transform().position());
    } else {
      jack->Unload();
    }
    for (int i = 0; i < 120 && jack->picked; ++i) frame();
    for (int i = 0; i < 120 && jack->myObject; ++i) frame();
    ASSERT_EQ(jack->myObject.get(), nullptr);
    EXPECT_LT(now(), PalletJack::kTakeSeconds + PalletJack::kNoticeSeconds);
    EXPECT_FALSE(notice.active_self());
  }
}

// Taken while the jack still rolls, the pallet ends on the fork's seat, not where the seat was
// when the take began.
TEST_F(Jack, ATakeEndsOnTheSeatWhileTheJackRollsOn) {
  drive_into(pallet({0, 0.3f, 4}).transform().position());
  for (int i = 0; i < 120 && !jack->picked; ++i) frame();
  ASSERT_TRUE(jack->picked);
  jack->game_object().get_component<Rigidbody>()->set_velocity({0, 0, -1.5f});
  world->advance(PalletJack::kTakeSeconds + 0.1);
  ASSERT_TRUE(vehicle->canControl);
  EXPECT_LT(glm::distance(jack->myObject->transform().position(), jack->objectPos->transform().position()), 0.005f);
}

// The follow camera that follows the jack looks ahead over the forks while the jack is empty and
// back towards the drop zone while it carries a pallet.
TEST_F(Jack, TheCameraLooksBackWhileThePalletIsCarried) {
  auto& view = jack->game_object().add_component<JackView>();
  view.ahead = make("Ahead", &jack->game_object(), {0, 0, 2.5f});
  view.behind = make("Behind", &jack->game_object(), {0, 0, -4});
  auto& camera = make("Camera").add_component<FollowCamera>();
  camera.anchor = jack->game_object();  // as the chains point it at the jack
  frame();
  EXPECT_EQ(camera.anchor.get(), view.ahead.get());
  drive_into(pallet({0, 0.3f, 4}).transform().position());
  for (int i = 0; i < 120 && !jack->picked; ++i) frame();
  frame();
  EXPECT_EQ(camera.anchor.get(), view.behind.get());
  jack->Unload();
  world->advance(3);
  EXPECT_FALSE(jack->picked);
  EXPECT_EQ(camera.anchor.get(), view.ahead.get());
}

TEST_F(Jack, DrivingAgainstAPalletTakesItOntoTheForkAndRaisesIt) {
  GameObject& p = pallet({0, 0.3f, 4});
  drive_into(p.transform().position());
  world->advance(1.0);
  ASSERT_TRUE(jack->picked);
  EXPECT_EQ(jack->myObject.get(), &p);
  EXPECT_FALSE(vehicle->canControl);  // no driving during the take
  EXPECT_EQ(p.transform().parent(), &*jack->lifter);
  EXPECT_FALSE(p.get_component<BoxCollider>()->enabled());

  world->advance(1.0);
  EXPECT_TRUE(vehicle->canControl);
  EXPECT_TRUE(jack->moveUp);
  world->advance(2.0);
  EXPECT_GE(fork_y(), jack->lifterHeightMax);
  EXPECT_LT(fork_y(), jack->lifterHeightMax + 0.03f);
}

TEST_F(Jack, APalletTouchedWhileCarryingIsIgnored) {
  GameObject& first = pallet({0, 0.3f, 4});
  drive_into(first.transform().position());
  world->advance(1.0);
  ASSERT_TRUE(jack->picked);
  GameObject& second = pallet(jack->transform().position() + vec3(0, 0, 1.5f));
  drive_into(second.transform().position());
  world->advance(1.0);
  EXPECT_EQ(jack->myObject.get(), &first);
  EXPECT_EQ(second.tag, "PickAble");
}

TEST_F(Jack, TwoDropsUseDropPointsZeroAndOneEachReportingOneSecondLater) {
  GameObject& thrower = zone("Thrower", {0, 1, 40}, 2);
  for (int i = 0; i < 2; ++i) {
    GameObject& p = pallet(jack->transform().position() + vec3(0, -0.7f, 2.5f));
    drive_into(p.transform().position());
    world->advance(2.5);
    ASSERT_TRUE(jack->picked) << "pallet " << i;
    jack->game_object().transform().set_position(thrower.transform().position() + vec3(0, 0, -6));
    jack->game_object().get_component<Rigidbody>()->set_velocity({0, 0, 0});
    frame();
    drive_into(thrower.transform().position());
    for (int f = 0; f < 120 && jack->picked; ++f) frame();
    const double dropped = now();
    ASSERT_TRUE(jack->placed);
    EXPECT_EQ(jack->myObject.get(), nullptr);
    EXPECT_TRUE(jack->moveDown);
    EXPECT_EQ(p.transform().parent(), &thrower);
    world->advance(0.9 - (now() - dropped));
    EXPECT_EQ(bar->currCount, i);
    world->advance(0.2);
    EXPECT_EQ(bar->currCount, i + 1);
    EXPECT_EQ(jack->delivered(), i + 1);
    EXPECT_LT(glm::distance(p.transform().position(),
                            thrower.transform().child(static_cast<size_t>(i))->transform().position()),
              1e-3f);
    jack->game_object().transform().set_position({0, 1, 20.0f + 10 * i});
    jack->game_object().get_component<Rigidbody>()->set_velocity({0, 0, 0});
    world->advance(1.5);
  }
}

TEST_F(Jack, UnloadWhileCarryingLeavesThePalletWhereTheForkReachesBottom) {
  GameObject& p = pallet({0, 0.3f, 4});
  drive_into(p.transform().position());
  world->advance(3.0);
  jack->game_object().get_component<Rigidbody>()->set_velocity({0, 0, 0});
  jack->Unload();
  EXPECT_TRUE(jack->moveDown);
  EXPECT_FALSE(jack->moveUp);
  world->advance(0.5);
  EXPECT_EQ(p.transform().parent(), &*jack->lifter);  // still on the fork on its way down
  world->advance(1.5);
  EXPECT_EQ(p.transform().parent(), nullptr);
  EXPECT_TRUE(jack->placed);
  EXPECT_FALSE(jack->picked);
  EXPECT_EQ(jack->myObject.get(), nullptr);
  const vec3 left = p.transform().position();
  jack->game_object().get_component<Rigidbody>()->set_velocity({0, 0, -3});
  world->advance(1.0);
  EXPECT_EQ(p.transform().position(), left);
}

// A pallet the jack has let go of is solid again once the jack is clear of it, so the jack runs
// into it instead of through it; one set down by Unload is taken again by driving into it, a
// delivered one never.
TEST_P(JackLetsGo, ALetGoPalletIsSolidOnceTheJackIsClear) {
  const bool delivered = GetParam();
  {
    GameObject& p = pallet({0, 0.3f, 4});
    drive_into(p.transform().position());
    world->advance(2.5);
    ASSERT_EQ(jack->myObject.get(), &p);
    if (delivered) {
      zone("Thrower", jack->transform().position() + vec3(0, 0, 1), 1);
      world->advance(1.5);  // the pallet on its drop point
    } else {
      jack->game_object().get_component<Rigidbody>()->set_velocity({0, 0, 0});
      jack->Unload();
      world->advance(2.0);
    }
    ASSERT_EQ(jack->myObject.get(), nullptr);
    EXPECT_FALSE(p.get_component<BoxCollider>()->enabled()) << "the jack still stands in it";
    jack->game_object().get_component<Rigidbody>()->set_velocity({0, 0, -3});
    world->advance(1.0);
    EXPECT_TRUE(p.get_component<BoxCollider>()->enabled());
    const float pallet_z = p.transform().position().z;
    drive_into(p.transform().position());
    world->advance(2.0);
    EXPECT_LT(jack->transform().position().z, pallet_z) << "driven through the pallet";
    EXPECT_EQ(jack->myObject.get() == &p, !delivered);
  }
}

TEST_F(Jack, UnloadWhileEmptyOnlyLowersTheFork) {
  jack->lifter->transform().set_local_position({0, 0.2f, 1.2f});
  jack->Unload();
  world->advance(1.5);
  EXPECT_LE(fork_y(), jack->lifterHeightMin);
  EXPECT_FALSE(jack->placed);
  EXPECT_FALSE(jack->picked);
}

TEST_F(Jack, ThrowerWhileEmptyIsIgnoredAndWaterLosesTheLevel) {
  GameObject& thrower = zone("Thrower", {0, 1, 6}, 1);
  drive_into(thrower.transform().position());
  world->advance(1.0);
  EXPECT_FALSE(jack->placed);
  EXPECT_FALSE(gm->over());
  GameObject& water = zone("Water", jack->transform().position() + vec3(0, 0, 5), 0);
  drive_into(water.transform().position());
  world->advance(1.5);
  EXPECT_TRUE(gm->over());
}

}  // namespace
}  // namespace cy::testing
