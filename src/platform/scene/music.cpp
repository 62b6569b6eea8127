/*
 * Hands the scene's track, volume and fade time to the audio player once, when the component
 * starts; nothing runs per frame.
 */
#include "platform/scene/music.hpp"

#include "platform/core/register.hpp"
#include "platform/scene/audio_player.hpp"

namespace cy {

void Music::on_start() { audio::play_music(track.path, volume, fade); }

CY_COMPONENT(Music, "The scene's music loop, cross-faded in when the scene starts and played on across loads.") {
  r.field("track", &Music::track);
  r.field("volume", &Music::volume);
  r.field("fade", &Music::fade);
}

}  // namespace cy
