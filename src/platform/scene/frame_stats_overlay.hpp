#pragma once
// The frame-statistics panel (F3): frame time, draw calls and objects drawn, in the top-left
// corner over everything else.
#include <glm/vec2.hpp>

#include "platform/render/frame.hpp"

namespace cy {

struct FrameTimes {
  float frame_ms = 0;  // from one frame to the next
  float draw_ms = 0;   // describing and drawing this frame
};

void append_frame_stats(const render::FrameStats& stats, const FrameTimes& times, glm::ivec2 pixels,
                        render::Overlay& overlay);

}  // namespace cy
