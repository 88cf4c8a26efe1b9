// Cost of a whole frame through the GLES 3 renderer at 1280x720: 500 lit meshes with 20
// materials under a sky, and a UI of 200 widgets with 2,000 glyphs. Needs a display (run under
// xvfb-run for the software rasteriser); reports draws per frame beside the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Primitives.h"
#include "platform/render/UiPainter.h"
#include "platform/render/gles3/Gles3Renderer.h"
#include "platform/render/gles3/SdlGlWindow.h"

namespace {

using namespace bc;

constexpr int kMeshes = 500;
constexpr int kMaterials = 20;
constexpr int kWidgets = 200;
constexpr int kGlyphs = 2000;

struct Scene {
  std::unique_ptr<SdlGlWindow> window;
  std::unique_ptr<Gles3Renderer> renderer;
  std::vector<std::unique_ptr<Material>> materials;
  Material sky{Shaders::Sky};
  RenderFrame frame;
  UiPainter painter;
  std::vector<std::string> labels;

  bool open(benchmark::State& state, int msaaSamples) {
    std::string error;
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.msaaSamples = msaaSamples;
    window = SdlGlWindow::open(options, error);
    if (window) renderer = Gles3Renderer::create(error);
    if (!renderer) {
      state.SkipWithError(("no GL renderer (run under xvfb-run): " + error).c_str());
      return false;
    }
    for (int i = 0; i < kMaterials; ++i) {
      auto m = std::make_unique<Material>(Shaders::Standard);
      float t = static_cast<float>(i) / kMaterials;
      m->setColor("_Color", {0.3f + 0.7f * t, 0.8f - 0.5f * t, 0.4f + 0.3f * (1.0f - t), 1.0f});
      materials.push_back(std::move(m));
    }
    // Labels of ten characters: 2,000 glyphs over the screen.
    for (int i = 0; i < kGlyphs / 10; ++i) labels.push_back("Level " + std::to_string(1000 + i));
    return true;
  }

  // Mixed primitives (spheres, capsules, cylinders, cubes: 116k triangles) or cubes only.
  void gatherWorld(bool cubesOnly) {
    frame.clear();
    glm::ivec2 size = window->drawableSize();
    frame.width = size.x;
    frame.height = size.y;
    frame.time = 1.0f;
    frame.sky = &sky;
    CameraPass& pass = frame.addCamera();
    glm::vec3 eye(0, 12, -30);
    pass.view = glm::lookAtLH(eye, glm::vec3(0, 0, 10), glm::vec3(0, 1, 0));
    pass.projection = glm::perspectiveLH_NO(glm::radians(60.0f),
                                            static_cast<float>(size.x) / static_cast<float>(size.y), 0.3f, 1000.0f);
    pass.position = eye;
    const PrimitiveType shapes[4] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                     PrimitiveType::Cylinder};
    for (int i = 0; i < kMeshes; ++i) {
      int gx = i % 25, gz = i / 25;
      glm::vec3 at(static_cast<float>(gx - 12) * 2.0f, 0.0f, static_cast<float>(gz) * 2.0f);
      glm::mat4 model =
          glm::rotate(glm::translate(glm::mat4(1.0f), at), static_cast<float>(i) * 0.37f, glm::vec3(0, 1, 0));
      const Mesh* mesh = Primitives::get(cubesOnly ? PrimitiveType::Cube : shapes[i % 4]).get();
      pass.items.push_back({mesh, 0, materials[static_cast<std::size_t>(i % kMaterials)].get(), model, at.z - eye.z});
    }
  }

  void paintUi() {
    painter.begin(frame);
    // 200 widgets: panels, buttons with borders and fills, as a busy screen has.
    for (int i = 0; i < kWidgets; ++i) {
      float x = static_cast<float>((i % 20) * 64), y = static_cast<float>((i / 20) * 72);
      switch (i % 4) {
        case 0:
          painter.roundedRect({x + 2, y + 2, 60, 68}, 10.0f, UiPaint{{0.1f, 0.2f, 0.4f, 0.8f}});
          break;
        case 1:
          painter.outline({x + 2, y + 2, 60, 68}, 2.0f, 10.0f, {1, 1, 1, 1});
          break;
        case 2:
          painter.radialFill({x + 12, y + 12, 40, 40}, 0.65f, true, UiPaint{{1.0f, 0.8f, 0.1f, 1.0f}});
          break;
        default:
          painter.horizontalFill({x + 4, y + 30, 56, 10}, 0.4f, false, UiPaint{{0.2f, 0.9f, 0.3f, 1.0f}});
          break;
      }
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
      float x = static_cast<float>((i % 10) * 128), y = static_cast<float>((i / 10) * 36);
      painter.text({x, y, 128, 36}, labels[i], TextStyle{18.0f}, {1, 1, 1, 1});
    }
  }
};

// Arguments: multisampling (the window asks for 4 by default; a software rasteriser pays for
// every sample) and the meshes (0: mixed primitives, 1: cubes, to see the cost of the draws
// apart from the triangles).
void BM_FullFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.open(state, static_cast<int>(state.range(0)))) return;
  double totalMs = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.gatherWorld(state.range(1) == 1);
    scene.paintUi();
    scene.renderer->render(scene.frame);
    glFinish();  // count the rasteriser's work, not just the commands
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  RenderStats stats = scene.renderer->stats();
  state.counters["ms_per_frame"] =
      totalMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["draws"] = stats.drawCalls;
  state.counters["ui_draws"] = stats.uiDrawCalls;
  state.counters["triangles"] = stats.triangles;
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  state.counters["samples"] = samples;
}
BENCHMARK(BM_FullFrame)
    ->ArgNames({"msaa", "cubes"})
    ->Args({0, 0})
    ->Args({4, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The CPU side of the UI alone: 200 widgets and 2,000 glyphs into the frame's buffers.
void BM_PaintUi(benchmark::State& state) {
  if (!Font::shared().hasGlyphs()) {
    state.SkipWithError("DejaVu Sans is not installed");
    return;
  }
  Scene scene;
  for (int i = 0; i < kGlyphs / 10; ++i) scene.labels.push_back("Level " + std::to_string(1000 + i));
  for (auto _ : state) {
    scene.frame.clear();
    scene.paintUi();
    benchmark::DoNotOptimize(scene.frame.uiVertices.data());
  }
  state.counters["batches"] = static_cast<double>(scene.frame.uiBatches.size());
  state.counters["vertices"] = static_cast<double>(scene.frame.uiVertices.size());
}
BENCHMARK(BM_PaintUi)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
