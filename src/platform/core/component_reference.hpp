#pragma once
// What a level designer looks up, made from the component registry so that it cannot drift from
// the code: every component with its purpose, fields (kind, default, required), operations and
// what it relies on in the scene. `craneyard --list-components` prints it; scripts/gen-reference
// writes docs/components.md and assets/schema/scene.schema.json from it.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace cy {

std::string component_reference_text();
std::string component_reference_markdown();
// A JSON Schema (draft 07) for scene and prefab files: editors complete component and field
// names and mark misspelt ones.
nlohmann::json scene_file_schema();

}  // namespace cy
