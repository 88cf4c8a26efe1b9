#pragma once
// Floats a rigid body on the sea: a grid of points fixed in the body's frame is pushed up or
// down each update by a spring and damper on the point's height above the surface. Extras: a
// sideways push from the surface's horizontal displacement, a wind push, a slide down wave
// slopes and a sinking mode; three switches let an unseen body skip parts of the work.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Behaviour.h"

namespace bc {
class MeshRenderer;
class Ocean;
class RigidBody;
}  // namespace bc

namespace brine {

class Buoyancy : public bc::Behaviour {
 public:
  bc::Ref<bc::Ocean> ocean;
  int renderQueue = 0;
  bool useFixedUpdate = false;
  bool moreAccurate = false;
  float magnitude = 2.0f;
  float ypos = 0.0f;
  std::vector<glm::vec3> blobs;
  std::vector<std::vector<float>> prevBoya;
  std::vector<float> sinkForces;
  float CenterOfMassOffset = -1.0f;
  float dampCoeff = 0.1f;
  int SlicesX = 2;
  int SlicesZ = 2;
  int interpolation = 3;
  int intplt = 0;
  bool ChoppynessAffectsPosition = false;
  float ChoppynessFactor = 0.2f;
  bool WindAffectsPosition = false;
  float WindFactor = 0.1f;
  bool xAngleAddsSliding = false;
  float slideFactor = 0.1f;
  bool cvisible = false;
  bool wvisible = false;
  bool svisible = false;
  bc::Ref<bc::MeshRenderer> _renderer;
  bool sink = false;
  float sinkForce = 3.0f;
  float iF = 0.0f;
  bool interpolate = false;
  bc::Ref<bc::RigidBody> rrigidbody;
  int tick = 0;
  int tack = 0;
  glm::vec3 wpos{0.0f};
  glm::vec3 cpos{0.0f};
  bool useGravity = false;
  float accel = 0.0f;
  int prevAngleX = 0;
  int currAngleX = 0;
  float bbboyancy = 0.0f;
  float prevBuoyancy = 0.0f;
  bool visible = false;
  bool lastvisible = false;
  int lastFrame = -15;

  void Sink(bool isActive) { sink = isActive; }

  void start() override;
  void update() override;
  void fixedUpdate() override;

  // One update's work; the engine runs it from update or fixedUpdate as useFixedUpdate says.
  void floatStep();

 private:
  // A body with no renderer to ask counts as always seen.
  bool seen() const;
  void sidewaysPushes(bc::Ocean& sea, bc::RigidBody& body, float choppiness);
  void slide(bc::RigidBody& body);
};

}  // namespace brine
