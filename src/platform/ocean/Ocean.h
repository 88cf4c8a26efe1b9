#pragma once
// The scene's sea as floating things and the renderer see it: one Ocean component per scene
// owns an OceanSurface, brings it to the current game time once per frame (on the first
// question asked in that frame, so physics steps, updates and the drawn mesh all use the same
// waves), and keeps the MeshRenderer on its object filled with the same displaced grid. The
// waves come from a WaveLoop made when the sea is configured, so a frame blends two snapshots
// instead of running a transform.
//
// Frame of reference: the sea level is the object's world height, and the waves are laid out
// from the object's world (x, z). Every query takes a world (x, z) and answers world heights;
// displacements are horizontal offsets in world units. The object is expected to be neither
// rotated nor scaled (the drawn mesh would turn with it, the queries would not).
//
// Readiness: element 0 of readiness() is 1 while the surface data is current for this frame,
// 0 before the first synthesis and while the component is disabled or inactive (its waves then
// stand still and are stale).
//
// A known field can replace the synthesised waves (setField), for tests and for still water;
// then there is no grid: coarse and fine queries answer the same, and no mesh is filled. Nor is
// one filled in a headless run (the null renderer draws nothing).
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ocean/OceanSettings.h"
#include "platform/ocean/OceanSurface.h"
#include "platform/ocean/WaveLoop.h"

namespace bc {

class Mesh;
class MeshRenderer;

// A sea surface given in code. Positions and heights are relative to the ocean's object.
class OceanField {
 public:
  virtual ~OceanField() = default;
  virtual float height(float x, float z) const = 0;
  virtual float displacementX(float /*x*/, float /*z*/) const { return 0.0f; }
  virtual float displacementZ(float /*x*/, float /*z*/) const { return 0.0f; }
  // Whether the field's data may be used in this frame.
  virtual bool ready() const { return true; }
  virtual float choppinessScale() const { return 0.0f; }
  virtual glm::vec2 wind() const { return glm::vec2(0.0f); }
};

class Ocean : public Behaviour {
 public:
  Ocean();
  ~Ocean() override;

  // The scene's sea: the earliest-created live Ocean, or null when there is none.
  static Ocean* instance();

  // Blocks of tiles drawn per side around the main camera (or the object when there is none).
  int meshTiles = 2;

  // Rebuilds the waves for these settings (allocates; set-up time only).
  void configure(const OceanSettings& settings);
  const OceanSettings& settings();
  // Replaces the synthesised waves by `field`; null goes back to them.
  void setField(std::shared_ptr<const OceanField> field);
  bool hasField() const { return field_ != nullptr; }

  // Whether the component is active and enabled.
  bool isEnabled() const { return isActiveAndEnabled(); }
  const std::array<std::uint8_t, 1>& readiness();
  float choppinessScale();
  // The wind's (x, z) components.
  glm::vec2 wind();
  float seaLevel() const { return origin_.y; }

  float heightCoarse(float x, float z);
  float heightFine(float x, float z);
  float displacementXCoarse(float x, float z);
  float displacementXFine(float x, float z);
  float displacementZCoarse(float x, float z);
  float displacementZFine(float x, float z);
  // Displacement where the most recent coarse (fine) height query sampled.
  float displacementXAtLastCoarse();
  float displacementXAtLastFine();
  // Height of the surface point drawn above (x, z), the horizontal displacement undone.
  float displacedHeightFine(float x, float z);

  // The waves themselves (brought to this frame's time first).
  const OceanSurface& surface();
  // The mesh this component keeps filled (null until its first fill).
  const std::shared_ptr<Mesh>& drawnMesh() const { return mesh_; }

  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  OceanSurface& waves();
  // Synthesises the waves for this frame's game time if that has not happened yet.
  void bringUpToDate();
  void fillDrawnMesh();

  std::unique_ptr<OceanSurface> surface_;
  // One period of these waves, made ahead on a worker thread; each frame blends from it.
  std::shared_ptr<const WaveLoop> loop_;
  std::shared_ptr<const OceanField> field_;
  std::shared_ptr<Mesh> mesh_;
  std::array<std::uint8_t, 1> readiness_{{0}};
  std::int64_t refreshedFrame_ = -1;
  double refreshedTime_ = -1.0;
  bool synthesised_ = false;
  std::uint64_t filledVersion_ = 0;
  std::uint64_t surfaceVersion_ = 0;
  glm::vec2 filledCentre_{0.0f};
  int filledTiles_ = 0;
  int filledCoarseness_ = 0;
  glm::vec3 origin_{0.0f};
  // Where the latest height queries sampled, for the fields that have no grid.
  glm::vec2 lastCoarse_{0.0f};
  glm::vec2 lastFine_{0.0f};
};

}  // namespace bc
