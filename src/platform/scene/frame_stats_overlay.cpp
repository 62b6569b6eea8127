/*
 * Appends two kinds of text panel to an overlay, each as a background quad followed by its text in
 * a slightly smaller rectangle. Both are placed by subtracting margin and height from the window
 * height, as y is measured from the bottom edge.
 */
#include "platform/scene/frame_stats_overlay.hpp"

#include <algorithm>
#include <cstdio>

namespace cy {

void append_frame_stats(const render::FrameStats& stats, const FrameTimes& times, glm::ivec2 pixels,
                        render::Overlay& overlay) {
  char text[256];
  // A frame time of 0 shows 0 fps instead of dividing by zero; 20 ms shows 50. Text beyond the
  // buffer is cut off.
  std::snprintf(
      text, sizeof text,
      "frame %.1f ms (%.0f fps)\ndraw %.1f ms\ndraw calls %d (shadow %d, overlay %d)\nobjects drawn %d, culled %d\n"
      "triangles %d",
      times.frame_ms, times.frame_ms > 0 ? 1000.0f / times.frame_ms : 0.0f, times.draw_ms, stats.draw_calls,
      stats.shadow_draw_calls, stats.overlay_draw_calls, stats.objects_drawn, stats.objects_culled, stats.triangles);
  // The height is fixed for the five lines above, so another line needs a taller panel.
  constexpr float kMargin = 8, kWidth = 330, kHeight = 104;
  const render::Rect panel{kMargin, static_cast<float>(pixels.y) - kMargin - kHeight, kWidth, kHeight};
  overlay.push_back(render::OverlayQuad{panel, {0, 0, 0, 0.6f}});
  const render::Rect inner{panel.x + 8, panel.y + 4, panel.width - 16, panel.height - 8};
  overlay.push_back(render::OverlayText{inner, text, render::TextStyle{16, {1, 1, 1, 1}}});
}

void append_notice(const std::string& text, glm::vec4 background, glm::ivec2 pixels, render::Overlay& overlay) {
  constexpr float kMargin = 8, kLine = 20, kFont = 16;
  // Two lines give a height of 2 * 20 + 8 = 48; empty text still gets a panel one line high.
  const float lines = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
  const float height = lines * kLine + 8;
  const float width = static_cast<float>(pixels.x) - 2 * kMargin;
  const render::Rect panel{kMargin, static_cast<float>(pixels.y) - kMargin - height, width, height};
  overlay.push_back(render::OverlayQuad{panel, background});
  const render::Rect inner{panel.x + 8, panel.y + 4, panel.width - 16, panel.height - 8};
  overlay.push_back(render::OverlayText{inner, text, render::TextStyle{kFont, {1, 1, 1, 1}}});
}

}  // namespace cy
