// The particle showcase yard: its buttons pick the emitter's effect and its sliders change that
// effect's look while it plays.
#include "platform/scene/particle_showcase.hpp"

#include "platform/ui/widgets.hpp"
#include "scenery_fixture.hpp"

namespace cy::testing {
namespace {

class ParticleShowcaseTest : public SceneryTest {
 protected:
  // Exact counts such as the 70 below hold only at density 1, so it is set before the yard loads.
  // One frame then runs before a test touches the widgets.
  void SetUp() override {
    effects::set_density(1);
    ASSERT_EQ(world.scenes().load_now("yards/particles"), std::nullopt);
    world.frame(1.0f / 60);
  }
  // Looks are kept per kind and not per world, so what the sliders changed would reach later tests
  // unless each kind gets its default back.
  void TearDown() override {
    for (effects::Kind kind : effects::kKinds) effects::set_look(kind, effects::default_look(kind));
  }
  Slider& slider(const std::string& row) { return component<Slider>("Canvas/Values/" + row + "/Slider"); }
  std::string value_text(const std::string& row) { return component<Label>("Canvas/Values/" + row + "/Value").text; }
  EffectEmitter& emitter() { return component<EffectEmitter>("Emitter"); }
};

TEST_F(ParticleShowcaseTest, AButtonPicksTheEffectAndTheSlidersShowItsLook) {
  component<Button>("Canvas/Effects/Splash").click();
  EXPECT_EQ(emitter().kind, effects::Kind::splash);
  EXPECT_EQ(component<Label>("Canvas/Effects/Title").text, "splash");
  const effects::Look splash = effects::default_look(effects::Kind::splash);
  EXPECT_FLOAT_EQ(slider("Count").value(), static_cast<float>(splash.count));
  EXPECT_FLOAT_EQ(slider("Lifetime").value(), splash.life);
  // The first 13 characters are the name, two spaces and "1.1"; whatever follows the number is
  // left open.
  EXPECT_EQ(value_text("Lifetime").substr(0, 13), "lifetime  1.1");
}

// Slider changes take effect at once, with no frame run in between. Dust stands for the kinds that
// were not picked and must keep its default count.
TEST_F(ParticleShowcaseTest, MovingASliderChangesTheBurstsOfThePickedEffectOnly) {
  component<Button>("Canvas/Effects/Sparkle").click();
  slider("Count").set_value(70);
  slider("Lifetime").set_value(4);
  slider("Red").set_value(0.2f);
  slider("Rate").set_value(0);
  const effects::Look sparkle = effects::look(effects::Kind::sparkle);
  EXPECT_EQ(sparkle.count, 70);
  EXPECT_FLOAT_EQ(sparkle.life, 4);
  EXPECT_FLOAT_EQ(sparkle.colour_a.r, 0.2f);
  EXPECT_EQ(effects::look(effects::Kind::dust).count, effects::default_look(effects::Kind::dust).count);
  EXPECT_EQ(value_text("Count"), "count  70");

  // Taking the difference leaves out sparkles that were already live, so the 70 are those of the
  // single Play burst.
  const size_t before = effects::particle_count(world, effects::Kind::sparkle);
  emitter().Play();
  EXPECT_EQ(effects::particle_count(world, effects::Kind::sparkle) - before, 70u);

  // Reset has to restore both sides, the stored look and the slider that shows it.
  component<Button>("Canvas/Effects/Reset").click();
  EXPECT_EQ(effects::look(effects::Kind::sparkle).count, effects::default_look(effects::Kind::sparkle).count);
  EXPECT_FLOAT_EQ(slider("Count").value(), static_cast<float>(effects::default_look(effects::Kind::sparkle).count));
}

TEST_F(ParticleShowcaseTest, TheEmitterRunsAtTheRateSliderAndASizeKeepsItsShape) {
  component<Button>("Canvas/Effects/Dust").click();
  slider("Rate").set_value(20);
  EXPECT_FLOAT_EQ(emitter().rate, 20);
  const effects::Look before = effects::look(effects::Kind::dust);
  // The slider sets the end size, and the start size follows by the same factor: a look going from
  // 0.2 to 0.6 would become 0.3 to 0.9.
  slider("Size").set_value(before.size_to * 1.5f);
  const effects::Look after = effects::look(effects::Kind::dust);
  EXPECT_FLOAT_EQ(after.size_to, before.size_to * 1.5f);
  EXPECT_FLOAT_EQ(after.size_from, before.size_from * 1.5f) << "start and end scale together";
}

}  // namespace
}  // namespace cy::testing
