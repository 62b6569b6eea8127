#pragma once
// Dynamic resolution: the scale the 3D scene is drawn at (Renderer::set_render_scale), chosen from
// the last frames' times so that they stay within a budget. The drawing cost of a frame grows with
// its pixels, the square of the scale: an over-budget stretch shrinks the scale by the square root
// of budget over time, at once; frames well within the budget for a second grow it a step at a
// time, so that a scale that only just fits does not swing up and down.
namespace cy::render {

class DynamicResolution {
 public:
  explicit DynamicResolution(float budget_ms, float lowest_scale = 0.5f);

  // After each frame, its time in milliseconds; gives the scale for the next frame.
  float update(float frame_ms);
  float scale() const { return scale_; }
  float smoothed_ms() const { return smoothed_ms_; }

 private:
  float budget_ms_;
  float lowest_scale_;
  float scale_ = 1.0f;
  float smoothed_ms_ = 0.0f;
  int frames_since_change_ = 0;
  int frames_within_ = 0;
};

}  // namespace cy::render
