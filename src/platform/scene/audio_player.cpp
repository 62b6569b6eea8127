/*
 * Holds the wanted pause state, volumes and music clip in file-wide variables and passes each
 * change on to the installed sink, if there is one. A sink installed later is first brought up to
 * the stored pause state and volumes. Players send their clips through play_clip, which records
 * every non-empty request before the sink sees it, so the record grows with or without a sink
 * until it is cleared.
 */
#include "platform/scene/audio_player.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/register.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"

namespace cy {

template <>
struct EnumNames<SoundChannel> {
  static constexpr std::pair<SoundChannel, const char*> values[] = {{SoundChannel::effects, "effects"},
                                                                    {SoundChannel::music, "music"}};
};

namespace {
// Borrowed, not owned: call set_output(nullptr) before destroying the sink, or the next call here
// goes through a dangling pointer.
SoundSink* g_output = nullptr;
bool g_paused = false;
Volumes g_volumes;
std::vector<PlayRequest> g_plays;
std::string g_music;
}  // namespace

namespace audio {
void set_output(SoundSink* output) {
  g_output = output;
  if (!g_output) return;
  g_output->set_paused(g_paused);
  g_output->set_volumes(g_volumes);
}
void set_listener_paused(bool paused) {
  g_paused = paused;
  if (g_output) g_output->set_paused(paused);
}
bool listener_paused() { return g_paused; }
void set_volumes(const Volumes& volumes) {
  // Clamped before being stored, so volumes() and the sink see the same numbers: 1.5 becomes 1 and
  // -0.2 becomes 0.
  auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  g_volumes = {unit(volumes.master), unit(volumes.music), unit(volumes.effects)};
  if (g_output) g_output->set_volumes(g_volumes);
}
const Volumes& volumes() { return g_volumes; }
void play_music(const std::string& clip, float volume, double fade) {
  // Only a change of clip is traced, but the request below is forwarded even for the same clip,
  // since it may carry a new volume.
  if (clip != g_music) trace::event("music", {{"clip", clip}});
  g_music = clip;
  if (g_output) g_output->play_music(clip, volume, fade);
}
const std::string& music() { return g_music; }
const std::vector<PlayRequest>& recorded_plays() { return g_plays; }
void clear_recorded_plays() { g_plays.clear(); }
}  // namespace audio

void AudioPlayer::play() { play_clip(clip); }

void AudioPlayer::play_clip(const AudioClip& c) {
  if (c.empty()) return;
  g_plays.push_back({c.path, volume, loop, world().time().time});
  trace::event("sound", {{"clip", c.path}});
  // The object id names the voice, which is how stop() later reaches the sound started here.
  if (g_output) g_output->play(c.path, volume, loop, id(), channel);
}

void AudioPlayer::stop() {
  if (g_output) g_output->stop(id());
}

CY_COMPONENT(AudioPlayer, "Plays one audio clip on its object, once or looping.") {
  r.field("clip", &AudioPlayer::clip);
  r.field("volume", &AudioPlayer::volume);
  r.field("loop", &AudioPlayer::loop);
  r.field("playOnStart", &AudioPlayer::playOnStart);
  r.field("channel", &AudioPlayer::channel);
  r.op("play", &AudioPlayer::play);
  r.op("stop", &AudioPlayer::stop);
}

}  // namespace cy
