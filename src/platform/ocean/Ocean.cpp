#include "platform/ocean/Ocean.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/geometry/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSystem.h"

namespace bc {
namespace {

std::vector<Ocean*>& oceans() {
  static std::vector<Ocean*> list;
  return list;
}

// Steps of the fixed-point search that undoes a field's displacement (as the surface does).
constexpr int kDisplacedSteps = 5;

// The sample the drawn block is centred on, as fillMesh picks it.
glm::i64vec2 nearestSampleOf(glm::vec2 p, float cellsPerUnit) {
  float u = p.x * cellsPerUnit;
  float v = p.y * cellsPerUnit;
  if (!(std::fabs(u) < 1e15f)) u = 0.0f;
  if (!(std::fabs(v) < 1e15f)) v = 0.0f;
  return {static_cast<std::int64_t>(std::floor(u + 0.5f)), static_cast<std::int64_t>(std::floor(v + 0.5f))};
}

}  // namespace

Ocean::Ocean() { oceans().push_back(this); }

Ocean::~Ocean() { std::erase(oceans(), this); }

Ocean* Ocean::instance() {
  for (Ocean* o : oceans())
    if (!o->isMarkedForDestroy() && !o->gameObject().isMarkedForDestroy()) return o;
  return nullptr;
}

OceanSurface& Ocean::waves() {
  if (!surface_) surface_ = std::make_unique<OceanSurface>();
  return *surface_;
}

void Ocean::configure(const OceanSettings& settings) {
  if (surface_)
    surface_->configure(settings);
  else
    surface_ = std::make_unique<OceanSurface>(settings);
  Engine* engine = Engine::current();
  // Start making the loop now, at the time the scene will first ask for, while the scene loads.
  loop_ = WaveLoop::shared(surface_->settings(), engine ? engine->clock().time : 0.0);
  synthesised_ = false;
  refreshedFrame_ = -1;
  readiness_[0] = 0;
}

const OceanSettings& Ocean::settings() { return waves().settings(); }

void Ocean::setField(std::shared_ptr<const OceanField> field) {
  field_ = std::move(field);
  refreshedFrame_ = -1;
}

void Ocean::bringUpToDate() {
  Engine* engine = Engine::current();
  const std::int64_t frame = engine ? engine->clock().frameCount : 0;
  if (frame == refreshedFrame_) return;
  if (!isActiveAndEnabled()) {
    // A sea that is switched off stands still; its data is not this frame's.
    readiness_[0] = 0;
    return;
  }
  refreshedFrame_ = frame;
  origin_ = transform().position();
  if (field_) return;
  const double time = engine ? engine->clock().time : 0.0;
  if (!synthesised_ || time != refreshedTime_) {
    // The motion repeats anyway; folding in double keeps a long session's time precise.
    double t = std::fmod(time, OceanSurface::kRepeatSeconds);
    if (!std::isfinite(t)) t = 0.0;
    OceanSurface& sea = waves();
    if (!loop_) loop_ = WaveLoop::shared(sea.settings(), t);
    sea.sample(*loop_, t);
    refreshedTime_ = time;
    synthesised_ = true;
    ++surfaceVersion_;
  }
  readiness_[0] = 1;
}

const std::array<std::uint8_t, 1>& Ocean::readiness() {
  bringUpToDate();
  if (field_) readiness_[0] = isActiveAndEnabled() && field_->ready() ? 1 : 0;
  return readiness_;
}

float Ocean::choppinessScale() {
  if (field_) return field_->choppinessScale();
  return waves().choppinessScale();
}

glm::vec2 Ocean::wind() {
  if (field_) return field_->wind();
  return waves().wind();
}

float Ocean::heightCoarse(float x, float z) {
  bringUpToDate();
  const float lx = x - origin_.x, lz = z - origin_.z;
  if (field_) {
    lastCoarse_ = {lx, lz};
    return field_->height(lx, lz) + origin_.y;
  }
  return waves().heightCoarse(lx, lz) + origin_.y;
}

float Ocean::heightFine(float x, float z) {
  bringUpToDate();
  const float lx = x - origin_.x, lz = z - origin_.z;
  if (field_) {
    lastFine_ = {lx, lz};
    return field_->height(lx, lz) + origin_.y;
  }
  return waves().heightFine(lx, lz) + origin_.y;
}

float Ocean::displacementXCoarse(float x, float z) {
  bringUpToDate();
  const float lx = x - origin_.x, lz = z - origin_.z;
  return field_ ? field_->displacementX(lx, lz) : waves().displacementXCoarse(lx, lz);
}

float Ocean::displacementXFine(float x, float z) {
  bringUpToDate();
  const float lx = x - origin_.x, lz = z - origin_.z;
  return field_ ? field_->displacementX(lx, lz) : waves().displacementXFine(lx, lz);
}

float Ocean::displacementZCoarse(float x, float z) {
  bringUpToDate();
  const float lx = x - origin_.x, lz = z - origin_.z;
  return field_ ? field_->displacementZ(lx, lz) : waves().displacementZCoarse(lx, lz);
}

float Ocean::displacementZFine(float x, float z) {
  bringUpToDate();
  const float lx = x - origin_.x, lz = z - origin_.z;
  return field_ ? field_->displacementZ(lx, lz) : waves().displacementZFine(lx, lz);
}

float Ocean::displacementXAtLastCoarse() {
  bringUpToDate();
  if (field_) return field_->displacementX(lastCoarse_.x, lastCoarse_.y);
  return waves().displacementXAtLastCoarse();
}

float Ocean::displacementXAtLastFine() {
  bringUpToDate();
  if (field_) return field_->displacementX(lastFine_.x, lastFine_.y);
  return waves().displacementXAtLastFine();
}

float Ocean::displacedHeightFine(float x, float z) {
  bringUpToDate();
  const float lx = x - origin_.x, lz = z - origin_.z;
  if (!field_) return waves().displacedHeightFine(lx, lz) + origin_.y;
  float px = lx, pz = lz;
  for (int step = 0; step < kDisplacedSteps; ++step) {
    const float dx = field_->displacementX(px, pz);
    const float dz = field_->displacementZ(px, pz);
    px = lx - dx;
    pz = lz - dz;
  }
  lastFine_ = {px, pz};
  return field_->height(px, pz) + origin_.y;
}

const OceanSurface& Ocean::surface() {
  bringUpToDate();
  return waves();
}

void Ocean::start() { bringUpToDate(); }

void Ocean::update() { bringUpToDate(); }

void Ocean::lateUpdate() {
  bringUpToDate();
  fillDrawnMesh();
}

void Ocean::fillDrawnMesh() {
  if (field_ || !synthesised_) return;
  // A headless run draws nothing: what floats still has its waves, but the mesh, the largest
  // part of a frame's work here, is not needed.
  const RenderSystem* rs = RenderSystem::current();
  if (rs && !rs->readsFrame()) return;
  // A picture drawn below the window's resolution cannot show the full grid's far cells, which
  // are thinner than its pixels there: a coarser grid costs far fewer triangles.
  const float scale = rs && rs->renderer() ? rs->renderer()->renderScale() : 1.0f;
  const int coarseness = scale >= 0.95f ? 0 : scale >= 0.75f ? 1 : 2;
  MeshRenderer* renderer = gameObject().getComponent<MeshRenderer>();
  if (!renderer) return;
  if (!mesh_) mesh_ = std::make_shared<Mesh>();
  if (renderer->mesh != mesh_) {
    renderer->mesh = mesh_;
    filledVersion_ = 0;
  }
  // The block follows the camera so the sea never ends in view; it moves by whole samples, so
  // the waves do not swim under it.
  glm::vec2 centre(0.0f);
  if (const Camera* cam = Camera::main()) {
    const glm::vec3 p = cam->transform().position();
    centre = {p.x - origin_.x, p.z - origin_.z};
  }
  OceanSurface& sea = waves();
  const glm::i64vec2 sample = nearestSampleOf(centre, 1.0f / sea.cellSize());
  const int tiles = std::clamp(meshTiles, 1, sea.maxMeshTiles());
  if (filledVersion_ == surfaceVersion_ && filledTiles_ == tiles && filledCoarseness_ == coarseness &&
      nearestSampleOf(filledCentre_, 1.0f / sea.cellSize()) == sample)
    return;
  sea.fillMesh(*mesh_, centre, tiles, coarseness);
  filledVersion_ = surfaceVersion_;
  filledTiles_ = tiles;
  filledCoarseness_ = coarseness;
  filledCentre_ = centre;
}

}  // namespace bc
