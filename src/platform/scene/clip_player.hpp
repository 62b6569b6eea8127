#pragma once
// Plays named clips of keyframed properties (scale, position, alpha) on objects, such as the fade
// screen's "FadInFadOut".
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

enum class AnimProperty { local_position, local_scale, local_euler, alpha, active };

struct AnimTrack {
  Ref<GameObject> target;  // empty: the player's own object
  AnimProperty property = AnimProperty::local_scale;
  std::vector<vec4> keys;  // each [time, x, y, z] (alpha and active use x)
};

struct AnimClip {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<AnimTrack> tracks;
};

class ClipPlayer : public Component {
 public:
  std::vector<AnimClip> clips;
  std::string playOnStart;

  // Starts a clip from its beginning; an unknown name is a log error.
  void Play(const std::string& name);
  void Stop() { playing_ = -1; }
  bool is_playing() const { return playing_ >= 0; }
  const std::string& current() const;

  void on_start() override {
    if (!playOnStart.empty()) Play(playOnStart);
  }
  void on_frame() override;

 private:
  void apply(const AnimClip& clip, float t);
  int playing_ = -1;
  float time_ = 0;
};

}  // namespace cy
