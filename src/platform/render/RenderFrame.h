#pragma once
// What one frame draws, gathered from the scenes by the engine and handed to a Renderer. The
// engine keeps one RenderFrame and refills it each frame, so steady frames allocate nothing.
//
// Matrices are those of the game's left-handed, y-up world (+z forward): the camera's view is a
// left-handed look-at and its projection a left-handed perspective with clip-space z in [-1, 1].
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/geometry/Mesh.h"
#include "platform/render/Texture.h"

namespace bc {

struct DrawItem {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  float viewDepth = 0.0f;  // distance along the camera's forward axis, for sorting blended items
};

struct CameraPass {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec4 viewport{0, 0, 1, 1};  // normalized x, y (from the bottom left), width, height
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  bool clearColorBuffer = true;  // false: draws over the passes before it (depth is still cleared)
  bool drawSky = true;           // draw the frame's sky material when there is one
  bool vignette = false;         // darken the corners after this pass
  // The part of the viewport this pass can change (normalized like viewport, within it); a pass
  // drawn over the ones before it is kept to the box of what it alone shows.
  glm::vec4 drawArea{0, 0, 1, 1};
  std::vector<DrawItem> items;   // in any order; the renderer orders by queue, then batches
};

struct DirectionalLight {
  bool enabled = true;
  glm::vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels, world space
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  glm::vec4 ambient{0.35f, 0.40f, 0.48f, 1.0f};
};

// UI geometry in window pixels, origin at the top left. One batch per texture and clip run.
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct UiBatch {
  const Texture* texture = nullptr;  // null: plain white (colour only)
  bool isText = false;               // texture is a single-channel glyph atlas stored in alpha
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  glm::ivec4 clip{0, 0, 0, 0};  // x, y, width, height in window pixels; width 0 = no clipping
};

struct RenderFrame {
  int width = 1280;  // drawable size in pixels
  int height = 720;
  float time = 0.0f;  // game time in seconds, for animated shaders
  const Material* sky = nullptr;
  DirectionalLight light;
  std::vector<CameraPass> cameras;  // in drawing order (lowest depth first)
  std::vector<UiVertex> uiVertices;
  std::vector<std::uint32_t> uiIndices;
  std::vector<UiBatch> uiBatches;
  // The atlas place every plain-colour UI vertex samples (its white block): triangles there are
  // plain colour and need no distance-field shading.
  glm::vec2 uiColourUv{-1.0f};

  // Empties everything but keeps capacity.
  void clear() {
    for (auto& c : cameras) c.items.clear();
    cameraCount = 0;
    uiVertices.clear();
    uiIndices.clear();
    uiBatches.clear();
    sky = nullptr;
  }
  // Reuses a pass from an earlier frame when there is one, so passes keep their item capacity.
  CameraPass& addCamera() {
    if (cameraCount == cameras.size()) cameras.emplace_back();
    CameraPass& pass = cameras[cameraCount++];
    std::vector<DrawItem> items = std::move(pass.items);
    items.clear();
    pass = CameraPass{};
    pass.items = std::move(items);
    return pass;
  }
  std::size_t cameraCount = 0;  // passes in use this frame (cameras may hold spare ones)
};

struct RenderStats {
  int drawCalls = 0;
  int uiDrawCalls = 0;
  int triangles = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(const RenderFrame& frame) = 0;
  // The last drawn frame as tightly packed RGB rows, top row first.
  virtual bool readPixels(int& width, int& height, std::vector<std::uint8_t>& rgb) = 0;
  virtual RenderStats stats() const = 0;
  // Whether anything reads the draw lists and the painted UI of a frame; when not, the render
  // system only works out what each camera sees (game code asks MeshRenderer::isVisible()).
  virtual bool readsFrame() const { return true; }
  // The work time of the frame just shown (wall seconds, any pacing wait left out), for a
  // renderer that holds a frame budget by drawing the 3D picture at a lower resolution.
  virtual void frameShown(double /*seconds*/) {}
  // Whether it may (false pins the 3D picture to the window's full resolution).
  virtual void allowLowerResolution(bool /*allow*/) {}
  // Whether the swap waits for the display's refresh (vsync), which a frame's time then includes.
  virtual void swapWaitsForDisplay(bool /*waits*/) {}
  // The share of the window's resolution the 3D picture is drawn at (1 at full resolution), so
  // that what is drawn can be made as fine as the picture shows.
  virtual float renderScale() const { return 1.0f; }
};

}  // namespace bc
