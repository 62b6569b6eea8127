#pragma once
// What the bot does with vehicles and widgets: drives with the rig's driving axes, taps and holds
// on-screen buttons, and drags with the pointer.
#include <functional>
#include <string>
#include <vector>

#include "bot/bot.hpp"

namespace cy::bot {

struct DriveOptions {
  float arrive = 4.0f;    // metres (on the ground plane) from the target at which the drive ends
  float cruise = 10.0f;   // m/s on the way
  float approach = 3.0f;  // m/s over the last `slow_down` metres
  float slow_down = 15.0f;
  std::function<bool()> done;  // ends the drive instead of arriving (the marker reported, a hand-over)
  double limit = 120;          // seconds before the run fails
  const char* throttle_axis = "Vertical";
  const char* steer_axis = "Horizontal";
};

// Steers the vehicle at `vehicle` (a VehicleController's object) to `target` on the ground plane,
// keeping its speed, and lets go of the pedals at the end.
Task drive_to(Bot& bot, std::string vehicle, vec3 target, DriveOptions options = {});
// The same through each point in turn; only the last one slows the vehicle down.
Task drive_route(Bot& bot, std::string vehicle, std::vector<vec3> points, DriveOptions options = {});

// A press and, a frame later, the release of an on-screen widget (a button a person taps).
Task tap(Bot& bot, std::string path);
// Holds a widget down for `seconds`, or until `done` holds (at most `limit` seconds).
Task hold(Bot& bot, std::string path, double seconds);
Task hold_until(Bot& bot, std::string path, std::function<bool()> done, double limit, std::string what);
// A rig axis held at `value` for `seconds`, then back to 0.
Task hold_axis(Bot& bot, std::string axis, float value, double seconds);

// A pointer drag from one world point to another through the main camera, over `seconds`.
Task drag(Bot& bot, vec3 from, vec3 to, double seconds = 1.0);

// The signed angle in degrees from the object's forward axis to `target` about the up axis,
// positive towards the object's +X side.
float bearing_to(const GameObject& object, vec3 target);
float ground_distance(vec3 a, vec3 b);
// The compass bearing from `from` to `to` on the ground plane in radians (0 along +Z, positive
// towards +X), and an angle in radians brought into [-pi, pi]: a crane slews by their difference.
float ground_bearing(vec3 from, vec3 to);
float wrap_radians(float radians);

}  // namespace cy::bot
