/*
 * Turns play requests into backend voices: one per player, looked up by the player's id, plus
 * separate ones for music. Each voice's own volume is stored beside its id, so that a change of
 * the settings can recompute what the backend gets. Music moves from music_ to fading_music_ when
 * another clip replaces it, and its voice is removed at a later change of music, once it no longer
 * plays.
 */
#include "platform/scene/audio_system.hpp"

#include <stdexcept>

#include "platform/audio/clip.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace cy {

MixerAudioOutput::MixerAudioOutput(std::unique_ptr<audio::AudioOutput> backend) : backend_(std::move(backend)) {}

MixerAudioOutput::~MixerAudioOutput() {
  for (auto& [player, voice] : voices_) backend_->remove_voice(voice.id);
  for (const MusicVoice& m : fading_music_) backend_->remove_voice(m.id);
  if (music_.id) backend_->remove_voice(music_.id);
}

void MixerAudioOutput::play(const std::string& clip, float volume, bool loop, ObjectId player, SoundChannel channel) {
  auto it = voices_.find(key(player));
  // A player that already has a voice reuses it, so a second play adds none. The entry stays even
  // if the clip fails below, and stop() or the destructor frees it.
  if (it == voices_.end()) it = voices_.emplace(key(player), Voice{backend_->add_voice()}).first;
  it->second.volume = volume;
  it->second.channel = channel;
  const World* world = World::current();
  try {
    // A player at 0.5 with master 0.8 and effects 0.5 is sent as 0.5 * 0.8 * 0.5 = 0.2.
    backend_->play(it->second.id, clip, volume * volumes_.of(channel), loop, world ? world->time().time : 0.0);
  } catch (const audio::ClipError& e) {
    log::error(std::string("sound: ") + e.what());
  }
}

void MixerAudioOutput::stop(ObjectId player) {
  auto it = voices_.find(key(player));
  // Normal for a player that never played, since disabling one calls stop too.
  if (it == voices_.end()) return;
  backend_->stop(it->second.id);
  backend_->remove_voice(it->second.id);
  voices_.erase(it);
}

void MixerAudioOutput::set_volumes(const Volumes& volumes) {
  volumes_ = volumes;
  // Computed from the voice's own volume, not from the last product, so repeated changes do not
  // compound.
  for (const auto& [player, voice] : voices_) backend_->set_volume(voice.id, voice.volume * volumes_.of(voice.channel));
  for (const MusicVoice& m : fading_music_) backend_->set_volume(m.id, m.volume * volumes_.of(SoundChannel::music));
  if (music_.id) backend_->set_volume(music_.id, music_.volume * volumes_.of(SoundChannel::music));
}

void MixerAudioOutput::play_music(const std::string& clip, float volume, double fade) {
  const float channel = volumes_.of(SoundChannel::music);
  // The running loop is not restarted. A clip that failed to load also matches here, with id 0, so
  // asking for it again neither retries nor logs.
  if (clip == music_.clip) {
    music_.volume = volume;
    if (music_.id) backend_->set_volume(music_.id, volume * channel);
    return;
  }
  free_faded_music();
  if (music_.id) {
    backend_->fade(music_.id, 0, fade, true);
    // The copy takes over the voice id; music_ is overwritten next, so each voice is removed by
    // one owner only.
    fading_music_.push_back(music_);
  }
  music_ = MusicVoice{0, clip, volume};
  if (clip.empty()) return;
  const audio::VoiceId id = backend_->add_voice();
  backend_->fade(id, 0, 0, false);  // silent before it starts, so the first buffer does not blare
  const World* world = World::current();
  try {
    backend_->play(id, clip, volume * channel, true, world ? world->time().time : 0.0);
  } catch (const audio::ClipError& e) {
    log::error(std::string("music: ") + e.what());
    backend_->remove_voice(id);
    return;
  }
  backend_->fade(id, 1, fade, false);
  // Set only after a successful start: a non-zero id means a voice that still exists, which the
  // destructor and set_volumes rely on.
  music_.id = id;
}

void MixerAudioOutput::free_faded_music() {
  std::erase_if(fading_music_, [this](const MusicVoice& m) {
    if (backend_->playing(m.id)) return false;
    backend_->remove_voice(m.id);
    return true;
  });
}

std::unique_ptr<SoundSink> make_audio_output(bool headless, const std::string& asset_dir) {
  audio::AudioOptions options;
  options.clip_root = asset_dir;
  options.headless = headless;
  return std::make_unique<MixerAudioOutput>(audio::open_audio_output(options));
}

}  // namespace cy
