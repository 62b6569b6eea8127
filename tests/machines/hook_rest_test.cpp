// A lowered hook, or the load on it, comes to rest on what is below instead of passing through.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "hook_world.hpp"
#include "platform/core/trace.hpp"
#include "platform/scene/effects.hpp"

namespace cy::testing {
namespace {

constexpr float kLoadHalf = 0.5f;   // the fixture's loads are unit boxes
constexpr float kHookHalf = 0.75f;  // and the hook's trigger a 1.5 m box

class HookRest : public HookWorld {
 protected:
  void SetUp() override {
    start(1);
    hook->game_object().add_component<AudioPlayer>().clip.path = "audio/hook_clunk.wav";
    audio::clear_recorded_plays();
    trace::set_listener([this](std::string_view name, const nlohmann::json& fields) {
      if (name == "rest") rests.push_back(fields.at("on").get<std::string>());
    });
  }
  void TearDown() override { trace::set_listener({}); }

  void hold_rope(int32_t command, double seconds) {
    tower->DownUpStat = command;
    world->advance(seconds);
    tower->DownUpStat = 0;
  }
  // Grabs a load and hauls the rope in all the way, clear of everything below.
  GameObject& carry() {
    GameObject& box = load();
    grab(box);
    world->advance(1);
    hold_rope(1, 3);
    return box;
  }
  static float bottom(const GameObject& o, float half) { return o.transform().position().y - half; }
  // A static box whose top face is at `top`, under the hook.
  GameObject& slab(const char* name, float top, const char* tag = "Untagged") {
    GameObject& o = make(name, nullptr, {0, top - 0.5f, 20});
    o.tag = tag;
    o.add_component<BoxCollider>().size = {6, 1, 6};
    frame();
    return o;
  }

  std::vector<std::string> rests;
};

struct Below {
  const char* name;
  float top;
};
void PrintTo(const Below& b, std::ostream* os) { *os << b.name; }

class CarriedLoad : public HookRest, public ::testing::WithParamInterface<Below> {};

// Lowered for long enough, the rope would take the load's bottom to 27.5 m.
TEST_P(CarriedLoad, StopsOnWhatIsBelowItAndRisesAgain) {
  const Below c = GetParam();
  if (std::string(c.name) == "Ground") make("Ground", nullptr, {0, c.top, 20}).add_component<GroundCollider>();
  else slab(c.name, c.top, std::string(c.name) == "Stack" ? "PickAble" : "Untagged");
  GameObject& box = carry();
  rests.clear();
  audio::clear_recorded_plays();
  hold_rope(-1, 5);
  EXPECT_NEAR(bottom(box, kLoadHalf), c.top, 0.02f);
  EXPECT_TRUE(tower->hook_resting());
  EXPECT_EQ(rests, std::vector<std::string>{c.name});  // one thud, however long it is held
  EXPECT_EQ(audio::recorded_plays().size(), 1u);
  EXPECT_EQ(hook->placingObject.get(), &box);  // still carried: the hook's rules are unchanged

  hold_rope(1, 0.5);
  EXPECT_GT(bottom(box, kLoadHalf), c.top + 1.0f);
  EXPECT_FALSE(tower->hook_resting());
}

// The touch-down kicks up a little dust where the load meets what is below, once per rest.
TEST_P(CarriedLoad, KicksUpDustWhereItTouchesDown) {
  const Below c = GetParam();
  if (std::string(c.name) == "Ground") make("Ground", nullptr, {0, c.top, 20}).add_component<GroundCollider>();
  else slab(c.name, c.top, std::string(c.name) == "Stack" ? "PickAble" : "Untagged");
  carry();
  rests.clear();
  ASSERT_TRUE(effects::live_particles(*world).empty()) << "the grab's puff has settled";
  tower->DownUpStat = -1;
  for (int frame = 0; frame < 60 * 5 && rests.empty(); ++frame) world->frame(1.0f / 60);
  ASSERT_EQ(rests.size(), 1u);
  const size_t puffs = effects::particle_count(*world, effects::Kind::dust);
  EXPECT_GT(puffs, 0u);
  for (const effects::LiveParticle& p : effects::live_particles(*world))
    EXPECT_LT(glm::distance(p.position, vec3(0, c.top, 20)), 1.0f) << "born at the load's bottom";
  world->advance(1);
  tower->DownUpStat = 0;
  EXPECT_EQ(effects::particle_count(*world, effects::Kind::dust), puffs) << "resting on, no more dust";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, CarriedLoad,
                         ::testing::Values(Below{"Ground", 29.0f}, Below{"Deck", 30.0f}, Below{"Stack", 31.5f}));

TEST_F(HookRest, AnEmptyHookRestsJustInsideTheGround) {
  make("Ground", nullptr, {0, 30, 20}).add_component<GroundCollider>();
  hold_rope(-1, 5);
  EXPECT_NEAR(bottom(hook->game_object(), kHookHalf), 30.0f - kHookGrabDepth, 0.02f);
  EXPECT_EQ(rests, std::vector<std::string>{"Ground"});
}

// The empty hook stops on a load just deep enough for its trigger to take it.
TEST_F(HookRest, AnEmptyHookLoweredOntoALoadGrabsIt) {
  make("Ground", nullptr, {0, 29, 20}).add_component<GroundCollider>();
  GameObject& box = load("Container", {0, 29 + kLoadHalf, 20});
  hold_rope(-1, 5);
  EXPECT_EQ(hook->placingObject.get(), &box);
  world->advance(1);
  hold_rope(-1, 2);
  EXPECT_GT(bottom(box, kLoadHalf), 29.0f - kHookGrabDepth - 0.02f);
}

// What lies below is watched too: a hook hanging still rises onto a deck that comes under it,
// however it comes.
enum class Arrival { made, moved, grown };
void PrintTo(Arrival a, std::ostream* os) {
  *os << (a == Arrival::made ? "made" : a == Arrival::moved ? "moved" : "grown");
}

class StillHook : public HookRest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(StillHook, RisesOntoADeckThatComesBelowIt) {
  make("Ground", nullptr, {0, 10, 20}).add_component<GroundCollider>();
  hold_rope(-1, 1);
  world->advance(0.5);
  ASSERT_FALSE(tower->hook_resting());
  const float hung = bottom(hook->game_object(), kHookHalf);
  const float top = hung + 0.5f;  // reaches into the hook's box
  switch (GetParam()) {
    case Arrival::made:
      slab("Deck", top);
      break;
    case Arrival::moved: {
      GameObject& deck = make("Deck", nullptr, {40, top - 0.5f, 20});
      deck.add_component<BoxCollider>().size = {6, 1, 6};
      world->advance(0.5);
      deck.transform().set_position({0, top - 0.5f, 20});
      break;
    }
    case Arrival::grown: {
      GameObject& deck = make("Deck", nullptr, {0, top - 3.5f, 20});
      auto& box = deck.add_component<BoxCollider>();
      box.size = {6, 1, 6};
      world->advance(0.5);
      ASSERT_EQ(bottom(hook->game_object(), kHookHalf), hung) << "the deck's top is still 2 m below the hook";
      box.size = {6, 7, 6};
      break;
    }
  }
  world->advance(0.1);
  EXPECT_NEAR(bottom(hook->game_object(), kHookHalf), top - kHookGrabDepth, 0.02f);
  EXPECT_EQ(rests, std::vector<std::string>{"Deck"});
}

INSTANTIATE_TEST_SUITE_P(Decks, StillHook, ::testing::Values(Arrival::made, Arrival::moved, Arrival::grown));

}  // namespace
}  // namespace cy::testing
