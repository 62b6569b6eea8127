#include "platform/physics/wheeled_vehicle.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/bullet_math.hpp"
#include "platform/physics/ray_box.hpp"
#include "platform/physics/world_core.hpp"

namespace cy::physics {
namespace {

// Below this speed (m/s) throttle against the motion reverses instead of braking.
constexpr float kReverseSpeed = 0.5f;
// Less throttle than this is no throttle held (a stick resting near its centre).
constexpr float kNoThrottle = 0.05f;

// Wheel rays that hit only solid colliders of other bodies and the ground.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(WorldCore& core, BodyId body) : core_(core), body_(body) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& f, const btVector3& t, QueryFilter filter_in)
          : ClosestRayResultCallback(f, t), filter(filter_in) {
        m_collisionFilterGroup = kGroupAll;
        m_collisionFilterMask = kGroupAll;
      }
      // Bullet asks this for each object the ray's bounds meet. A box is cast here in closed form
      // and then skipped; any other shape goes on to Bullet's own test.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter.accepts(object)) return false;
        if (object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        const_cast<Callback*>(this)->cast_box(*object);
        return false;
      }
      void cast_box(const btCollisionObject& object) {
        const auto& box = *static_cast<const btBoxShape*>(object.getCollisionShape());
        const auto hit =
            cast_ray_box(box.getHalfExtentsWithMargin(), object.getWorldTransform(), m_rayFromWorld, m_rayToWorld);
        if (!hit || hit->fraction >= m_closestHitFraction) return;
        btCollisionWorld::LocalRayResult local(&object, nullptr, hit->normal, hit->fraction);
        addSingleResult(local, true);
      }
      QueryFilter filter;
    } callback(from, to, QueryFilter{&core_, false, body_, nullptr});
    core_.world.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
  }

 private:
  WorldCore& core_;
  BodyId body_;
};

void check_desc(const WheeledDesc& d) {
  const auto refuse = [](const std::string& problem) { throw PhysicsError("add wheeled vehicle: " + problem); };
  if (d.wheels.empty()) refuse("needs at least one wheel");
  for (const WheelDesc& w : d.wheels) {
    if (!(w.radius > 0.0f) || !(w.suspension_rest >= 0.0f))
      refuse("wheel radius must be positive, rest length 0 or more");
  }
  if (!(d.top_speed > 0.0f) || !(d.reverse_top_speed > 0.0f)) refuse("top speeds must be positive");
  if (!(d.release_brake >= 0.0f && d.release_brake <= 1.0f)) refuse("release brake must be between 0 and 1");
  if (!(d.motor_acceleration >= 0.0f) || !(d.brake_deceleration >= 0.0f) || !(d.grip >= 0.0f))
    refuse("motor, brake and grip must be 0 or more");
  if (!(d.suspension_stiffness > 0.0f) || !(d.suspension_damping >= 0.0f) || !(d.suspension_travel > 0.0f))
    refuse("suspension stiffness and travel must be positive, damping 0 or more");
}

}  // namespace

WheeledVehicle::WheeledVehicle(WorldCore& core, BodyId body, const VehicleDesc& desc, const WheeledDesc& wheeled)
    : Vehicle(core, body, desc), desc_(wheeled) {
  check_desc(desc_);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = desc_.suspension_stiffness;
  // Bullet's damping is per kilogram like its stiffness; critical damping is 2 * sqrt(k).
  tuning.m_suspensionDamping = tuning.m_suspensionCompression =
      desc_.suspension_damping * 2.0f * std::sqrt(desc_.suspension_stiffness);
  tuning.m_maxSuspensionTravelCm = desc_.suspension_travel * 100.0f;
  tuning.m_frictionSlip = desc_.grip;
  // Bullet's default cap (6000 N) would let heavy trucks sit on their bump stops.
  tuning.m_maxSuspensionForce = core.bodies.at(body).mass * 100.0f;

  raycaster_ = std::make_unique<WheelRaycaster>(core, body);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &rigid(), raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z
  for (const WheelDesc& w : desc_.wheels) {
    btWheelInfo& info = vehicle_->addWheel(to_bt(w.position), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                           w.suspension_rest, w.radius, tuning, w.steered);
    info.m_rollInfluence = desc_.roll_influence;
    info.m_wheelsDampingRelaxation = tuning.m_suspensionDamping;
    info.m_wheelsDampingCompression = tuning.m_suspensionCompression;
  }
  vehicle_->resetSuspension();
  core.world.addAction(vehicle_.get());
}

WheeledVehicle::~WheeledVehicle() { core_.world.removeAction(vehicle_.get()); }

void WheeledVehicle::before_step(float step) {
  VehicleInput in = effective_input();
  const float speed = forward_speed();
  // Pressing against the motion is braking until the vehicle has (almost) stopped.
  if (in.throttle * speed < 0.0f && std::abs(speed) > kReverseSpeed) {
    in.brake = std::max(in.brake, std::abs(in.throttle));
    in.throttle = 0.0f;
  } else if (can_control() && std::abs(in.throttle) < kNoThrottle) {
    in.brake = std::max(in.brake, desc_.release_brake);
  }
  const float mass = core_.bodies.at(body()).mass;
  const auto driven =
      std::count_if(desc_.wheels.begin(), desc_.wheels.end(), [](const WheelDesc& w) { return w.driven; });
  const auto braked =
      std::count_if(desc_.wheels.begin(), desc_.wheels.end(), [](const WheelDesc& w) { return w.braked; });
  const float top = in.throttle < 0.0f ? std::min(desc_.top_speed, desc_.reverse_top_speed) : desc_.top_speed;
  const float fade = std::max(0.0f, 1.0f - std::abs(speed) / top);
  const float motor = driven ? mass * desc_.motor_acceleration * in.throttle * fade / static_cast<float>(driven) : 0.0f;
  // Bullet takes the brake as the largest rolling-friction impulse per wheel and step.
  const float brake = braked ? mass * desc_.brake_deceleration * in.brake * step / static_cast<float>(braked) : 0.0f;

  const float lock = desc_.max_steer_angle * std::min(1.0f, desc_.full_lock_speed / std::max(std::abs(speed), 1e-3f));
  const float target = in.steer * lock;
  const float turn = desc_.steer_rate * step;
  steer_angle_ += std::clamp(target - steer_angle_, -turn, turn);

  for (std::size_t i = 0; i < desc_.wheels.size(); ++i) {
    const WheelDesc& w = desc_.wheels[i];
    const int index = static_cast<int>(i);
    vehicle_->applyEngineForce(w.driven ? motor : 0.0f, index);
    vehicle_->setBrake(w.braked ? brake : 0.0f, index);
    vehicle_->setSteeringValue(w.steered ? glm::radians(steer_angle_) : 0.0f, index);
  }
}

WheelState WheeledVehicle::wheel(std::size_t index) const {
  if (index >= wheel_count()) return Vehicle::wheel(index);
  const btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(index));
  // Where Bullet would put the wheel's centre: its mount and direction were placed on the body's
  // pose after this step's motion, its spring length is this step's.
  const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
  return {glm::degrees(info.m_rotation), glm::degrees(info.m_steering), ray.m_isInContact,
          to_glm(ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength)};
}

}  // namespace cy::physics
