// The drop line and landing ring under the hook, and their colour over a target.
#include "machines/drop_line.hpp"
#include "hook_world.hpp"
#include "machines/hook_rest.hpp"

namespace cy::testing {
namespace {

constexpr float kGround = 29.0f;

class DropLines : public HookWorld {
 protected:
  void SetUp() override {
    start(1);
    make("Ground", nullptr, {0, kGround, 20}).add_component<GroundCollider>();
    drop = &make("Views").add_component<DropLine>();
    drop->hook = hook->game_object();
    frame();
    ring = world->find("LandingRing");
    line = world->find("DropLine");
    ASSERT_TRUE(ring && line);
  }
  vec4 ring_colour() const { return ring->get_component<MeshRenderer>()->material.color; }
  // A "Position" marker standing on the ground, its trigger as the prefab's.
  GameObject& target(vec3 at) {
    GameObject& m = marker({0, 1, 0}, {0, 0, 0}, at);
    auto* box = m.get_component<BoxCollider>();
    box->size = {4, 6, 4};
    box->center = {0, 3, 0};
    frame();
    return m;
  }

  DropLine* drop = nullptr;
  GameObject* ring = nullptr;
  GameObject* line = nullptr;
};

TEST_F(DropLines, RunFromTheHookDownToTheGround) {
  const Clearance below = clearance_below(*world, hook->game_object());
  EXPECT_NEAR(ring->transform().position().y, kGround, 0.1f);
  EXPECT_NEAR(ring->transform().position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(ring->transform().position().z, 20.0f, 1e-3f);
  EXPECT_NEAR(line->transform().local_scale().y, below.bottom.y - kGround, 0.02f);
  EXPECT_FALSE(drop->over_target());
  EXPECT_EQ(ring_colour(), drop->color);
}

TEST_F(DropLines, TurnGreenOnlyOverATarget) {
  struct Case {
    vec3 marker;
    bool over;
  };
  const Case cases[] = {
      {{0, kGround, 20}, true},        // right under the hook
      {{1.9f, kGround, 21.9f}, true},  // its corner under the hook
      {{2.2f, kGround, 20}, false},    // just beside
      {{0, 40, 20}, false},            // above the hook: the load cannot land on it
  };
  for (const Case& c : cases) {
    GameObject& m = target(c.marker);
    frame();
    EXPECT_EQ(drop->over_target(), c.over) << c.marker.x << ", " << c.marker.y << ", " << c.marker.z;
    EXPECT_EQ(ring_colour(), c.over ? drop->onTargetColor : drop->color);
    world->destroy(m);
    frame();
  }
}

// What the views show is worked out once a frame, but never kept past a move of the hook within
// the frame, nor into the next frame when something came to lie under it.
TEST_F(DropLines, ShownClearanceFollowsTheHookWithinAFrameAndTheWorldAcrossFrames) {
  GameObject& hook_object = hook->game_object();
  const vec3 hung = hook_object.transform().position();  // where the crane holds it each step
  const auto agrees = [&](const char* when) {
    const Clearance shown = clearance_shown(*world, hook_object);
    const Clearance now = clearance_below(*world, hook_object);
    EXPECT_NEAR(shown.room, now.room, 1e-4f) << when;
    EXPECT_EQ(shown.below, now.below) << when;
    EXPECT_NEAR(glm::distance(shown.landing, now.landing), 0, 1e-4f) << when;
  };
  agrees("at rest");
  hook_object.transform().set_position(hook_object.transform().position() + vec3(0, -3, 0));
  agrees("lowered within the frame");
  hook_object.transform().set_position(hook_object.transform().position() + vec3(8, 0, 0));
  agrees("moved aside within the frame");
  GameObject& crate = make("Crate", nullptr, {hung.x, kGround + 1, hung.z});
  crate.add_component<BoxCollider>().size = {3, 2, 3};
  frame();
  agrees("a crate put under it");
  EXPECT_EQ(clearance_shown(*world, hook_object).below, &crate);
}

// Over a deck or over the sea: the ring lies on the deck of a moored ship (a kinematic body), and
// over water, where nothing solid is below, on the water's surface where the load would fall in,
// in the warning colour.
struct Below {
  const char* what;
  bool deck;        // a moored ship's deck under the hook
  float ring_y;     // where the ring lies
  bool over_water;  // shown in the warning colour
};
void PrintTo(const Below& b, std::ostream* os) { *os << b.what; }

constexpr float kSea = 25.0f;  // the water's surface under the hook
constexpr float kDeck = 31.0f;

class DropLinesAtSea : public HookWorld, public ::testing::WithParamInterface<Below> {
 protected:
  void SetUp() override {
    start(1);
    GameObject& sea = make("Water", nullptr, {0, kSea - 1, 20});
    auto& water = sea.add_component<BoxCollider>();
    water.isTrigger = true;
    water.size = {200, 2, 200};
    drop = &make("Views").add_component<DropLine>();
    drop->hook = hook->game_object();
  }
  DropLine* drop = nullptr;
};

TEST_P(DropLinesAtSea, TheRingShowsOnTheDeckOrOnTheWater) {
  if (GetParam().deck) {
    GameObject& ship = make("Ship", nullptr, {0, kDeck - 1.5f, 20});
    auto& body = ship.add_component<Rigidbody>();
    body.isKinematic = true;
    ship.add_component<BoxCollider>().size = {6, 3, 18};
  }
  frame();
  frame();
  GameObject* ring = world->find("LandingRing");
  ASSERT_TRUE(ring);
  EXPECT_NEAR(ring->transform().position().y, GetParam().ring_y, 0.1f);
  EXPECT_EQ(ring->get_component<MeshRenderer>()->material.color,
            GetParam().over_water ? drop->overWaterColor : drop->color);
}

INSTANTIATE_TEST_SUITE_P(Below, DropLinesAtSea,
                         ::testing::Values(Below{"a deck", true, kDeck, false}, Below{"the sea", false, kSea, true}),
                         [](const auto& below) { return below.param.deck ? "Deck" : "Sea"; });

}  // namespace
}  // namespace cy::testing
