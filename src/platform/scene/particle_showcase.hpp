#pragma once
// The particle showcase's windows: buttons pick an effect for the emitter, and sliders change the
// picked effect's look while it plays (rate, particles a burst, size, speed, lifetime, gravity,
// colour). Every burst of that kind in the world takes the changed look; Reset gives back the
// game's own.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/scene/effect_components.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

enum class ShowcaseValue { rate, count, size, speed, lifetime, gravity, red, green, blue };

// One slider of the window and the label that reads its value.
struct ShowcaseControl {
  ShowcaseValue value = ShowcaseValue::rate;
  Ref<Slider> slider;
  Ref<Label> label;  // may be empty
};

class ParticleShowcase : public Component {
 public:
  Ref<EffectEmitter> emitter;
  Ref<Label> title;  // may be empty: names the picked effect
  std::vector<ShowcaseControl> controls;

  // Gives the emitter the effect of that name ("dust", "exhaust", "splash", "sparkle", "confetti")
  // and sets the sliders to its look.
  void Pick(const std::string& kind);
  // Reads every slider into the picked effect's look (the sliders' onValueChanged call it).
  void Changed();
  // The picked effect's own look again.
  void Reset();

  void on_start() override;

 private:
  float value_of(ShowcaseValue value) const;
  void show_values();
};

}  // namespace cy
