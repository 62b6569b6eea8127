// What the player sees of a hook meeting a load, on each crane's real prefabs: lowered onto a load,
// the hook's block stops on its roof instead of sinking into it, and a carried load hangs under
// the block with its top against it, not pulled up round it.
#include <map>
#include <memory>
#include <string>

#include "machines/hook.hpp"
#include "platform/core/object_path.hpp"
#include "platform/model/model.hpp"
#include "platform/scene/render_components.hpp"
#include "yard_run.hpp"

namespace cy::testing {
namespace {

// The lowest and highest point of what an object tree draws: boxes by their size, model nodes by
// their triangles; `except` (a carried load) left out.
struct Span {
  float low = 1e9f, high = -1e9f;
  void add(float y) { low = std::min(low, y), high = std::max(high, y); }
};

const model::Node* model_node(const ModelNode& m) {
  static std::map<std::string, std::unique_ptr<model::Model>> files;
  auto& file = files[m.file];
  if (!file) file = std::make_unique<model::Model>(model::load_glb(std::string(CY_ASSET_DIR) + "/" + m.file));
  return file->find(m.node);
}

void add_drawn(const GameObject& o, const GameObject* except, Span& span) {
  if (&o == except || !o.active_in_hierarchy()) return;
  const Transform& t = o.transform();
  if (const auto* filter = o.get_component<MeshFilter>()) {
    const Mesh& mesh = filter->mesh;
    if (mesh.kind == MeshKind::box) {
      for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
          for (float z : {-0.5f, 0.5f}) span.add(t.transform_point(vec3(x, y, z) * mesh.size).y);
    } else if (mesh.kind == MeshKind::model) {
      const model::Node* node = model_node(mesh.model);
      EXPECT_TRUE(node) << mesh.model.file << " has no node " << mesh.model.node;
      if (node)
        for (const model::Primitive& p : node->primitives)
          for (const model::Corner& c : p.corners) span.add(t.transform_point(c.position).y);
    }
  }
  for (const auto& child : o.children()) add_drawn(*child, except, span);
}

Span drawn(const GameObject& o, const GameObject* except = nullptr) {
  Span span;
  add_drawn(o, except, span);
  return span;
}

struct CraneCase {
  const char* yard;
  const char* hook;
};
void PrintTo(const CraneCase& c, std::ostream* os) { *os << c.yard; }

class HookContact : public ::testing::TestWithParam<CraneCase> {};

// The yard's own script lowers the empty hook onto its first load.
TEST_P(HookContact, TheBlockStopsOnTheLoadAndTheLoadHangsUnderIt) {
  const CraneCase& c = GetParam();
  YardRun run(std::string("yards/") + c.yard, std::string(CY_TEST_DIR) + "/yards/scripts/" + c.yard + ".input");
  ASSERT_EQ(run.error(), "");
  const PathLookup found = find_active(run.world(), c.hook);
  ASSERT_TRUE(found) << found.problem;
  GameObject& hook_object = *found.object;
  const Hook& hook = *hook_object.get_component<Hook>();
  for (int frame = 0; frame < 60 * 20 && !hook.isPick; ++frame) run.world().frame(1.0f / 60);
  ASSERT_TRUE(hook.isPick) << "the script's first lowering takes a load";
  const GameObject& load = *hook.placingObject;
  constexpr float kTolerance = 0.03f;  // metres
  EXPECT_LE(drawn(load).high - drawn(hook_object, &load).low, kTolerance) << "the block sank into the load's top";

  run.play(run.world().time().real_time + Hook::kGrabSeconds + 0.1);
  ASSERT_EQ(hook.placingObject.get(), &load);
  const float gap = drawn(hook_object, &load).low - drawn(load).high;
  EXPECT_GE(gap, -kTolerance) << "the carried load's top is up inside the block";
  EXPECT_LE(gap, 0.3f) << "the carried load hangs well below the block";
}

INSTANTIATE_TEST_SUITE_P(Cranes, HookContact,
                         ::testing::Values(CraneCase{"tower-crane", "TowerCrane/Hook"},
                                           CraneCase{"mobile-crane", "MobileCrane/Hook"},
                                           CraneCase{"sea-port-crane", "SeaPortCrane/Hook"}),
                         [](const auto& case_info) {
                           std::string yard = case_info.param.yard;
                           std::erase(yard, '-');
                           return yard;
                         });

}  // namespace
}  // namespace cy::testing
