#pragma once
// A sea whose heights the test knows, and a small world around it: an engine with physics, an
// Ocean fed that sea, and bodies whose per-step push can be read back.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ocean/Ocean.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

namespace brine::seatest {

// A tilted plane: height level + slopeX * x, moved sideways by a constant displacement.
class KnownSea : public bc::OceanField {
 public:
  float level = 0.0f;
  float slopeX = 0.0f;
  float shiftX = 0.0f;
  float shiftZ = 0.0f;
  float choppiness = 0.0f;
  glm::vec2 windXZ{0.0f};
  bool current = true;

  float height(float x, float) const override { return level + slopeX * x; }
  float displacementX(float, float) const override { return shiftX; }
  float displacementZ(float, float) const override { return shiftZ; }
  bool ready() const override { return current; }
  float choppinessScale() const override { return choppiness; }
  glm::vec2 wind() const override { return windXZ; }
};

inline constexpr float kStep = 0.02f;

struct Pond {
  bc::Engine engine;
  bc::PhysicsSystem physics{engine};
  std::shared_ptr<KnownSea> sea = std::make_shared<KnownSea>();
  bc::Ocean* ocean = nullptr;

  Pond() {
    bc::Log::setEcho(false);
    bc::Log::clear();
    bc::Random::seed(7);
    ocean = bc::GameObject::create("Sea")->addComponent<bc::Ocean>();
    ocean->setField(sea);
  }

  // One frame of one physics step.
  void frame() { engine.tick(kStep); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // A weightless box of `size` at `position`, with no gravity unless asked.
  bc::GameObject* box(const glm::vec3& position, const glm::vec3& size, float mass = 1.0f, bool gravity = false) {
    bc::GameObject* o = bc::GameObject::create("Body");
    o->transform().setPosition(position);
    o->addComponent<bc::BoxCollider>()->size = size;
    auto* rb = o->addComponent<bc::RigidBody>();
    rb->setMass(mass);
    rb->setUseGravity(gravity);
    return o;
  }
};

// The force the last physics step applied to `body` (from its velocity change since it was last
// stopped), after which the body is stopped again so every step starts from rest.
inline glm::vec3 takeStepForce(bc::RigidBody& body) {
  const glm::vec3 force = body.velocity() * body.mass() / kStep;
  body.setVelocity(glm::vec3(0.0f));
  body.setAngularVelocity(glm::vec3(0.0f));
  return force;
}

}  // namespace brine::seatest
