#pragma once
// The graphics quality a run draws with: --quality (kept in the settings store for later runs),
// else the stored "GraphicsQuality", else on a window's first run a short measurement (kept too);
// headless runs without either draw on high, so their pictures do not depend on the machine.
#include "app/options.hpp"
#include "platform/render/quality.hpp"

namespace cy {

// `may_measure`: a window's first run times a few frames on `context`. Also sets the effects'
// particle density.
render::QualitySettings choose_quality(const Options& opt, render::RenderContext& context, bool may_measure);

}  // namespace cy
