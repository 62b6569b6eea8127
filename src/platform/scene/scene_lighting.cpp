/*
 * Copies a scene's light settings into the frame description the renderer draws from, and
 * registers those settings as scene data. Each call overwrites the same sun, ambient, fog and sky
 * values, so switching to another lighting component, or to none, leaves none of the earlier
 * values in them.
 */
#include "platform/scene/scene_lighting.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/register.hpp"

namespace cy {

void apply_lighting(const SceneLighting* lighting, render::FrameDescription& frame) {
  // Built once, on the first call; its member initialisers are the fallback look, so changing them
  // in the class also changes scenes without lighting.
  static const SceneLighting defaults;
  const SceneLighting& l = lighting ? *lighting : defaults;
  frame.sun.direction = from_euler(l.sunAngles) * kForward;
  // The settings hold four-part colours while the frame takes three, so alpha is dropped here and
  // for the colours below.
  frame.sun.colour = vec3(l.sunColor);
  frame.sun.shadows = l.shadows;
  frame.sun.shadow_distance = l.shadowDistance;
  frame.sun.shadow_strength = l.shadowStrength;
  frame.ambient = {vec3(l.ambientSky), vec3(l.ambientGround)};
  frame.fog = {l.fog, l.fogStart, l.fogEnd};
  frame.sky.zenith = vec3(l.skyZenith);
  frame.sky.horizon = vec3(l.skyHorizon);
  frame.sky.ground = vec3(l.skyGround);
  frame.sky.cloud_speed = l.cloudSpeed;
  frame.sky.cloud_cover = l.cloudCover;
}

CY_COMPONENT(SceneLighting, "The scene's sun, shadows, ambient light, fog and sky.") {
  r.field("sunAngles", &SceneLighting::sunAngles);
  r.field("sunColor", &SceneLighting::sunColor);
  r.field("shadows", &SceneLighting::shadows);
  r.field("shadowDistance", &SceneLighting::shadowDistance);
  r.field("shadowStrength", &SceneLighting::shadowStrength);
  r.field("ambientSky", &SceneLighting::ambientSky);
  r.field("ambientGround", &SceneLighting::ambientGround);
  r.field("fog", &SceneLighting::fog);
  r.field("fogStart", &SceneLighting::fogStart);
  r.field("fogEnd", &SceneLighting::fogEnd);
  r.field("skyZenith", &SceneLighting::skyZenith);
  r.field("skyHorizon", &SceneLighting::skyHorizon);
  r.field("skyGround", &SceneLighting::skyGround);
  r.field("clouds", &SceneLighting::clouds);
  r.field("cloudSpeed", &SceneLighting::cloudSpeed);
  r.field("cloudCover", &SceneLighting::cloudCover);
  r.validate([](const SceneLighting& l) -> std::string {
    // Equal distances are refused too, since the fade needs a span above zero: 60 to 400 passes,
    // 60 to 60 does not. This holds even with fog off.
    if (!(l.fogEnd > l.fogStart)) return "fogEnd must lie beyond fogStart";
    if (!(l.shadowDistance > 0)) return "shadowDistance must be above zero";
    return {};
  });
}

}  // namespace cy
