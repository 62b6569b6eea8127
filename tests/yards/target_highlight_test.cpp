// The targets the hint calls "the highlighted area" stay highlighted while the player carries a
// load to them: clearly coloured in every frame of their blink, and lit steadily brighter while the
// load would land on one. Played on the tower-crane yard: take the first module, lift it high, slew
// it over its place and hold it there, then set it down.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "machines/drop_line.hpp"
#include "machines/hook.hpp"
#include "platform/core/object_path.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/render_components.hpp"
#include "shell/animat_objects.hpp"
#include "yard_run.hpp"

namespace cy::testing {
namespace {

// How far a colour is from grey: 0 for white or grey, 1 for a pure hue.
float saturation(vec4 c) {
  const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
  return high > 0 ? (high - low) / high : 0;
}
float brightness(vec4 c) { return c.r + c.g + c.b; }

std::vector<GameObject*> targets(World& world) {
  std::vector<GameObject*> out;
  for (BoxCollider* box : world.find_components<BoxCollider>())
    if (box->isTrigger && box->active_and_enabled() && box->game_object().name == "Position")
      out.push_back(&box->game_object());
  return out;
}

float ground_distance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

TEST(TargetHighlight, StaysColouredWhileCarryingAndLightsUpUnderTheLoad) {
  const auto script =
      std::filesystem::temp_directory_path() / ("craneyard-targets-" + std::to_string(::getpid()) + ".input");
  std::ofstream(script) << "0.5 axis SCranRotateVer 1\n2.5 axis SCranRotateVer 0\n"
                           "2.6 press TowerCrane/Controls/Lower\n5.95 release TowerCrane/Controls/Lower\n"
                           "6.8 press TowerCrane/Controls/Raise\n7.8 release TowerCrane/Controls/Raise\n"
                           "7.9 axis SCranRotateHor 1\n12.4 axis SCranRotateHor 0\n"
                           "14 press TowerCrane/Controls/Lower\n17 release TowerCrane/Controls/Lower\n";
  YardRun run("yards/tower-crane", script.string());
  std::filesystem::remove(script);
  ASSERT_EQ(run.error(), "");
  GameObject& hook_object = *find_active(run.world(), "TowerCrane/Hook").object;
  const Hook& hook = *hook_object.get_component<Hook>();
  const DropLine* drop = run.world().find_component<DropLine>();
  ASSERT_TRUE(drop);
  int carried_frames = 0, over_frames = 0;
  std::vector<vec4> under_load;  // the colour of the target below the carried load, frame by frame
  float blink_brightness = 0;    // the brighter of that target's two blink colours
  for (int frame = 0; frame < 60 * 18; ++frame) {
    run.world().frame(1.0f / 60);
    if (!hook.isPick) continue;
    ++carried_frames;
    for (GameObject* t : targets(run.world())) {
      const vec4 c = t->get_component<MeshRenderer>()->material.color;
      ASSERT_GE(saturation(c), 0.5f) << "target " << t->path() << " washed out at " << run.world().time().time << " s";
    }
    if (!drop->over_target()) continue;
    ++over_frames;
    const std::vector<GameObject*> all = targets(run.world());
    const auto nearest = std::min_element(all.begin(), all.end(), [&](GameObject* a, GameObject* b) {
      const vec3 at = hook_object.transform().position();
      return ground_distance(a->transform().position(), at) < ground_distance(b->transform().position(), at);
    });
    ASSERT_NE(nearest, all.end());
    under_load.push_back((*nearest)->get_component<MeshRenderer>()->material.color);
    const auto* blink = (*nearest)->get_component<AnimatObjects>();
    ASSERT_TRUE(blink);
    blink_brightness = std::max(brightness(blink->mat1.color), brightness(blink->mat2.color));
  }
  ASSERT_GT(carried_frames, 60) << "the script carries loads";
  ASSERT_GT(over_frames, 12) << "and holds them over their targets";
  for (const vec4& c : under_load) {
    EXPECT_EQ(c, under_load.front()) << "lit steadily, not blinking";
    EXPECT_GT(brightness(c), blink_brightness + 0.2f) << "brighter than the target's own blink";
  }
}

}  // namespace
}  // namespace cy::testing
