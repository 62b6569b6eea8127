#pragma once
// The excavator as a person works it: driven like any vehicle with the driving axes up to the
// thing to be filled, stopped with its bucket over it, then the Pour button tips the bucket.
#include <string>

#include "bot/bot.hpp"

namespace cy::bot {

// `excavator` is the path of the excavator (its VehicleController's object), `bucket` the bucket
// inside it. Drives straight at `target` until the bucket hangs over it (within `within` metres on
// the ground plane), brakes to a stand and clicks the on-screen button at `pour`.
Task excavator_pour(Bot& bot, std::string excavator, std::string bucket, vec3 target, std::string pour,
                    float within = 0.4f);

}  // namespace cy::bot
