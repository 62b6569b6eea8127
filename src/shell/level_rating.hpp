#pragma once
// The level-complete panel's rating: the time the level took, one to three stars against the
// level's par time, and a short fanfare with confetti. The best rating and time of each level are kept in the
// settings store under keys of their own ("stars<N>", "bestTime<N>"), beside the progress keys.
#include <string>
#include <vector>

#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/scene/audio_player.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

namespace rating {
// Par time of a level in seconds: about twice what a practised player needs.
int par_seconds(int level);
// 3 stars within par, 2 within twice par, 1 otherwise.
int stars_for(double seconds, int par);
std::string stars_key(int level);
std::string best_time_key(int level);
// Keeps the result where it beats the kept one (more stars; a shorter time) and saves it.
void keep_best(int level, int seconds, int stars);
// "1:05"
std::string clock_text(int seconds);
}  // namespace rating

class LevelRating : public Component {
 public:
  std::vector<Ref<Image>> stars;  // left to right; earned ones lit
  Ref<Label> timeText;
  AudioClip fanfare;
  vec4 litColor{0.95f, 0.69f, 0.12f, 1};
  vec4 unlitColor{1, 1, 1, 0.18f};

  // Shows the rating of `level` finished after `seconds` of play, keeps the best, plays the fanfare
  // and throws confetti.
  void show(int level, double seconds);
  int shown_stars() const { return shown_; }

 private:
  void throw_confetti();
  Ref<AudioPlayer> player_;
  int shown_ = 0;
};

}  // namespace cy
