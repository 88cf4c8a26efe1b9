#pragma once
// A solid hanging wire between two objects: the catenary is sampled at an even spacing along the
// straight line between the ends, and one primitive shape (cube, sphere, capsule, cylinder) is
// stretched over every segment. The resulting mesh, "Taurlin", is rebuilt every frame, drawn by
// the object's MeshRenderer and used as the shape of its MeshCollider (which is made again only
// when the wire changed: that costs far more than the mesh).
//
// The wire keeps only what the graphics device needs: once a frame has been drawn, the mesh's
// vertex and index arrays are released (its version and bounds stay, so the renderer keeps the
// buffers it uploaded). A wire whose behaviour is switched off gets its arrays back, so it
// stays drawn where it was left.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/geometry/Mesh.h"
#include "platform/render/Primitives.h"

namespace brine {

class Catenary : public bc::Behaviour {
 public:
  // Point count ceiling: ends pulled far apart by a scene fault must not build a mesh of
  // millions of shapes.
  static constexpr int kMaxWirePoints = 2049;

  float wireRadius = 0.02f;
  float wireCatenary = 10.0f;   // catenary parameter a; larger sags less
  float wireResolution = 0.1f;  // designed spacing of the points; the span is shared out evenly
  bc::Ref<bc::GameObject> p1;
  bc::Ref<bc::GameObject> p2;
  bc::PrimitiveType primitive = bc::PrimitiveType::Cube;

  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;

  // Samples the wire between p1 and p2 and builds its mesh.
  void Regenerate();
  void GenerateWithPrimitive(const std::vector<glm::vec3>& points);
  // Hands the points to the object's LineRenderer instead of building shapes.
  void GenerateWithLine(const std::vector<glm::vec3>& points);

  static float CosH(float t);
  static float calculateCatenary(float a, float x);
  static float GetHeightByPrimitive(bc::PrimitiveType kind);

  // The wire points of the last regeneration.
  const std::vector<glm::vec3>& wirePoints() const { return points_; }
  // The "Taurlin" mesh; null before the first build.
  const std::shared_ptr<bc::Mesh>& wireMesh() const { return mesh_; }
  // Whether the mesh's arrays were released after drawing.
  bool readableCopyReleased() const { return released_; }

 private:
  bc::Routine ReleaseAfterDraw();
  // Writes the shapes for `points` into the mesh, in the object's frame as it is now.
  void fillWire(const std::vector<glm::vec3>& points);
  void releaseReadableCopy();
  void reportOnce(bool& flag, const char* what);

  // Whether the mesh just built differs from the one the collider was last given.
  bool colliderShapeChanged();

  std::vector<glm::vec3> points_;
  std::vector<glm::vec3> buildPoints_;  // what the mesh was last built from
  // What the collider's shape was last made from; a wire whose ends stay put gives the same
  // shape every frame.
  std::vector<glm::vec3> colliderPoints_;
  glm::mat4 colliderFrame_{0.0f};
  float colliderRadius_ = -1.0f;
  bc::PrimitiveType colliderPrimitive_ = bc::PrimitiveType::Cube;
  const bc::Mesh* colliderMesh_ = nullptr;
  std::shared_ptr<bc::Mesh> mesh_;
  bool releasePending_ = false;
  bool released_ = false;
  bool reportedNoEnds_ = false;
  bool reportedBadEnds_ = false;
  bool reportedBadSpacing_ = false;
  bool reportedBadCatenary_ = false;
  bool reportedTooLong_ = false;
  bool reportedNoRenderer_ = false;
  bool reportedNoCollider_ = false;
  bool reportedNoLine_ = false;
  bool reportedFewPoints_ = false;
};

}  // namespace brine
