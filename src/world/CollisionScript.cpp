/*
 * Turns contacts into ripples by writing numbered float properties on the water's material. A
 * contact claims the next slot and sets the ring's place and starting amplitude there; update then
 * widens and fades it. The amplitude lives in the material and is read back every frame, while the
 * ring's distance is kept in this object and copied out. start has to find the renderer first,
 * since without a material neither step draws anything.
 */
#include "world/CollisionScript.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/geometry/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace brine {
namespace {

// Per-slot property names, made once so a frame's writes build no strings.
struct SlotNames {
  std::array<std::string, CollisionScript::kSlots> amplitude, distance, xImpact, zImpact, offsetX, offsetZ;
  SlotNames() {
    for (int n = 1; n <= CollisionScript::kSlots; ++n) {
      const auto i = static_cast<std::size_t>(n - 1);
      const std::string digit = std::to_string(n);
      amplitude[i] = "_WaveAmplitude" + digit;
      distance[i] = "_Distance" + digit;
      xImpact[i] = "_xImpact" + digit;
      zImpact[i] = "_zImpact" + digit;
      offsetX[i] = "_OffsetX" + digit;
      offsetZ[i] = "_OffsetZ" + digit;
    }
  }
};

const SlotNames& names() {
  static const SlotNames n;
  return n;
}

// How far the impact lies from the water's centre, in units of the mesh's span (times 2.5).
float offsetAlong(float distanceFromCentre, float span) {
  // With a span of 10, an offset of 2 gives 2 / 10 * 2.5 = 0.5. A zero span, as when there is no
  // mesh, gives 0 instead of dividing by zero.
  return span > 0.0f ? distanceFromCentre / span * 2.5f : 0.0f;
}

}  // namespace

bc::Material* CollisionScript::waterMaterial() {
  bc::MeshRenderer* r = renderer_.get();
  if (!r || !r->sharedMaterial()) return nullptr;
  return r->material();
}

void CollisionScript::start() {
  renderer_ = gameObject().getComponent<bc::MeshRenderer>();
  if (!renderer_) {
    bc::logLine("CollisionScript: " + gameObject().path() + " has no renderer; impacts make no ripples");
    return;
  }
  mesh = renderer_->mesh;
  // Every slot's properties exist from the start, so later writes never grow the material.
  if (bc::Material* m = waterMaterial()) {
    const SlotNames& n = names();
    for (std::size_t i = 0; i < kSlots; ++i) {
      for (const std::string* key :
           {&n.amplitude[i], &n.distance[i], &n.xImpact[i], &n.zImpact[i], &n.offsetX[i], &n.offsetZ[i]})
        if (!m->hasFloat(*key)) m->setFloat(*key, 0.0f);
    }
  }
}

void CollisionScript::update() {
  bc::Material* m = waterMaterial();
  if (!m) return;
  const SlotNames& n = names();
  for (std::size_t i = 0; i < kSlots; ++i) {
    const float amplitude = m->getFloat(n.amplitude[i]);
    waveAmplitude[i] = amplitude;
    if (amplitude > 0.0f) {
      distance[i] += speedWaveSpread;
      m->setFloat(n.distance[i], distance[i]);
      m->setFloat(n.amplitude[i], amplitude * 0.98f);
    }
    // Tests the value read before this frame's fading: 0.0101 is stored as about 0.0099 and
    // cleared on the next frame. Idle slots pass here too, which holds their distance at zero.
    if (amplitude < 0.01f) {
      m->setFloat(n.amplitude[i], 0.0f);
      distance[i] = 0.0f;
    }
  }
}

void CollisionScript::onContactBegin(const bc::Contact& contact) {
  const bc::RigidBody* body = contact.otherBody.get();
  if (!body) return;
  // Runs from 1 to 8 and then back to 1, so a ninth impact takes over the first ring's slot even
  // if that ring is still spreading.
  waveNumber = waveNumber + 1 == kSlots + 1 ? 1 : waveNumber + 1;
  const auto i = static_cast<std::size_t>(waveNumber - 1);
  waveAmplitude[i] = 0.0f;
  distance[i] = 0.0f;

  const glm::vec3 o = contact.otherPosition;
  const glm::vec3 w = transform().position();
  distanceX = w.x - o.x;
  distanceZ = w.z - o.z;
  impactPos[i] = {o.x, o.z};

  bc::Material* m = waterMaterial();
  if (!m) return;
  // The water's mesh may have been given to the renderer after this behaviour started.
  if (renderer_ && renderer_->mesh) mesh = renderer_->mesh;
  glm::vec3 span(0.0f);
  if (mesh) span = mesh->bounds().max - mesh->bounds().min;
  const SlotNames& n = names();
  m->setFloat(n.xImpact[i], o.x);
  m->setFloat(n.zImpact[i], o.z);
  m->setFloat(n.offsetX[i], offsetAlong(distanceX, span.x));
  m->setFloat(n.offsetZ[i], offsetAlong(distanceZ, span.z));
  // With the default divider of 0.1, a body moving at 5 units per second starts a ring of
  // amplitude 0.5.
  m->setFloat(n.amplitude[i], glm::length(body->velocity()) * magnitudeDivider);
}

}  // namespace brine
