#pragma once
// Loses the level when a vehicle or a load of the level leaves the world: it falls below
// `killHeight` or strays outside the area, and stays out for `seconds`. Watched are the scene's
// active vehicles (driving kit) and rigid bodies tagged "PickAble", wherever they hang (a crane's
// loads become top objects at a hand-over). The game-over panel names what was lost by its
// object's name in words ("CarA" reads "car"). One sits on the root of each level.
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

class WorldEdge : public Component {
 public:
  float killHeight = -10.0f;         // world height below which a watched object has fallen off
  vec2 areaMin{-1000.0f, -1000.0f};  // the world's area (x, z); outside it a watched object is lost
  vec2 areaMax{1000.0f, 1000.0f};
  float seconds = 0.5f;  // how long an object stays out before the level is lost
  // "{what}" stands for the object's name in words.
  std::string fallReason = "The {what} went over the edge";
  std::string strayReason = "The {what} went too far from the site";

  void on_step() override;

  // "CarA" -> "car", "CarrierTruck" -> "carrier truck", "Container2" -> "container".
  static std::string name_in_words(const std::string& name);

 private:
  struct Outside {
    Ref<GameObject> object;
    float for_seconds = 0;
  };
  // The watched objects of the scene, in hierarchy order.
  std::vector<GameObject*> watched() const;
  std::vector<Outside> outside_;
  bool lost_ = false;
};

}  // namespace cy
