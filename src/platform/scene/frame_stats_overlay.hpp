#pragma once
// The frame-statistics panel (F3): frame time, draw calls and objects drawn, in the top-left
// corner over everything else; and the notice panel the designer's tools write to.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/render/frame.hpp"

namespace cy {

struct FrameTimes {
  float frame_ms = 0;  // from one frame to the next
  float draw_ms = 0;   // describing and drawing this frame
};

void append_frame_stats(const render::FrameStats& stats, const FrameTimes& times, glm::ivec2 pixels,
                        render::Overlay& overlay);
// A panel across the top of the window with `text`, one line for each of its lines.
void append_notice(const std::string& text, glm::vec4 background, glm::ivec2 pixels, render::Overlay& overlay);

}  // namespace cy
