/*
 * Samples the sea under a grid of body-fixed points and applies a vertical force at each one.
 * start builds the grid and its per-point buffers, which floatStep then reuses from whichever
 * engine update useFixedUpdate selects. Within a step the point loop comes before sidewaysPushes,
 * which needs the sea's last sampled displacement and the point cpos picked in the loop. tick and
 * tack carry over between steps: the first walks the averaging rings, the second decides when a
 * sideways push acts at cpos.
 */
#include "world/Buoyancy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ocean/Ocean.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

namespace brine {
namespace {

// Far beyond any sensible body; only guards against a slip in the scene data eating memory.
constexpr int kMostSlices = 64;
constexpr int kLongestRing = 64;

int atMost(int value, int most, const char* field, const bc::GameObject& object) {
  if (value <= most) return value;
  bc::logLine("Buoyancy: " + object.path() + " asks for " + field + " " + std::to_string(value) + "; using " +
              std::to_string(most));
  return most;
}

}  // namespace

void Buoyancy::start() {
  bc::GameObject& self = gameObject();
  if (!_renderer) {
    _renderer = self.getComponent<bc::MeshRenderer>();
    if (!_renderer) _renderer = self.getComponentInChildren<bc::MeshRenderer>();
  }
  if (bc::MeshRenderer* r = _renderer.get()) {
    if (renderQueue > 0 && r->sharedMaterial()) r->material()->renderQueue = renderQueue;
  } else {
    // Without a renderer nothing can report the body as unseen, so the three switches are cleared
    // and no work is skipped.
    for (bool* gate : {&cvisible, &wvisible, &svisible}) {
      if (!*gate) continue;
      bc::logLine("Renderer to check visibility not assigned.");
      *gate = false;
    }
  }
  // A negative coefficient would push along the motion and feed the bobbing, so only its size is
  // used.
  dampCoeff = std::fabs(dampCoeff);

  rrigidbody = self.getComponent<bc::RigidBody>();
  if (!rrigidbody) bc::logLine("Buoyancy: " + self.path() + " has no rigid body; it will not float");
  useGravity = rrigidbody && rrigidbody->useGravity();

  interpolation = atMost(interpolation, kLongestRing, "interpolation", self);
  if (interpolation > 0) {
    interpolate = true;
    iF = 1.0f / static_cast<float>(interpolation);
    intplt = interpolation;
  }
  // The grid below divides by the slice count less one, so each axis needs at least two.
  if (SlicesX <= 1) SlicesX = 2;
  if (SlicesZ <= 1) SlicesZ = 2;
  SlicesX = atMost(SlicesX, kMostSlices, "SlicesX", self);
  SlicesZ = atMost(SlicesZ, kMostSlices, "SlicesZ", self);

  ocean = bc::Ocean::instance();
  if (rrigidbody) rrigidbody->setCenterOfMass(glm::vec3(0.0f, CenterOfMassOffset, 0.0f));

  glm::vec3 size(1.0f);
  if (const auto* box = self.getComponent<bc::BoxCollider>())
    size = box->size;
  else
    bc::logLine("Buoyancy: " + self.path() + " has no box collider; sampling a unit box");

  const auto count = static_cast<std::size_t>(SlicesX) * static_cast<std::size_t>(SlicesZ);
  blobs.clear();
  prevBoya.clear();
  sinkForces.clear();
  blobs.reserve(count);
  sinkForces.reserve(count);
  if (interpolate) prevBoya.reserve(count);
  float sum = 0.0f;
  for (int i = 0; i < SlicesX; ++i) {
    for (int j = 0; j < SlicesZ; ++j) {
      // Runs from -0.5 to 0.5, so the outer points lie on the box's edges: three slices give -0.5,
      // 0 and 0.5.
      const float fx = static_cast<float>(i) / static_cast<float>(SlicesX - 1) - 0.5f;
      const float fz = static_cast<float>(j) / static_cast<float>(SlicesZ - 1) - 0.5f;
      blobs.emplace_back(size.x * fx, ypos, size.z * fz);
      if (interpolate) prevBoya.emplace_back(static_cast<std::size_t>(interpolation), 0.0f);
      const float r = bc::Random::value();
      sinkForces.push_back(r * r);
      sum += r * r;
    }
  }
  // Scales the random squares so that they add up to sinkForce, with uneven shares that make the
  // body tilt as it sinks. Squares of 0.1, 0.2, 0.3 and 0.4 with a force of 3 give 0.3, 0.6, 0.9
  // and 1.2.
  for (float& share : sinkForces) share = sum > 0.0f ? share / sum * sinkForce : sinkForce / static_cast<float>(count);
}

void Buoyancy::update() {
  if (!useFixedUpdate) floatStep();
}

void Buoyancy::fixedUpdate() {
  if (useFixedUpdate) floatStep();
}

bool Buoyancy::seen() const {
  const bc::MeshRenderer* r = _renderer.get();
  return r ? r->isVisible() : true;
}

void Buoyancy::floatStep() {
  bc::Ocean* sea = ocean.get();
  bc::RigidBody* body = rrigidbody.get();
  if (!sea || !body || blobs.empty()) return;
  bc::Transform& t = transform();

  visible = seen();
  if (visible != lastvisible) {
    const auto frame = bc::Time::frameCount();
    // lastFrame is the frame of the last such placement, so two of them are at least 16 frames
    // apart.
    if (visible && frame - lastFrame > 15) {
      // Coming back into view after a while unseen: put it where the eye expects it.
      const glm::vec3 p = t.position();
      t.setPosition({p.x, sea->displacedHeightFine(p.x, p.z), p.z});
      lastFrame = static_cast<int>(frame);
    }
    lastvisible = visible;
  }

  if (cvisible) {
    // The loop below applies no point forces to an unseen body, so its gravity goes off too;
    // otherwise it would fall through the water.
    if (useGravity) body->setUseGravity(visible);
    if (!visible && wvisible && svisible) return;
  }

  const float d = dampCoeff;
  const int n = static_cast<int>(blobs.size());
  const int chosen = bc::Random::range(0, n - 1);
  const bool seaEnabled = sea->isEnabled();
  const bool seaReady = sea->readiness()[0] == 1;
  const float choppiness = sea->choppinessScale();
  const glm::mat4 toWorld = t.localToWorldMatrix();

  for (int i = 0; i < n; ++i) {
    const auto idx = static_cast<std::size_t>(i);
    const glm::vec3 w = glm::vec3(toWorld * glm::vec4(blobs[idx], 1.0f));
    wpos = w;
    // Stored before the skip below, because a push in sidewaysPushes may still use it when the
    // point forces are left out.
    if (i == chosen) cpos = w;
    if (cvisible && !visible) continue;

    float c;
    if (!seaEnabled) {
      // With the sea switched off the surface counts as lying at y = 0.
      c = magnitude * w.y;
    } else if (seaReady) {
      const float ch = choppiness > 0.0f ? sea->displacementXCoarse(w.x, w.z) : 0.0f;
      if (moreAccurate) {
        c = magnitude * (w.y - sea->heightFine(w.x - ch, w.z));
      } else {
        const float raw = magnitude * (w.y - sea->heightCoarse(w.x - ch, w.z));
        // prevBuoyancy is shared by all points, so each value is averaged with the one before it:
        // from 0, two raw values of 2 give 1 and then 1.5.
        c = prevBuoyancy + (raw - prevBuoyancy) * 0.5f;
        prevBuoyancy = c;
      }
      bbboyancy = c;
    } else {
      // No current surface data: every point reuses the last value computed while there was some.
      c = bbboyancy;
    }

    // Positive c pushes down. Lift is capped at 3 per point before the sinking share is added, so
    // deep points cannot outweigh it without limit.
    if (sink) c = std::max(c, -3.0f) + sinkForces[idx];
    const float vy = body->pointVelocity(w).y;
    if (interpolate && visible) {
      std::vector<float>& ring = prevBoya[idx];
      ring[static_cast<std::size_t>(tick)] = c;
      float total = 0.0f;
      for (int s = 0; s < intplt; ++s) total += ring[static_cast<std::size_t>(s)];
      c = total * iF;
    }
    body->addForceAtPosition(glm::vec3(0.0f, -(d * vy + c), 0.0f), w);
  }

  // All rings share one write position, so it moves on only after every point has stored its
  // value.
  if (interpolate && ++tick >= intplt) tick = 0;
  ++tack;
  const int draw = bc::Random::range(2, 8);
  // A match resets tack to 0 and the next step makes it 1, so the surface push acts at cpos on one
  // step and the wind push on the following one.
  if (tack == draw)
    tack = 0;
  else if (tack >= 10)
    tack = 1;

  sidewaysPushes(*sea, *body, choppiness);
  if (xAngleAddsSliding && !(svisible && !visible)) slide(*body);
}

void Buoyancy::sidewaysPushes(bc::Ocean& sea, bc::RigidBody& body, float choppiness) {
  // A fast body is not pushed about by the water's surface motion.
  const float s = glm::length(body.velocity()) * 0.02f;
  // The pushes fade with speed: half strength at 25 units per second, none from 50 on. The negated
  // test also stops on a NaN speed.
  if (!(s < 1.0f)) return;
  const float f = 1.0f - s;
  if (ChoppynessAffectsPosition && (visible || !cvisible) && choppiness > 0.0f) {
    const float q = moreAccurate ? sea.displacementXAtLastFine() : sea.displacementXAtLastCoarse();
    const glm::vec3 force = glm::vec3(1.0f, 0.0f, 0.0f) * (q * ChoppynessFactor * bc::Random::range(0.5f, 1.3f)) * f;
    body.addForceAtPosition(force, tack == 0 ? cpos : transform().position());
  }
  if (WindAffectsPosition && (visible || !wvisible)) {
    const glm::vec2 wind = sea.wind();
    const glm::vec3 force = glm::vec3(wind.x, 0.0f, wind.y) * WindFactor * f;
    body.addForceAtPosition(force, tack == 1 ? cpos : transform().position());
  }
}

void Buoyancy::slide(bc::RigidBody& body) {
  const float e = transform().localEulerAngles().x;
  currAngleX = static_cast<int>(e);
  // accel grows only when the pitch reaches another whole degree, so a steady slope adds nothing.
  // With the default slideFactor, a change to 20 degrees adds 0.2.
  if (currAngleX != prevAngleX) {
    // Bow up (an angle just under 360) slides the body backwards, bow down forwards.
    if (e > 270.0f && e < 355.0f)
      accel = std::max(accel + (360.0f - e) * -0.1f * slideFactor, -20.0f);
    else if (e > 5.0f && e < 90.0f)
      accel = std::min(accel + e * 0.1f * slideFactor, 20.0f);
    prevAngleX = currAngleX;
  }
  // The cast drops the fraction, so an accel between -1 and 1 applies no force, though it still
  // decays below.
  if (static_cast<int>(accel) != 0) body.addRelativeForce(glm::vec3(0.0f, 0.0f, accel), bc::ForceMode::Acceleration);
  if (accel > 0.0f) {
    accel -= 0.05f;
    if (accel < 0.0f) accel = 0.0f;
  } else if (accel < 0.0f) {
    accel += 0.05f;
    if (accel > 0.0f) accel = 0.0f;
  }
}

}  // namespace brine
