#include "platform/physics/particle_emitter.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/physics/bullet_math.hpp"
#include "platform/physics/filtered_callbacks.hpp"
#include "platform/physics/world_core.hpp"

namespace cy::physics {
namespace {

glm::vec3 unit_or_up(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 1e-6f && std::isfinite(length) ? v / length : glm::vec3(0, 1, 0);
}

void check_desc(const EmitterDesc& d) {
  const auto refuse = [](const char* problem) { throw PhysicsError(std::string("add emitter: ") + problem); };
  if (!(d.rate >= 0.0f) || !std::isfinite(d.rate)) refuse("rate must be 0 or more");
  if (!(d.speed >= 0.0f) || !std::isfinite(d.speed)) refuse("speed must be 0 or more");
  if (!(d.spread >= 0.0f && d.spread <= 180.0f)) refuse("spread must be in [0, 180] degrees");
  if (!(d.lifetime > 0.0f)) refuse("lifetime must be positive");
  if (!(d.radius >= 0.0f)) refuse("radius must be 0 or more");
  if (!std::isfinite(d.gravity_factor)) refuse("gravity factor is not finite");
}

// Hit information shared by ray and sphere sweeps.
struct Hit {
  const btCollisionObject* object = nullptr;
  int child_index = -1;
  btVector3 point;
};

Hit cast_sphere(const WorldCore& core, const QueryFilter& filter, const btVector3& from, const btVector3& to,
                const btSphereShape& sphere) {
  FilteredSweepCallback callback(from, to, filter);
  if ((to - from).length2() < 1e-12f) return {};
  const btTransform start(btQuaternion::getIdentity(), from);
  const btTransform end(btQuaternion::getIdentity(), to);
  core.world.convexSweepTest(&sphere, start, end, callback);
  if (!callback.hasHit()) return {};
  return {callback.m_hitCollisionObject, callback.child_index, callback.m_hitPointWorld};
}

// The colliders a step's particles may hit, found with one query of the broadphase for the box
// around every particle's path, in place of one world ray cast (a walk down the whole broadphase
// tree) per particle.
class Candidates : public btBroadphaseAabbCallback {
 public:
  Candidates(const WorldCore& core, const QueryFilter& filter, const btVector3& min, const btVector3& max)
      : filter_(filter) {
    const_cast<btDbvtBroadphase&>(core.broadphase).aabbTest(min, max, *this);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (filter_.accepts(object)) objects_.push_back(Candidate{proxy->m_aabbMin, proxy->m_aabbMax, object});
    return true;
  }
  // The first hit from `from` to `to` among the candidates, as a world ray cast finds it: only
  // objects whose box the ray meets are tested, and the nearest hit wins.
  Hit cast(const btVector3& from, const btVector3& to) const {
    if (objects_.empty()) return {};
    FilteredRayCallback callback(from, to, filter_);
    const btTransform from_transform(btQuaternion::getIdentity(), from);
    const btTransform to_transform(btQuaternion::getIdentity(), to);
    btVector3 path_min = from, path_max = from;
    path_min.setMin(to);
    path_max.setMax(to);
    for (const Candidate& c : objects_) {
      if (!TestAabbAgainstAabb2(path_min, path_max, c.min, c.max)) continue;  // most are far off
      btScalar fraction = callback.m_closestHitFraction;
      btVector3 normal;
      if (!btRayAabb(from, to, c.min, c.max, fraction, normal)) continue;
      btCollisionWorld::rayTestSingle(from_transform, to_transform, const_cast<btCollisionObject*>(c.object),
                                      c.object->getCollisionShape(), c.object->getWorldTransform(), callback);
    }
    if (!callback.hasHit()) return {};
    return {callback.m_collisionObject, callback.child_index, callback.m_hitPointWorld};
  }

 private:
  struct Candidate {
    btVector3 min, max;  // the broadphase's box
    const btCollisionObject* object;
  };
  QueryFilter filter_;
  std::vector<Candidate> objects_;
};

}  // namespace

ParticleEmitter::ParticleEmitter(WorldCore& core, EmitterId id, const EmitterDesc& desc)
    : core_(core), id_(id), desc_(desc), rng_state_(desc.seed) {
  check_desc(desc_);
  desc_.direction = unit_or_up(desc_.direction);
}

void ParticleEmitter::set_direction(glm::vec3 direction) { desc_.direction = unit_or_up(direction); }

void ParticleEmitter::set_rate(float rate) {
  if (!(rate >= 0.0f) || !std::isfinite(rate)) throw PhysicsError("emitter set rate: rate must be 0 or more");
  desc_.rate = rate;
}

// splitmix64: small, fast and the same on every platform.
float ParticleEmitter::random01() {
  std::uint64_t z = (rng_state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEmitter::emit_one() {
  // Uniform over the cone's cap: cos of the angle from the axis uniform in [cos spread, 1].
  const float cos_min = std::cos(glm::radians(desc_.spread));
  const float cos_theta = 1.0f - random01() * (1.0f - cos_min);
  const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
  const float phi = random01() * glm::two_pi<float>();
  const glm::vec3 axis = desc_.direction;
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
  const glm::vec3 v = glm::cross(axis, u);
  const glm::vec3 dir = axis * cos_theta + (u * std::cos(phi) + v * std::sin(phi)) * sin_theta;
  particles_.push_back({desc_.position, dir * desc_.speed, 0.0f});
}

void ParticleEmitter::step(float step, glm::vec3 gravity, std::vector<ParticleHit>& hits) {
  if (desc_.emitting) {
    emit_credit_ += desc_.rate * step;
    while (emit_credit_ >= 1.0f && particles_.size() < desc_.max_count) {
      emit_one();
      emit_credit_ -= 1.0f;
    }
    // A full emitter does not save up a burst for later.
    emit_credit_ = std::min(emit_credit_, 1.0f);
  }
  // Ages and speeds first, so that the box around every path is known before any is cast.
  std::erase_if(particles_, [&](Particle& p) {
    p.age += step;
    if (p.age >= desc_.lifetime) return true;
    p.velocity += gravity * desc_.gravity_factor * step;
    return false;
  });
  if (particles_.empty()) return;
  // A particle whose path met nothing moves on; one that hit something is reported and goes.
  const auto settle = [&](Particle& p, const btVector3& to, const Hit& hit) {
    if (!hit.object) {
      p.position = to_glm(to);
      return false;
    }
    if (const auto collider = core_.collider_of(hit.object, hit.child_index))
      hits.push_back({id_, desc_.owner, core_.side(*collider), to_glm(hit.point)});
    return true;
  };
  const QueryFilter filter{&core_, desc_.hit_triggers, std::nullopt, nullptr};
  if (desc_.radius > 0.0f) {
    const btSphereShape sphere(desc_.radius);
    std::erase_if(particles_, [&](Particle& p) {
      const btVector3 from = to_bt(p.position);
      const btVector3 to = to_bt(p.position + p.velocity * step);
      return settle(p, to, cast_sphere(core_, filter, from, to, sphere));
    });
    return;
  }
  glm::vec3 min(std::numeric_limits<float>::max()), max(-std::numeric_limits<float>::max());
  for (const Particle& p : particles_) {
    const glm::vec3 to = p.position + p.velocity * step;
    min = glm::min(min, glm::min(p.position, to));
    max = glm::max(max, glm::max(p.position, to));
  }
  const Candidates candidates(core_, filter, to_bt(min), to_bt(max));
  std::erase_if(particles_, [&](Particle& p) {
    const btVector3 from = to_bt(p.position);
    const btVector3 to = to_bt(p.position + p.velocity * step);
    return settle(p, to, candidates.cast(from, to));
  });
}

}  // namespace cy::physics
