// Quality levels: each level up costs more and shows more; names read back as they are written.
#include "platform/render/quality.hpp"

#include <gtest/gtest.h>

namespace cy::render {
namespace {

// Checks the plain values behind the quality levels, without creating a renderer. quality_settings
// takes a level and a flag that is true when the CPU does the rendering; the tests compare
// neighbouring levels, then the same level with the flag on and off. The rest covers the choice of
// a level from a measured time and the round trip between levels and their names.
TEST(Quality, EachLevelUpDrawsFinerShadowsAndMoreParticles) {
  const Quality levels[] = {Quality::low, Quality::medium, Quality::high};
  // Compares low with medium, then medium with high; i stops at 1 so that levels[i + 1] stays in
  // the array.
  for (int i = 0; i + 1 < 3; ++i) {
    const QualitySettings lower = quality_settings(levels[i], false);
    const QualitySettings higher = quality_settings(levels[i + 1], false);
    EXPECT_LT(lower.renderer.shadow_map_size, higher.renderer.shadow_map_size) << quality_name(levels[i]);
    EXPECT_LT(lower.particle_density, higher.particle_density) << quality_name(levels[i]);
    // Taps may be equal on neighbouring levels, while map size and particle density must strictly
    // rise.
    EXPECT_LE(lower.renderer.shadow_taps, higher.renderer.shadow_taps) << quality_name(levels[i]);
  }
  EXPECT_EQ(quality_settings(Quality::high, false).particle_density, 1.0f);
  EXPECT_EQ(quality_settings(Quality::low, false).renderer.shadow_taps, 1) << "low's shadows are the cheap ones";
}

TEST(Quality, TheCpuDrawsHighsShadowMapAtMediumsSize) {
  EXPECT_EQ(quality_settings(Quality::high, false).renderer.shadow_map_size, 4096);
  // Compared with medium's own setting rather than a number, so the two must move together when
  // medium's size is changed.
  EXPECT_EQ(quality_settings(Quality::high, true).renderer.shadow_map_size,
            quality_settings(Quality::medium, true).renderer.shadow_map_size);
  EXPECT_TRUE(quality_settings(Quality::high, true).renderer.ambient_occlusion) << "the rest of high stays";
}

TEST(Quality, OnlyTheCpuKeepsTheStillCastersShadowMap) {
  for (Quality q : {Quality::low, Quality::medium, Quality::high}) {
    EXPECT_TRUE(quality_settings(q, true).renderer.keep_resting_shadows) << quality_name(q);
    EXPECT_FALSE(quality_settings(q, false).renderer.keep_resting_shadows)
        << quality_name(q) << ": a GPU draws every caster each frame";
  }
}

TEST(Quality, AnisotropicFilteringOnlyOnHighAndNeverOnTheCpu) {
  // An anisotropy of 1 is ordinary filtering, so only high on a GPU asks for more.
  EXPECT_GT(quality_settings(Quality::high, false).renderer.anisotropy, 1.0f);
  EXPECT_EQ(quality_settings(Quality::high, true).renderer.anisotropy, 1.0f);
  EXPECT_EQ(quality_settings(Quality::medium, false).renderer.anisotropy, 1.0f);
}

TEST(Quality, PostPassesFoamAndDynamicResolutionPerLevel) {
  struct Case {
    Quality quality;
    bool fxaa, occlusion, foam;
  };
  // The flags depend on the level alone: each row must hold with software both false and true.
  for (const Case& c : {Case{Quality::low, false, false, false}, Case{Quality::medium, true, false, true},
                        Case{Quality::high, true, true, true}})
    for (bool software : {false, true}) {
      const RendererSettings s = quality_settings(c.quality, software).renderer;
      EXPECT_EQ(s.fxaa, c.fxaa) << quality_name(c.quality);
      EXPECT_EQ(s.ambient_occlusion, c.occlusion) << quality_name(c.quality);
      EXPECT_EQ(s.water_foam, c.foam) << quality_name(c.quality);
      EXPECT_EQ(s.frame_budget_ms, 0.0f) << quality_name(c.quality) << ": dynamic resolution is off unless asked for";
    }
}

// The first run's choice from the test yard's time: the best level whose levels' frames fit 33 ms
// (high up to 13.75 ms, medium up to 16.5 ms).
TEST(Quality, TheTestYardsTimePicksTheBestLevelThatFitsTheBudget) {
  struct Case {
    double test_yard_ms;
    Quality chosen;
    const char* what;
  };
  // Times are placed just around the two limits: 13.7 and 13.8 straddle 13.75, 16.4 and 16.6
  // straddle 16.5. Moving a limit in quality_for_test_yard means moving its pair here.
  for (const Case& c : {Case{96.0, Quality::low, "Mesa's software rasteriser on 15 shared cores at 1280x720"},
                        Case{30.0, Quality::low, "ten times a level frame's budget on high"},
                        Case{16.4, Quality::medium, "medium's levels just fit"}, Case{16.6, Quality::low, "just over"},
                        Case{13.7, Quality::high, "high's levels just fit"}, Case{13.8, Quality::medium, "just over"},
                        Case{1.5, Quality::high, "a GPU"}})
    EXPECT_EQ(quality_for_test_yard(c.test_yard_ms), c.chosen) << c.test_yard_ms << " ms: " << c.what;
}

TEST(Quality, NamesReadBack) {
  for (Quality q : {Quality::low, Quality::medium, Quality::high}) EXPECT_EQ(parse_quality(quality_name(q)), q);
  // Names must match exactly: a capital letter, an unknown word or a level's number gives no
  // quality instead of falling back to one.
  for (const char* bad : {"", "High", "ultra", "2"}) EXPECT_FALSE(parse_quality(bad)) << bad;
}

}  // namespace
}  // namespace cy::render
