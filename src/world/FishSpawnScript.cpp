/*
 * Spawns copies of a bass or perch template at a fixed interval until fishCount reaches fishMax.
 * start draws the interval once, spawns straight away and sets the repeating call, which onEnable
 * sets again after the object was hidden. Each call rolls for a species and hands the chosen
 * template to spawnCopy, which rebuilds its object tree by hand through copyComponents and
 * copyChildren. Component kinds those helpers do not know are left out and reported once.
 */
#include "world/FishSpawnScript.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "world/BasicAI.h"

namespace brine {
namespace {

glm::vec3 randomScale(float low, float high) {
  // Each axis has its own draw, so the result is stretched and not just larger or smaller.
  // Separate statements fix the order of the draws, which function arguments would leave open.
  const float x = bc::Random::range(low, high);
  const float y = bc::Random::range(low, high);
  const float z = bc::Random::range(low, high);
  return {x, y, z};
}

// Copies of a fish model: the object tree with its transforms and active flags, and the
// components a model is made of. Anything else is left out; the return says whether anything was.
bool copyComponents(const bc::GameObject& from, bc::GameObject& to) {
  bool complete = true;
  for (const auto& component : from.components()) {
    const bc::Component* c = component.get();
    bc::Behaviour* made = nullptr;
    if (const auto* r = dynamic_cast<const bc::MeshRenderer*>(c)) {
      auto* copy = to.addComponent<bc::MeshRenderer>();
      copy->mesh = r->mesh;
      copy->materials = r->materials;
      made = copy;
    } else if (const auto* col = dynamic_cast<const bc::Collider*>(c)) {
      bc::Collider* copy = nullptr;
      // The class is picked by the source's real type, with a box for whatever is none of the
      // first three. The shape fields below are then copied for every kind alike.
      if (dynamic_cast<const bc::MeshCollider*>(col)) copy = to.addComponent<bc::MeshCollider>();
      else if (dynamic_cast<const bc::SphereCollider*>(col)) copy = to.addComponent<bc::SphereCollider>();
      else if (dynamic_cast<const bc::CapsuleCollider*>(col)) copy = to.addComponent<bc::CapsuleCollider>();
      else copy = to.addComponent<bc::BoxCollider>();
      copy->type = col->type;
      copy->center = col->center;
      copy->size = col->size;
      copy->radius = col->radius;
      copy->height = col->height;
      copy->mesh = col->mesh;
      copy->isTrigger = col->isTrigger;
      made = copy;
    } else if (const auto* body = dynamic_cast<const bc::RigidBody*>(c)) {
      auto* copy = to.addComponent<bc::RigidBody>();
      copy->setMass(body->mass());
      copy->setUseGravity(body->useGravity());
      copy->setKinematic(body->isKinematic());
      copy->drag = body->drag;
      copy->angularDrag = body->angularDrag;
      made = copy;
    } else if (const auto* ai = dynamic_cast<const BasicAI*>(c)) {
      auto* copy = to.addComponent<BasicAI>();
      // Only the fields listed here carry over; a new BasicAI setting has to be added or copies
      // will start with its default.
      copy->target = ai->target;
      copy->newTarget = ai->newTarget;
      copy->bassAnimation = ai->bassAnimation;
      copy->isMoving = ai->isMoving;
      copy->speed = ai->speed;
      copy->predator = ai->predator;
      made = copy;
    } else {
      complete = false;
    }
    // A component that is switched off in the template stays off in the copy.
    if (made)
      if (const auto* b = dynamic_cast<const bc::Behaviour*>(c)) made->setEnabled(b->enabled());
  }
  return complete;
}

bool copyChildren(const bc::GameObject& from, bc::GameObject& to) {
  bool complete = true;
  for (const auto& child : from.children()) {
    bc::GameObject* copy = bc::GameObject::create(child->name(), &to);
    copy->setActive(child->activeSelf());
    bc::Transform& t = copy->transform();
    t.setLocalPosition(child->transform().localPosition());
    t.setLocalRotation(child->transform().localRotation());
    t.setLocalScale(child->transform().localScale());
    // The call stands left of && on purpose: with complete first, one left-out component would
    // short-circuit and the remaining children would lose their components and subtrees.
    complete = copyComponents(*child, *copy) && complete;
    complete = copyChildren(*child, *copy) && complete;
  }
  return complete;
}

}  // namespace

void FishSpawnScript::start() {
  spawnTime = bc::Random::range(spawnMin, spawnMax);
  float period = spawnTime;
  // Written as a negated test so that NaN is caught along with zero and negative draws.
  if (!(period > 0.0f)) {
    bc::logLine("FishSpawnScript: " + gameObject().path() + " drew a spawn interval of " + std::to_string(spawnTime) +
                " s; spawning every frame instead");
    period = kShortestPeriod;
  }
  // A period_ above zero also tells onEnable that start has run.
  period_ = period;
  spawnFish();
  invokeRepeating("spawnFish", period, period, [this] { spawnFish(); });
}

// Hiding the object ends the repeating invocation; shown again, the spawn point goes on at its
// interval.
void FishSpawnScript::onEnable() {
  if (!(period_ > 0.0f)) return;  // not started yet: start() begins the spawning
  // Ending a call that is still running keeps two timers from spawning side by side.
  stopRoutine("spawnFish");
  invokeRepeating("spawnFish", period_, period_, [this] { spawnFish(); });
}

// Rescales the templates themselves, not the fish already spawned. A copy's root scale is drawn
// separately in spawnCopy.
void FishSpawnScript::fishSize() {
  if (bc::GameObject* b = bass.get()) b->transform().setLocalScale(randomScale(bassSizeMin, bassSizeMax));
  if (bc::GameObject* p = perch.get()) p->transform().setLocalScale(randomScale(perchSizeMin, perchSizeMax));
}

void FishSpawnScript::spawnFish() {
  fishSize();
  spawnRotation = static_cast<float>(bc::Random::range(1, 360));
  // Sizes and rotation have been drawn by now, so they keep changing even when the limit is
  // reached.
  if (fishCount >= fishMax) return;
  bc::GameObject* original = nullptr;
  // The perch is rolled only when the bass is switched off or loses its roll. With both on and
  // both chances at 50, about half the calls give a bass, about a quarter a perch and the rest
  // nothing.
  if (spawnBass && static_cast<float>(bc::Random::range(0, 100)) <= bassSpawnChance) {
    original = bass.get();
  } else if (spawnPerch && static_cast<float>(bc::Random::range(0, 100)) <= perchSpawnChance) {
    original = perch.get();
  } else {
    return;
  }
  if (!original) {
    if (!reportedNoTemplate_) {
      bc::logLine("FishSpawnScript: " + gameObject().path() + " rolled a fish whose template is missing; none spawned");
      reportedNoTemplate_ = true;
    }
    return;
  }
  spawnCopy(*original);
}

void FishSpawnScript::spawnCopy(bc::GameObject& original) {
  bc::GameObject* point = spawner.get();
  if (!point && !reportedNoSpawner_) {
    bc::logLine("FishSpawnScript: " + gameObject().path() + " has no spawner; fish appear at its own position");
    reportedNoSpawner_ = true;
  }
  const glm::vec3 where = (point ? point : &gameObject())->transform().position();

  // beginBuild and endBuild have to stay paired, so nothing between them may return early.
  bc::Engine* engine = bc::Engine::current();
  // The copy's behaviours wake together once the whole copy exists.
  if (engine) engine->beginBuild();
  const std::string name = original.name() + "(Clone)";
  bc::Scene* scene = gameObject().scene();
  bc::GameObject* copy = scene ? bc::GameObject::create(name, *scene) : bc::GameObject::create(name);
  copy->setActive(original.activeSelf());
  copy->transform().setPosition(where);
  copy->transform().setRotation(bc::eulerToQuat(glm::vec3(0.0f, spawnRotation, 0.0f)));
  bool complete = copyComponents(original, *copy);
  complete = copyChildren(original, *copy) && complete;
  // Replaces the root's scale only; children keep the local scales copied from the template.
  copy->transform().setLocalScale(randomScale(kCopyScaleMin, kCopyScaleMax));
  if (engine) engine->endBuild();

  if (!complete && !reportedUncopied_) {
    bc::logLine("FishSpawnScript: copies of " + original.path() +
                " leave out components other than renderers, colliders, bodies and BasicAI");
    reportedUncopied_ = true;
  }
  // Counted only once a copy exists, so a lost roll or a missing template uses up none of fishMax.
  ++fishCount;
}

}  // namespace brine
