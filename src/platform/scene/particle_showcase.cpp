/*
 * Links a window of sliders to the look of one particle effect. Pick chooses the emitter's effect,
 * Changed writes the sliders into its look, and Reset puts the default look back; each ends in
 * show_values, which copies the current values to the sliders and labels. Looks are stored per
 * effect kind, while the rate belongs to the emitter, so the two are read and written separately.
 */
#include "platform/scene/particle_showcase.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"

namespace cy {

// A specialisation must be declared before its first use, so this stands above value_name, which
// takes the label names from it.
template <>
struct EnumNames<ShowcaseValue> {
  static constexpr std::pair<ShowcaseValue, const char*> values[] = {
      {ShowcaseValue::rate, "rate"},   {ShowcaseValue::count, "count"},       {ShowcaseValue::size, "size"},
      {ShowcaseValue::speed, "speed"}, {ShowcaseValue::lifetime, "lifetime"}, {ShowcaseValue::gravity, "gravity"},
      {ShowcaseValue::red, "red"},     {ShowcaseValue::green, "green"},       {ShowcaseValue::blue, "blue"}};
};

namespace {

const char* value_name(ShowcaseValue value) {
  for (const auto& [v, name] : EnumNames<ShowcaseValue>::values)
    if (v == value) return name;
  return "";
}

const char* unit_of(ShowcaseValue value) {
  switch (value) {
    case ShowcaseValue::rate:
      return " /s";
    case ShowcaseValue::size:
      return " m";
    case ShowcaseValue::speed:
      return " m/s";
    case ShowcaseValue::lifetime:
      return " s";
    case ShowcaseValue::gravity:
      return " m/s2";
    default:
      return "";
  }
}

// The larger of the start and end sizes: the size the slider shows.
float size_of(const effects::Look& look) { return std::max(look.size_from, look.size_to); }

// The look with one value changed. Size scales the start and end sizes together; a colour moves
// both ends of the colour range, so the spread between particles stays.
void apply(effects::Look& look, ShowcaseValue value, float v) {
  auto shift = [&](int channel) {
    // The second end moves by the same amount as the first: raising 0.2 to 0.3 takes 0.5 to 0.6.
    // It stops at 0 or 1, so near the limits the two ends can draw closer.
    const float by = v - look.colour_a[channel];
    look.colour_a[channel] = v;
    look.colour_b[channel] = std::clamp(look.colour_b[channel] + by, 0.0f, 1.0f);
  };
  switch (value) {
    case ShowcaseValue::rate:
      break;  // the emitter's, not the look's
    case ShowcaseValue::count:
      // Rounds to the nearest whole number and keeps at least one particle in a burst.
      look.count = std::max(1, static_cast<int>(std::lround(v)));
      break;
    case ShowcaseValue::size: {
      // Sizes 0.1 and 0.4 with the slider at 0.8 give a scale of 2, so 0.2 and 0.8. The small
      // floor avoids dividing by zero.
      const float scale = v / std::max(size_of(look), 1e-3f);
      look.size_from *= scale;
      look.size_to *= scale;
      break;
    }
    case ShowcaseValue::speed:
      look.speed = v;
      break;
    case ShowcaseValue::lifetime:
      // The floor keeps a slider at zero from giving particles no lifetime.
      look.life = std::max(v, 0.05f);
      break;
    case ShowcaseValue::gravity:
      look.gravity = v;
      break;
    case ShowcaseValue::red:
      shift(0);
      break;
    case ShowcaseValue::green:
      shift(1);
      break;
    case ShowcaseValue::blue:
      shift(2);
      break;
  }
}

}  // namespace

void ParticleShowcase::on_start() {
  // Picks the kind the emitter already has, which changes nothing on it but fills the title,
  // sliders and labels.
  if (emitter) Pick(effects::kind_name(emitter->kind));
}

// Needs a set emitter; show_values checks that before it calls. It mirrors apply: size is the
// larger end and a colour is the first end of its range, the same quantities that apply sets.
float ParticleShowcase::value_of(ShowcaseValue value) const {
  const effects::Look look = effects::look(emitter->kind);
  switch (value) {
    case ShowcaseValue::rate:
      return emitter->rate;
    case ShowcaseValue::count:
      return static_cast<float>(look.count);
    case ShowcaseValue::size:
      return size_of(look);
    case ShowcaseValue::speed:
      return look.speed;
    case ShowcaseValue::lifetime:
      return look.life;
    case ShowcaseValue::gravity:
      return look.gravity;
    case ShowcaseValue::red:
      return look.colour_a.r;
    case ShowcaseValue::green:
      return look.colour_a.g;
    case ShowcaseValue::blue:
      return look.colour_a.b;
  }
  return 0;
}

void ParticleShowcase::show_values() {
  if (title && emitter) title->text = effects::kind_name(emitter->kind);
  for (const ShowcaseControl& c : controls) {
    if (!c.slider || !emitter) continue;
    const float v = value_of(c.value);
    // Set without notifying, because the sliders' change event calls Changed, which ends here
    // again.
    c.slider->set_value_without_notify(v);
    if (!c.label) continue;
    char text[64];
    // The label reads the value back from the slider, so it matches what the slider holds, with no
    // decimals for whole-number sliders: "size  0.25 m" or "count  12". snprintf cuts text that
    // would overrun the buffer.
    std::snprintf(text, sizeof text, c.slider->wholeNumbers ? "%s  %.0f%s" : "%s  %.2f%s", value_name(c.value),
                  static_cast<double>(c.slider->value()), unit_of(c.value));
    c.label->text = text;
  }
}

// Finds the kind by comparing names. An unknown name is logged and leaves the emitter and the
// sliders as they were.
void ParticleShowcase::Pick(const std::string& kind) {
  if (!emitter) return;
  for (effects::Kind k : effects::kKinds) {
    if (kind != effects::kind_name(k)) continue;
    emitter->kind = k;
    show_values();
    return;
  }
  log::error("ParticleShowcase on " + game_object().path() + ": no effect named \"" + kind + "\"");
}

void ParticleShowcase::Changed() {
  if (!emitter) return;
  // Starts from the current look, so values without a slider keep what they have.
  effects::Look look = effects::look(emitter->kind);
  for (const ShowcaseControl& c : controls) {
    if (!c.slider) continue;
    if (c.value == ShowcaseValue::rate) emitter->rate = c.slider->value();
    else apply(look, c.value, c.slider->value());
  }
  // Written once after all the sliders are read. show_values then reads the look back, so a value
  // limited by apply shows as it was stored.
  effects::set_look(emitter->kind, look);
  show_values();
}

// Only the look goes back to its default; the emitter's rate stays, as it is not part of the look.
void ParticleShowcase::Reset() {
  if (!emitter) return;
  effects::set_look(emitter->kind, effects::default_look(emitter->kind));
  show_values();
}

// Tells the registration below how to read one entry of the controls list, and so has to be
// declared before it.
template <>
struct RecordFields<ShowcaseControl> {
  static void describe(RecordBuilder<ShowcaseControl>& r) {
    r.field("value", &ShowcaseControl::value)
        .field("slider", &ShowcaseControl::slider)
        .field("label", &ShowcaseControl::label);
  }
};

CY_COMPONENT(ParticleShowcase,
             "The particle showcase's windows: pick an effect for an emitter and change its look live with sliders.") {
  r.field("emitter", &ParticleShowcase::emitter);
  r.field("title", &ParticleShowcase::title).optional();
  r.field("controls", &ParticleShowcase::controls);
  r.op("Pick", &ParticleShowcase::Pick);
  r.op("Changed", &ParticleShowcase::Changed);
  r.op("Reset", &ParticleShowcase::Reset);
}

}  // namespace cy
