#pragma once
// The scenery tests load their scenes as JSON text into a world with physics.
#include "scene_text_fixture.hpp"

namespace cy::testing {

using SceneryTest = SceneTextTest;

}  // namespace cy::testing
