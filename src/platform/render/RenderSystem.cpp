#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/ResolutionGovernor.h"
#include "platform/ui/UiSystem.h"

namespace bc {
namespace {
RenderSystem* gRender = nullptr;

// The least share of the window the 3D is drawn at: a line's width in its pixels is widest
// in the window's then.
constexpr float kLeastRenderScale = ResolutionGovernor::kMinScale;

bool isEmpty(const glm::vec4& box) { return !(box.z > box.x) && !(box.w > box.y); }

// Grows a viewport box (0..1 from the bottom left, as x0 y0 x1 y1) from the parts of polygons
// between two distances in front of the camera and inside its view: each polygon is clipped to
// that slab of the view frustum, so a surface passing beside the camera or far below the view
// adds nothing, however large its box. Corners come as clip-space positions with their distance
// (both linear in the view-space point, so clipping can cut them alike).
class ViewportBox {
 public:
  ViewportBox(float from, float to) : from_(from), to_(to) {}

  void addPolygon(const ClipPoint* corners, int count) {
    // Wholly outside one plane (most of a long line, for a short range): nothing to clip.
    for (int plane = 0; plane < kPlanes; ++plane) {
      bool out = true;
      for (int i = 0; i < count && out; ++i) out = inside(plane, corners[i]) < 0.0f;
      if (out) return;
    }
    std::array<ClipPoint, kMaxCorners> a{}, b{};
    int n = std::min(count, kMaxCorners - kPlanes);
    std::copy(corners, corners + n, a.begin());
    for (int plane = 0; plane < kPlanes && n > 0; ++plane) {
      int kept = 0;
      for (int i = 0; i < n; ++i) {
        const ClipPoint& p = a[static_cast<std::size_t>(i)];
        const ClipPoint& q = a[static_cast<std::size_t>((i + 1) % n)];
        const float dp = inside(plane, p), dq = inside(plane, q);
        if (dp >= 0.0f) b[static_cast<std::size_t>(kept++)] = p;
        if ((dp >= 0.0f) != (dq >= 0.0f)) {
          const float t = dp / (dp - dq);
          b[static_cast<std::size_t>(kept++)] = {p.clip + (q.clip - p.clip) * t, p.distance + (q.distance - p.distance) * t};
        }
      }
      n = kept;
      std::swap(a, b);
    }
    for (int i = 0; i < n; ++i) addPoint(a[static_cast<std::size_t>(i)]);
  }
  // A point known to lie in the slab (one of its own corners).
  void addPoint(const ClipPoint& c) {
    const glm::vec2 v = glm::vec2(c.clip) / std::max(c.clip.w, 1e-6f) * 0.5f + 0.5f;
    lo_ = glm::min(lo_, v);
    hi_ = glm::max(hi_, v);
  }
  // Clamped to the viewport; empty (all zero) when nothing landed in it.
  glm::vec4 box() const {
    if (hi_.x < 0.0f || hi_.y < 0.0f || lo_.x > 1.0f || lo_.y > 1.0f || hi_.x < lo_.x) return glm::vec4(0.0f);
    return {glm::clamp(lo_, 0.0f, 1.0f), glm::clamp(hi_, 0.0f, 1.0f)};
  }

 private:
  static constexpr int kPlanes = 6;
  // A polygon of up to 6 corners gains at most one a plane.
  static constexpr int kMaxCorners = 12;

  // How far inside a plane of the slab a point is (negative: outside): the two distances, then
  // the four sides of the view (-w <= x, y <= w in clip space).
  float inside(int plane, const ClipPoint& p) const {
    switch (plane) {
      case 0: return p.distance - from_;
      case 1: return to_ - p.distance;
      case 2: return p.clip.w + p.clip.x;
      case 3: return p.clip.w - p.clip.x;
      case 4: return p.clip.w + p.clip.y;
      default: return p.clip.w - p.clip.y;
    }
  }

  float from_, to_;
  glm::vec2 lo_{1e30f}, hi_{-1e30f};
};

ClipPoint toClip(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& world) {
  const glm::vec4 v = view * glm::vec4(world, 1.0f);
  return {projection * v, v.z};
}

// The part of a camera's view between two distances: its eight corners in the world and as
// the camera sees them.
struct ViewSlab {
  float from, to;
  std::array<glm::vec3, 8> world;
  std::array<ClipPoint, 8> seen;
};

// `toView` and `toWorld`: the inverses of the projection and of the view.
ViewSlab viewSlab(const glm::mat4& projection, const glm::mat4& toView, const glm::mat4& toWorld, float from, float to) {
  ViewSlab slab{from, to, {}, {}};
  for (int i = 0; i < 8; ++i) {
    const float distance = (i & 4) ? to : from;
    // The depth the projection gives that distance, then the view's corner at that depth.
    const glm::vec4 onAxis = projection * glm::vec4(0.0f, 0.0f, distance, 1.0f);
    const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, onAxis.z / onAxis.w, 1.0f);
    glm::vec4 v = toView * ndc;
    v /= v.w;
    slab.world[static_cast<std::size_t>(i)] = glm::vec3(toWorld * v);
    slab.seen[static_cast<std::size_t>(i)] = {projection * v, distance};
  }
  return slab;
}

// Where the part of a world box within a slab of the view lands in the viewport: the box's six
// faces clipped to the slab, and the slab's own corners that lie in the box (a box holding the
// camera may have no face near it, yet a surface before the lens).
glm::vec4 viewportBox(const glm::mat4& view, const glm::mat4& projection, const Bounds& b, const ViewSlab& slab) {
  ClipPoint corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] = toClip(view, projection, {(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z});
  // Corner i has x from bit 0, y from bit 1, z from bit 2; each face is a ring of four.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  ViewportBox box(slab.from, slab.to);
  for (const auto& face : kFaces) {
    const ClipPoint ring[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
    box.addPolygon(ring, 4);
  }
  for (std::size_t i = 0; i < 8; ++i) {
    const glm::vec3& p = slab.world[i];
    if (glm::all(glm::greaterThanEqual(p, b.min)) && glm::all(glm::lessThanEqual(p, b.max))) box.addPoint(slab.seen[i]);
  }
  return box.box();
}

// The same for a line (a ribbon's triangles, or a strip's or a list's segments), from its own
// corners already in clip space: the fishing line running from the rod out to the float has a
// world box that reaches the camera, whose screen box is the whole screen though the line
// covers a sliver of it. A line's positions are final (its shader moves no vertex), so what is
// clipped is what is drawn. `halfWidth` (viewport units) widens the box for drawn lines.
glm::vec4 lineViewportBox(const std::vector<ClipPoint>& corners, const SubMesh& sub, float from, float to, glm::vec2 halfWidth) {
  ViewportBox box(from, to);
  const std::size_t n = corners.size();
  const std::vector<std::uint32_t>& index = sub.indices;
  if (sub.topology == Topology::Triangles) {
    for (std::size_t t = 0; t + 2 < index.size(); t += 3) {
      if (index[t] >= n || index[t + 1] >= n || index[t + 2] >= n) continue;
      const ClipPoint triangle[3] = {corners[index[t]], corners[index[t + 1]], corners[index[t + 2]]};
      box.addPolygon(triangle, 3);
    }
    return box.box();
  }
  const std::size_t step = sub.topology == Topology::Lines ? 2 : 1;
  for (std::size_t t = 0; t + 1 < index.size(); t += step) {
    if (index[t] >= n || index[t + 1] >= n) continue;
    const ClipPoint segment[2] = {corners[index[t]], corners[index[t + 1]]};
    box.addPolygon(segment, 2);
  }
  glm::vec4 b = box.box();
  if (isEmpty(b)) return b;
  return {glm::clamp(glm::vec2(b) - halfWidth, 0.0f, 1.0f), glm::clamp(glm::vec2(b.z, b.w) + halfWidth, 0.0f, 1.0f)};
}


bool blends(const Material& m) { return m.shader == Shaders::Transparent || m.renderQueue >= RenderQueue::Transparent; }

}  // namespace

RenderSystem::RenderSystem(Engine& engine, Renderer* renderer, UiSystem* ui)
    : engine_(engine), renderer_(renderer), ui_(ui) {
  engine_.addSystem(this);
  gRender = this;
}

RenderSystem::~RenderSystem() {
  engine_.removeSystem(this);
  if (gRender == this) gRender = nullptr;
}

RenderSystem* RenderSystem::current() { return gRender; }

void RenderSystem::markVisible(const Camera& cam) {
  // Camera::seesBounds's test with the camera's frustum made once, not once a renderer.
  const Frustum frustum(cam.projectionMatrix() * cam.viewMatrix());
  for (MeshRenderer* r : MeshRenderer::all()) {
    if (r->isVisible() || !r->mesh || r->materials.empty() || !r->isActiveAndEnabled()) continue;
    glm::vec3 mn, mx;
    r->worldBounds(mn, mx);
    if (frustum.overlaps(mn, mx)) r->setVisible(true);
  }
}

void RenderSystem::gatherCamera(Camera& cam) {
  CameraPass& pass = frame_.addCamera();
  pass.view = cam.drawnViewMatrix();
  pass.projection = cam.projectionMatrix();
  pass.position = cam.transform().position();
  pass.viewport = cam.rect;
  pass.clearColor = cam.backgroundColor;
  pass.clearColorBuffer = cam.clearFlags != CameraClear::DepthOnly;
  pass.drawSky = cam.clearFlags == CameraClear::Skybox;
  pass.vignette = cam.vignette;
  glm::vec3 fwd = cam.transform().forward();
  for (MeshRenderer* r : MeshRenderer::all()) {
    if (!r->mesh || r->materials.empty() || !r->isActiveAndEnabled()) continue;
    glm::vec3 mn, mx;
    r->worldBounds(mn, mx);
    if (!cam.seesBounds(mn, mx)) continue;
    r->setVisible(true);
    glm::mat4 model = r->transform().localToWorldMatrix();
    float depth = glm::dot(glm::vec3(model[3]) - pass.position, fwd);
    int subs = std::max<int>(1, static_cast<int>(r->mesh->subMeshes.size()));
    for (int s = 0; s < subs; ++s) {
      std::size_t mi = std::min<std::size_t>(static_cast<std::size_t>(s), r->materials.size() - 1);
      if (!r->materials[mi]) continue;
      pass.items.push_back({r->mesh.get(), s, r->materials[mi].get(), model, depth});
    }
  }
  for (LineRenderer* l : LineRenderer::all()) {
    if (!l->isActiveAndEnabled() || l->positions.size() < 2 || !l->material) continue;
    l->buildRibbon(pass.position);
    const Bounds& b = l->ribbon().bounds();
    if (!cam.seesBounds(b.min, b.max)) continue;
    float depth = glm::dot(b.center() - pass.position, fwd);
    pass.items.push_back({&l->ribbon(), 0, l->material.get(), glm::mat4(1.0f), depth});
  }
}

// A pass drawn over the pass before it from the same place (the near camera, kept for the rod)
// shows the same surfaces as that pass wherever they lie within both ranges: it can change the
// picture only around items nearer than the pass below could show, beyond its far plane, or
// blended (drawn twice). So it is kept to the screen box of those items (it clears and shades
// only there) and draws nothing else; a pass with none of them draws nothing at all.
void RenderSystem::limitOverlayPass(const Camera& cam, const Camera& below, CameraPass& pass) {
  const CameraPass& under = frame_.cameras[frame_.cameraCount - 2];
  if (under.view != pass.view || under.viewport != pass.viewport || under.projection[0][0] != pass.projection[0][0] ||
      under.projection[1][1] != pass.projection[1][1])
    return;
  glm::vec2 lo(1.0f), hi(0.0f);
  itemAreas_.clear();
  const glm::vec2 passPixels = glm::max(glm::vec2(frame_.width, frame_.height) * glm::vec2(pass.viewport.z, pass.viewport.w), glm::vec2(1.0f));
  const glm::mat4 toView = glm::inverse(pass.projection), toWorld = glm::inverse(pass.view);
  const ViewSlab whole = viewSlab(pass.projection, toView, toWorld, cam.nearClip, cam.farClip);
  const ViewSlab nearer = viewSlab(pass.projection, toView, toWorld, cam.nearClip, below.nearClip);
  const ViewSlab farther = viewSlab(pass.projection, toView, toWorld, below.farClip, cam.farClip);
  for (const DrawItem& item : pass.items) {
    const Bounds& local = item.mesh->bounds();
    const glm::vec3 centre = glm::vec3(item.model * glm::vec4(local.center(), 1.0f));
    const glm::vec3 e = (local.max - local.min) * 0.5f;
    const glm::mat3 m(item.model);
    const glm::vec3 half = glm::abs(m[0]) * e.x + glm::abs(m[1]) * e.y + glm::abs(m[2]) * e.z;
    const Bounds world{centre - half, centre + half};
    const auto subIndex = static_cast<std::size_t>(std::max(item.subMesh, 0));
    const SubMesh* line = item.material->shader == Shaders::Line && subIndex < item.mesh->subMeshes.size()
                              ? &item.mesh->subMeshes[subIndex]
                              : nullptr;
    glm::vec2 halfWidth(0.0f);
    if (line) {
      lineCorners_.clear();
      const glm::mat4 modelView = pass.view * item.model;
      for (const glm::vec3& p : item.mesh->positions) lineCorners_.push_back(toClip(modelView, pass.projection, p));
      // Half the drawn width and a pixel, at the least resolution the 3D is drawn at; the
      // renderer draws a line at least a pixel wide, whatever its material says.
      if (line->topology != Topology::Triangles) {
        const float width = item.material->getFloat("_LineWidth", 2.0f);
        const float drawn = std::isfinite(width) ? std::max(width, 1.0f) : 2.0f;
        halfWidth = (0.5f * drawn + 1.0f) / (kLeastRenderScale * passPixels);
      }
    }
    const auto boxIn = [&](const ViewSlab& slab) {
      return line ? lineViewportBox(lineCorners_, *line, slab.from, slab.to, halfWidth)
                  : viewportBox(pass.view, pass.projection, world, slab);
    };
    const glm::vec4 box = boxIn(whole);
    itemAreas_.push_back(box);
    if (isEmpty(box)) continue;
    const bool isNearer = cam.nearClip < below.nearClip && !isEmpty(boxIn(nearer));
    const bool isFarther = cam.farClip > below.farClip && !isEmpty(boxIn(farther));
    if (isNearer || isFarther || blends(*item.material)) {
      lo = glm::min(lo, glm::vec2(box.x, box.y));
      hi = glm::max(hi, glm::vec2(box.z, box.w));
    }
  }
  if (hi.x <= lo.x || hi.y <= lo.y) {
    pass.items.clear();
    pass.drawArea = glm::vec4(0.0f);
    return;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pass.items.size(); ++i) {
    const glm::vec4& box = itemAreas_[i];
    if (box.z < lo.x || box.x > hi.x || box.w < lo.y || box.y > hi.y) continue;
    pass.items[kept++] = pass.items[i];
  }
  pass.items.resize(kept);
  pass.drawArea = {lo, hi - lo};
}

void RenderSystem::render() {
  frame_.clear();
  const Screen& screen = engine_.screen();
  frame_.width = screen.width;
  frame_.height = screen.height;
  frame_.time = static_cast<float>(engine_.clock().time);
  frame_.sky = RenderSettings::skybox();
  if (Light* l = Light::main()) {
    frame_.light.enabled = true;
    frame_.light.direction = l->transform().forward();
    frame_.light.color = l->color;
    frame_.light.intensity = l->intensity;
  } else {
    frame_.light.enabled = false;
  }
  frame_.light.ambient = RenderSettings::ambient();

  for (MeshRenderer* r : MeshRenderer::all()) r->setVisible(false);
  cameras_.clear();
  for (Camera* c : Camera::all())
    if (c->isActiveAndEnabled()) cameras_.push_back(c);
  // Insertion sort: stable, and unlike std::stable_sort it allocates nothing.
  for (std::size_t i = 1; i < cameras_.size(); ++i)
    for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
  const bool read = readsFrame();
  for (std::size_t i = 0; i < cameras_.size(); ++i) {
    Camera& c = *cameras_[i];
    if (!read) {
      markVisible(c);
      continue;
    }
    gatherCamera(c);
    CameraPass& pass = frame_.cameras[frame_.cameraCount - 1];
    if (i > 0 && !pass.clearColorBuffer && !pass.vignette) limitOverlayPass(c, *cameras_[i - 1], pass);
  }
  if (ui_) {
    // Widgets shown or moved since input (a panel opened by a routine) are laid out before they
    // are drawn, so nothing shows for a frame at a stale place.
    ui_->layout();
    if (paintUi_ && read) paintUi_(*ui_, frame_, screen);
  }
}

bool RenderSystem::readsFrame() const { return renderer_ && renderer_->readsFrame(); }

void RenderSystem::present() {
  if (paintGui_ && readsFrame()) paintGui_(frame_, engine_.screen());
  if (!renderer_) return;
  renderer_->render(frame_);
  if (!screenshotPaths_.empty()) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    if (renderer_->readPixels(w, h, rgb)) {
      for (const auto& p : screenshotPaths_)
        if (writePng(p, w, h, rgb)) logLine("Screenshot written: " + p);
    }
    screenshotPaths_.clear();
  }
  if (onPresented) onPresented();
}

bool RenderSystem::requestScreenshot(const std::string& path) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> probe;
  if (!renderer_ || !renderer_->readPixels(w, h, probe)) {
    logLine("Screenshot " + path + " not written: nothing is drawn in a headless run");
    return false;
  }
  screenshotPaths_.push_back(path);
  return true;
}

bool RenderSystem::readLastFrame(int& width, int& height, std::vector<std::uint8_t>& rgb) {
  return renderer_ && renderer_->readPixels(width, height, rgb);
}

}  // namespace bc
