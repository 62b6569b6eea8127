/*
 * Plays one keyframed clip at a time by writing sampled values straight into the target objects.
 * Play picks the clip by name and shows its first pose at once; on_frame then advances the time
 * and applies every track again. A key is a vec4 with its time in x and its value in y, z and w,
 * and single-valued properties use y alone. playing_ is an index into clips, negative when nothing
 * plays, so clips must not shrink or be reordered during playback.
 */
#include "platform/scene/clip_player.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

template <>
struct EnumNames<AnimProperty> {
  static constexpr std::pair<AnimProperty, const char*> values[] = {{AnimProperty::local_position, "local_position"},
                                                                    {AnimProperty::local_scale, "local_scale"},
                                                                    {AnimProperty::local_euler, "local_euler"},
                                                                    {AnimProperty::alpha, "alpha"},
                                                                    {AnimProperty::active, "active"}};
};
template <>
struct RecordFields<AnimTrack> {
  static void describe(RecordBuilder<AnimTrack>& r) {
    r.field("target", &AnimTrack::target);
    r.field("property", &AnimTrack::property);
    r.field("keys", &AnimTrack::keys);
  }
};
template <>
struct RecordFields<AnimClip> {
  static void describe(RecordBuilder<AnimClip>& r) {
    r.field("name", &AnimClip::name);
    r.field("duration", &AnimClip::duration);
    r.field("loop", &AnimClip::loop);
    r.field("tracks", &AnimClip::tracks);
  }
};

const std::string& ClipPlayer::current() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  return playing_ >= 0 ? clips[static_cast<size_t>(playing_)].name : none;
}

// The first clip of that name wins, and playing the current one restarts it. An unknown name is
// logged and leaves the current clip running.
void ClipPlayer::Play(const std::string& name) {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) {
      playing_ = static_cast<int>(i);
      time_ = 0;
      apply(clips[i], 0);
      return;
    }
  }
  log::error("no clip \"" + name + "\" on " + game_object().path());
}

void ClipPlayer::on_frame() {
  if (playing_ < 0) return;
  const AnimClip& clip = clips[static_cast<size_t>(playing_)];
  time_ += world().time().delta;
  if (time_ >= clip.duration) {
    // Keeps the overshoot so that loops do not drift: at duration 2, a time of 2.1 becomes 0.1. A
    // looping clip of zero duration ends like a one-shot instead, as fmod by zero gives NaN.
    if (clip.loop && clip.duration > 0) time_ = std::fmod(time_, clip.duration);
    else {
      // A frame rarely lands exactly on the end, so the final pose is applied before playback
      // stops.
      apply(clip, clip.duration);
      playing_ = -1;
      return;
    }
  }
  apply(clip, time_);
}

namespace {
// Expects keys in ascending time and holds the first and last values outside their range. Two keys
// at the same time make a step: the earlier one's value holds at that moment, the later one's
// right after it. No keys at all give zero, which for a scale track means scale 0.
vec3 sample(const std::vector<vec4>& keys, float t) {
  if (keys.empty()) return vec3(0);
  if (t <= keys.front().x) return vec3(keys.front().y, keys.front().z, keys.front().w);
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].x) {
      const vec4& a = keys[i - 1];
      const vec4& b = keys[i];
      // Between keys at times 1 and 3 with values 10 and 20, t = 1.5 gives f = 0.25 and the value
      // 12.5.
      const float f = b.x > a.x ? (t - a.x) / (b.x - a.x) : 1.0f;
      return glm::mix(vec3(a.y, a.z, a.w), vec3(b.y, b.z, b.w), f);
    }
  }
  return vec3(keys.back().y, keys.back().z, keys.back().w);
}
}  // namespace

void ClipPlayer::apply(const AnimClip& clip, float t) {
  for (const AnimTrack& track : clip.tracks) {
    // A track without a target animates the player's own object.
    GameObject* target = track.target ? track.target.get() : &game_object();
    const vec3 v = sample(track.keys, t);
    switch (track.property) {
      case AnimProperty::local_position:
        target->transform().set_local_position(v);
        break;
      case AnimProperty::local_scale:
        target->transform().set_local_scale(v);
        break;
      case AnimProperty::local_euler:
        // Angles are mixed as plain numbers, so going from 350 to 10 runs down through 180.
        target->transform().set_local_euler(v);
        break;
      case AnimProperty::active:
        // Interpolated like the rest, so keys of 0 at time 0 and 1 at time 2 switch the object on
        // at time 1.
        target->set_active(v.x >= 0.5f);
        break;
      case AnimProperty::alpha:
        // A CanvasGroup takes precedence over an Image on the same object; with neither, the track
        // has no effect.
        if (auto* g = target->get_component<CanvasGroup>()) g->alpha = v.x;
        else if (auto* img = target->get_component<Image>()) img->color.a = v.x;
        break;
    }
  }
}

CY_COMPONENT(ClipPlayer, "Plays keyframed animation clips on its object and children.") {
  r.field("clips", &ClipPlayer::clips);
  r.field("playOnStart", &ClipPlayer::playOnStart);
  r.op("Play", &ClipPlayer::Play);
  r.op("Stop", &ClipPlayer::Stop);
}

}  // namespace cy
