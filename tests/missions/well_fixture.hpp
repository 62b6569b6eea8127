#pragma once
// A pile with WellConstruction, its piece template and a blueprint of N pieces in rings of 20,
// each piece with its own pose and size and one of two meshes and four stone colours; the
// blueprint itself is not drawn. A free-look camera and a "Blinking" highlight.
#include <string>

#include "missions/well_construction.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/render_components.hpp"

namespace cy::testing {

struct WellYard {
  WellConstruction* well = nullptr;
  GameObject* pile = nullptr;
  GameObject* blueprint = nullptr;
  GameObject* highlight = nullptr;
  FreeLookCamera* camera = nullptr;
};

inline WellYard build_well(World& world, int pieces) {
  WellYard y;
  y.pile = &world.create("Pile");
  y.pile->transform().set_position({0, 0, -10});
  y.pile->transform().set_local_scale(vec3(4));
  y.pile->add_component<MeshFilter>();
  y.pile->add_component<MeshRenderer>();
  GameObject& piece = world.create("Piece");
  piece.add_component<MeshFilter>();
  piece.add_component<MeshRenderer>();
  y.well = &y.pile->add_component<WellConstruction>();
  y.well->placingTemplate = piece;
  y.well->level5NewCamTarget = world.create("Level5View");
  y.well->level6NewCamTarget = world.create("Level6View");
  y.well->isAllow = true;
  y.blueprint = &world.create("WellPlan");
  y.blueprint->tag = "Well";
  for (int i = 0; i < pieces; ++i) {
    GameObject& part = world.create("Stone" + std::to_string(i), y.blueprint);
    const float angle = 360.0f * float(i % 20) / 20.0f;
    part.transform().set_position(
        vec3(3 * std::cos(glm::radians(angle)), 0.25f * float(i / 20), 3 * std::sin(glm::radians(angle))));
    part.transform().set_euler({0, angle, 0});
    part.transform().set_local_scale({0.5f, 0.25f, 1.0f + 0.01f * float(i)});
    part.add_component<MeshFilter>().mesh.kind = i % 2 ? MeshKind::box : MeshKind::cylinder;
    auto& look = part.add_component<MeshRenderer>();
    look.material.color = vec4(0.4f + 0.1f * float(i % 4), 0.5f, 0.3f, 1);
    look.set_enabled(false);
  }
  y.highlight = &world.create("Glow");
  y.highlight->tag = "Blinking";
  GameObject& eye = world.create("FreeLook");
  y.camera = &eye.add_component<FreeLookCamera>();
  y.camera->target = world.create("YardView");
  return y;
}

}  // namespace cy::testing
