#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/UiSystem.h"

namespace bc {
namespace {
RenderSystem* gRender = nullptr;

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
  for (MeshRenderer* r : MeshRenderer::all()) {
    if (r->isVisible() || !r->mesh || r->materials.empty() || !r->isActiveAndEnabled()) continue;
    glm::vec3 mn, mx;
    r->worldBounds(mn, mx);
    if (cam.seesBounds(mn, mx)) r->setVisible(true);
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
  for (Camera* c : cameras_) {
    if (read) gatherCamera(*c);
    else markVisible(*c);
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
