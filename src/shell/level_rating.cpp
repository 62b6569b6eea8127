/*
 * Turns the time of a finished level into stars, keeps the best results and presents them. show()
 * leads: it looks up the par time, counts the stars, passes both results to keep_best(), then
 * updates the widgets and starts the sound and confetti. The functions in the rating namespace
 * hold no state of their own; what lasts is in SettingsStore.
 */
#include "shell/level_rating.hpp"

#include <array>
#include <cmath>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/effects.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/storage/settings_store.hpp"

namespace cy {
namespace rating {
namespace {
// Twice the bot's time for each level, rounded up to ten seconds (a person reads the briefings,
// looks around and misses a grab now and then).
constexpr std::array<int, 10> kParSeconds{120, 150, 130, 130, 160, 140, 150, 130, 210, 150};
// Used for level numbers outside the table, 0 and below included.
constexpr int kDefaultPar = 180;
}  // namespace

int par_seconds(int level) {
  return level >= 1 && level <= static_cast<int>(kParSeconds.size()) ? kParSeconds[static_cast<size_t>(level - 1)]
                                                                     : kDefaultPar;
}

// Both limits are inclusive: with a par of 120, 240 seconds still earns two stars and 241 earns
// one.
int stars_for(double seconds, int par) { return seconds <= par ? 3 : seconds <= 2.0 * par ? 2 : 1; }

std::string stars_key(int level) { return "stars" + std::to_string(level); }
std::string best_time_key(int level) { return "bestTime" + std::to_string(level); }

void keep_best(int level, int seconds, int stars) {
  SettingsStore& store = SettingsStore::instance();
  bool changed = false;
  // Stars and time are compared separately, so the kept pair may come from two different runs.
  // Missing stars count as 0, which a first result beats with at least 1.
  if (stars > store.get(stars_key(level), 0)) {
    store.set(stars_key(level), stars);
    changed = true;
  }
  // A first time has nothing to beat, hence has() before the comparison; an equal time is not
  // written again.
  if (!store.has(best_time_key(level)) || seconds < store.get(best_time_key(level))) {
    store.set(best_time_key(level), seconds);
    changed = true;
  }
  if (changed) store.flush();
}

std::string clock_text(int seconds) {
  // 65 seconds gives 1 minute and 5 left over, which needs the padding zero to read 1:05.
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}
}  // namespace rating

void LevelRating::show(int level, double seconds) {
  // Only the shown and stored time is rounded: 120.4 seconds against a par of 120 reads 2:00 but
  // earns two stars.
  const int whole = static_cast<int>(std::lround(seconds));
  const int par = rating::par_seconds(level);
  shown_ = rating::stars_for(seconds, par);
  rating::keep_best(level, whole, shown_);
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->color = static_cast<int>(i) < shown_ ? litColor : unlitColor;
  if (timeText) timeText->text = "Time " + rating::clock_text(whole) + "   (par " + rating::clock_text(par) + ")";
  // Added on the first call and reused by later ones.
  if (!player_) player_ = &game_object().add_component<AudioPlayer>();
  player_->play_clip(fanfare);
  throw_confetti();
}

// Confetti thrown up a few metres in front of the main camera, falling through the view.
void LevelRating::throw_confetti() {
  const Camera* camera = main_camera::find(world());
  if (!camera) return;
  const Transform& view = camera->transform();
  const vec3 ahead = view.position() + view.forward() * 7.0f - view.up() * 2.0f;
  effects::burst(world(), effects::Kind::confetti, ahead, 1.5f, view.up());
}

CY_COMPONENT(LevelRating, "The level-complete panel's time, stars against the level's par time, and fanfare.") {
  r.field("stars", &LevelRating::stars);
  r.field("timeText", &LevelRating::timeText);
  r.field("fanfare", &LevelRating::fanfare);
  r.field("litColor", &LevelRating::litColor);
  r.field("unlitColor", &LevelRating::unlitColor);
}

}  // namespace cy
