/*
 * Loses the level when a watched object stays out of bounds too long. Each step, on_step goes
 * through the objects from watched(), tests their height and their place on the ground, and
 * carries the time spent outside over from outside_ into a new list. The first object to reach
 * `seconds` sets lost_ and ends the level with a reason in which name_in_words and with_what put
 * the object's name.
 */
#include "missions/world_edge.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/vehicle_controller.hpp"
#include "shell/level_actions.hpp"

namespace cy {
namespace {

std::string with_what(std::string reason, const std::string& what) {
  const std::string key = "{what}";
  // The search goes on behind the inserted text, so a name that itself contains the key cannot
  // make the loop run forever.
  for (auto at = reason.find(key); at != std::string::npos; at = reason.find(key, at + what.size()))
    reason.replace(at, key.size(), what);
  return reason;
}

}  // namespace

// For example, "TowTruck_2B" gives "tow truck": the second capital and the underscore each close a
// word, the digit adds nothing and the lone "b" is dropped. A name of capitals only, such as "RV",
// falls apart into single letters and reads "vehicle".
std::string WorldEdge::name_in_words(const std::string& name) {
  // Words start at capitals and after separators; digits and one-letter words (the "A" of "CarA")
  // are counting marks, not part of what the object is.
  std::vector<std::string> words;
  std::string word;
  const auto end_word = [&] {
    if (word.size() > 1) words.push_back(word);
    word.clear();
  };
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isupper(u)) end_word();
    if (std::isalpha(u)) word += static_cast<char>(std::tolower(u));
    else end_word();
  }
  end_word();
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out.empty() ? "vehicle" : out;
}

// An object that is both a vehicle and a tagged body is listed twice. Its time still does not
// count double, since on_step reads it from the previous step's list.
std::vector<GameObject*> WorldEdge::watched() const {
  std::vector<GameObject*> out;
  for (VehicleController* v : world().live_components<VehicleController>()) out.push_back(&v->game_object());
  for (Rigidbody* b : world().live_components<Rigidbody>())
    if (b->game_object().tag == "PickAble") out.push_back(&b->game_object());
  return out;
}

void WorldEdge::on_step() {
  if (lost_) return;
  const float step = world().time().step;
  std::vector<Outside> still_out;
  for (GameObject* object : watched()) {
    const vec3 p = object->transform().position();
    const bool fallen = p.y < killHeight;
    // The area is flat: the y of areaMin and areaMax holds the limit on the world's z axis.
    const bool strayed = p.x < areaMin.x || p.x > areaMax.x || p.z < areaMin.y || p.z > areaMax.y;
    // An object back inside is not carried over, so its time starts from zero if it leaves again.
    if (!fallen && !strayed) continue;
    auto was = std::find_if(outside_.begin(), outside_.end(), [&](const Outside& o) { return o.object == object; });
    // With a step of 0.02 and a limit of 0.05 the time reads 0.02, 0.04, 0.06, and the third step
    // outside loses. A limit of 0 loses on the first.
    Outside out{object, (was == outside_.end() ? 0.0f : was->for_seconds) + step};
    if (out.for_seconds >= seconds) {
      lost_ = true;
      // When an object is both too low and outside the area, the fall is the reason given.
      actions::lose_level(world(), with_what(fallen ? fallReason : strayReason, name_in_words(object->name)));
      return;
    }
    still_out.push_back(out);
  }
  outside_ = std::move(still_out);
}

CY_COMPONENT(WorldEdge, "Loses the level when a vehicle or a load falls below a height or leaves the world's area.") {
  r.convention("watches the scene's vehicles and the rigid bodies tagged \"PickAble\"");
  r.convention("\"{what}\" in a reason stands for the lost object's name in words (\"CarA\" reads \"car\")");
  r.field("killHeight", &WorldEdge::killHeight);
  r.field("areaMin", &WorldEdge::areaMin);
  r.field("areaMax", &WorldEdge::areaMax);
  r.field("seconds", &WorldEdge::seconds);
  r.field("fallReason", &WorldEdge::fallReason);
  r.field("strayReason", &WorldEdge::strayReason);
  r.validate([](const WorldEdge& e) -> std::string {
    // Written as negated comparisons so that a NaN limit is rejected too; a plain "seconds < 0"
    // would let it pass.
    if (!(e.areaMin.x < e.areaMax.x && e.areaMin.y < e.areaMax.y)) return "areaMin: must lie below areaMax on x and z";
    if (!(e.seconds >= 0)) return "seconds: must be 0 or more";
    return {};
  });
}

}  // namespace cy
