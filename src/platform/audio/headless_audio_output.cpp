/*
 * Puts play requests through real clip loading and the mixer's checks, then records them in order.
 */
#include "platform/audio/headless_audio_output.hpp"

#include <algorithm>

namespace cy::audio {

HeadlessAudioOutput::HeadlessAudioOutput(const AudioOptions& options)
    : clips_(options.format, options.clip_root), mixer_(options.format) {}

void HeadlessAudioOutput::play(VoiceId voice, const std::string& clip_path, float volume, bool loop, double time) {
  // Goes first because it may throw: a request for a broken clip or unknown voice is not recorded.
  mixer_.play(voice, clips_.get(clip_path), volume, loop);
  // Keeps the volume as asked, before the mixer's clamping.
  requests_.push_back(PlayRequest{voice, clip_path, volume, loop, time});
}

std::size_t HeadlessAudioOutput::play_count(std::string_view clip_path) const {
  return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                [clip_path](const PlayRequest& r) { return r.clip == clip_path; }));
}

}  // namespace cy::audio
