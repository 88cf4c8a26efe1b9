// Cost of a whole frame through the GLES 3 renderer at 1280x720. BM_FullFrame: 500 lit meshes
// with 20 materials under a sky, and a UI of 200 widgets with 2,000 glyphs. BM_PlayFrame: the
// fight as the play scene draws it: the wave block refilled every frame with two ripple rings
// on it and the flat sea to the horizon, hills, the jetty and the rod, the near camera drawing
// over the main one, the sky, the vignette and the fight's HUD. Needs a display (run under
// xvfb-run for the software rasteriser); reports draws and triangles per frame, and beside the
// wall time the CPU time of all threads (cpu_ms_per_frame: the software rasteriser's threads
// too, so it holds up better than the wall time on a busy machine).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/ocean/OceanSurface.h"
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

double processCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::unique_ptr<SdlGlWindow> openWindow(benchmark::State& state, int msaaSamples,
                                        std::unique_ptr<Gles3Renderer>& renderer) {
  std::string error;
  WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.msaaSamples = msaaSamples;
  options.msaaOnSoftware = true;
  auto window = SdlGlWindow::open(options, error);
  if (window) renderer = Gles3Renderer::create(error);
  if (!renderer) state.SkipWithError(("no GL renderer (run under xvfb-run): " + error).c_str());
  return window;
}

struct Scene {
  std::unique_ptr<SdlGlWindow> window;
  std::unique_ptr<Gles3Renderer> renderer;
  std::vector<std::unique_ptr<Material>> materials;
  Material sky{Shaders::Sky};
  RenderFrame frame;
  UiPainter painter;
  std::vector<std::string> labels;

  bool open(benchmark::State& state, int msaaSamples) {
    window = openWindow(state, msaaSamples, renderer);
    if (!renderer) return false;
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

// Arguments: multisampling (the window asks for 4 by default and leaves it off on a software
// rasteriser, which pays for every sample; here it is forced on to measure that) and the
// meshes (0: mixed primitives, 1: cubes, to see the cost of the draws apart from the
// triangles).
// The figures every frame benchmark reports beside its time.
void reportFrame(benchmark::State& state, const RenderStats& stats, double msPerFrame) {
  state.counters["ms_per_frame"] = msPerFrame;
  state.counters["draws"] = stats.drawCalls;
  state.counters["ui_draws"] = stats.uiDrawCalls;
  state.counters["triangles"] = stats.triangles;
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  state.counters["samples"] = samples;
}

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
  reportFrame(state, scene.renderer->stats(),
              totalMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}
BENCHMARK(BM_FullFrame)
    ->ArgNames({"msaa", "cubes"})
    ->Args({0, 0})
    ->Args({4, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.5)
    ->MinTime(3.0)
    ->UseRealTime();

// The fight's frame, with the play scene's numbers: the angler's camera on the jetty looking out
// along -x over the calm sea of 256 x 256 cells, the near camera (0.05 to 14) drawing over it.
struct PlayScene {
  std::unique_ptr<SdlGlWindow> window;
  std::unique_ptr<Gles3Renderer> renderer;
  RenderFrame frame;
  UiPainter painter;
  OceanSurface ocean{OceanSettings::smooth()};
  Mesh wave, horizon, line;
  Material water{Shaders::Water}, farWater{Shaders::Water}, sky{Shaders::Sky}, wood{Shaders::Standard},
      hill{Shaders::Standard}, rod{Shaders::Standard}, lineMaterial{Shaders::Line};
  std::vector<std::pair<const Mesh*, glm::mat4>> woodParts, hills;
  glm::mat4 rodModel{1.0f};
  float time = 3.0f;

  static glm::mat4 placed(glm::vec3 at, glm::vec3 scale, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
  }

  bool open(benchmark::State& state, int msaaSamples) {
    window = openWindow(state, msaaSamples, renderer);
    if (!renderer) return false;
    for (Material* m : {&water, &farWater}) {
      m->setColor("_Color", {38 / 255.0f, 120 / 255.0f, 140 / 255.0f, 1.0f});
      m->setColor("_DeepColor", {6 / 255.0f, 44 / 255.0f, 70 / 255.0f, 1.0f});
      m->setFloat("_SwellHeight", 0.0f);
      m->setFloat("_RippleWidth", 1.0f);
    }
    farWater.setFloat("_Cull", 0.0f);
    // Two rings spreading from where the float lies, six idle slots, as during a fight.
    for (int i = 1; i <= 8; ++i) {
      std::string n = std::to_string(i);
      water.setFloat("_WaveAmplitude" + n, i <= 2 ? 0.3f / static_cast<float>(i) : 0.0f);
      water.setFloat("_Distance" + n, 2.0f * static_cast<float>(i));
      water.setFloat("_xImpact" + n, 524.0f);
      water.setFloat("_zImpact" + n, 328.4f);
    }
    sky.setColor("_SkyTint", {0.5f, 0.56f, 0.64f, 1.0f});
    sky.setColor("_GroundColor", {90 / 255.0f, 110 / 255.0f, 130 / 255.0f, 1.0f});
    sky.setFloat("_Exposure", 1.15f);
    sky.setFloat("_CloudCover", 0.25f);
    sky.setFloat("_SunSize", 0.035f);
    wood.setColor("_Color", {0.59f, 0.43f, 0.27f, 1.0f});
    hill.setColor("_Color", {0.35f, 0.55f, 0.3f, 1.0f});
    rod.setColor("_Color", {0.9f, 0.9f, 0.88f, 1.0f});
    rod.setFloat("_Glossiness", 0.6f);
    lineMaterial.setColor("_Color", {0.93f, 0.94f, 0.93f, 1.0f});

    // The flat sea beyond the wave block: a square ring from inside the block's edge to 950.
    const float inner = 96.0f - 1.5f, outer = 950.0f;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const float* c : corners) horizon.positions.emplace_back(c[0] * outer, 0.0f, c[1] * outer);
    for (const float* c : corners) horizon.positions.emplace_back(c[0] * inner, 0.0f, c[1] * inner);
    horizon.normals.assign(horizon.positions.size(), glm::vec3(0, 1, 0));
    horizon.subMeshes.resize(1);
    for (std::uint32_t k = 0; k < 4; ++k) {
      std::uint32_t next = (k + 1) % 4;
      horizon.subMeshes[0].indices.insert(horizon.subMeshes[0].indices.end(), {k, 4 + k, 4 + next, k, 4 + next, next});
    }
    horizon.markChanged();

    // The jetty's planks and posts, two islands, the rod and its line.
    const Mesh* cube = Primitives::get(PrimitiveType::Cube).get();
    const Mesh* post = Primitives::get(PrimitiveType::Cylinder).get();
    for (int i = 0; i < 12; ++i)
      woodParts.push_back(
          {cube, placed({553.8f, 26.3f, 326.8f + 0.75f * static_cast<float>(i)}, {4.4f, 0.09f, 0.34f})});
    for (float x : {549.6f, 553.8f, 558.0f})
      for (float z : {326.6f, 335.4f}) woodParts.push_back({post, placed({x, 24.1f, z}, {0.44f, 3.1f, 0.44f})});
    const Mesh* dome = Primitives::get(PrimitiveType::Sphere).get();
    hills.push_back({dome, placed({380.0f, 24.0f, 300.0f}, {140.0f, 50.0f, 90.0f})});
    hills.push_back({dome, placed({330.0f, 24.0f, 420.0f}, {120.0f, 30.0f, 70.0f})});
    rodModel = placed({551.5f, 29.0f, 330.2f}, {0.03f, 1.6f, 0.03f}, 0.0f);
    rodModel = glm::rotate(rodModel, glm::radians(-55.0f), glm::vec3(0, 0, 1));
    line.subMeshes.resize(1);
    line.subMeshes[0].topology = Topology::LineStrip;
    for (int i = 0; i <= 40; ++i) {
      float t = static_cast<float>(i) / 40.0f;
      line.positions.emplace_back(550.2f - 26.0f * t, 30.2f - 6.2f * t - 4.0f * t * (1.0f - t), 330.2f - 1.8f * t);
      line.subMeshes[0].indices.push_back(static_cast<std::uint32_t>(i));
    }
    line.markChanged();
    return true;
  }

  CameraPass& camera(glm::vec3 eye, float nearClip, float farClip) {
    CameraPass& pass = frame.addCamera();
    // The fight's pose: yaw -89 degrees (looking along -x), pitched 12 degrees down.
    glm::vec3 forward(std::sin(glm::radians(-89.0f)) * std::cos(glm::radians(12.0f)), -std::sin(glm::radians(12.0f)),
                      std::cos(glm::radians(-89.0f)) * std::cos(glm::radians(12.0f)));
    pass.view = glm::lookAtLH(eye, eye + forward, glm::vec3(0, 1, 0));
    const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    pass.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, nearClip, farClip);
    pass.position = eye;
    return pass;
  }

  void add(CameraPass& pass, const Mesh* mesh, const Material* material, const glm::mat4& model) {
    const float depth = glm::dot(glm::vec3(model[3]) - pass.position, glm::vec3(-1, 0, 0));
    pass.items.push_back({mesh, 0, material, model, depth});
  }

  void gather() {
    frame.clear();
    glm::ivec2 size = window->drawableSize();
    frame.width = size.x;
    frame.height = size.y;
    frame.time = time;
    frame.sky = &sky;
    frame.light.direction = glm::vec3(0.54f, -0.67f, 0.51f);
    frame.light.ambient = {110 / 255.0f, 124 / 255.0f, 140 / 255.0f, 1.0f};
    const glm::vec3 eye(556.5f, 30.8f, 329.0f);
    // The wave block follows the camera, refilled from the surface every frame.
    time += 1.0f / 60.0f;
    ocean.update(time);
    ocean.fillMesh(wave, {eye.x, eye.z}, 4);
    const float cell = ocean.cellSize();
    const glm::mat4 sea = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 24.0f, 0.0f));
    const glm::vec3 farAt{std::round(eye.x / cell) * cell, 23.8f, std::round(eye.z / cell) * cell};
    const glm::mat4 far = glm::translate(glm::mat4(1.0f), farAt);

    CameraPass& main = camera(eye, 0.3f, 1600.0f);
    main.vignette = true;
    add(main, &wave, &water, sea);
    add(main, &horizon, &farWater, far);
    for (const auto& [mesh, model] : hills) add(main, mesh, &hill, model);
    for (const auto& [mesh, model] : woodParts) add(main, mesh, &wood, model);
    add(main, Primitives::get(PrimitiveType::Cylinder).get(), &rod, rodModel);
    add(main, &line, &lineMaterial, glm::mat4(1.0f));

    // What the near camera's bounds test lets through: the wave block, the jetty, the rod.
    CameraPass& nearPass = camera(eye, 0.05f, 14.0f);
    nearPass.clearColorBuffer = false;
    nearPass.drawSky = false;
    add(nearPass, &wave, &water, sea);
    for (const auto& [mesh, model] : woodParts) add(nearPass, mesh, &wood, model);
    add(nearPass, Primitives::get(PrimitiveType::Cylinder).get(), &rod, rodModel);
    add(nearPass, &line, &lineMaterial, glm::mat4(1.0f));
  }

  void paintHud() {
    painter.begin(frame);
    const glm::vec4 bar{0.16f, 0.3f, 0.45f, 0.85f}, white{1, 1, 1, 1}, gold{1.0f, 0.84f, 0.2f, 1.0f};
    painter.rect({0, 0, 1280, 72}, bar);
    painter.radialFill({30, 0, 50, 50}, 1.0f, true, UiPaint{white});
    painter.text({96, 0, 160, 44}, "01:24", TextStyle{40.0f}, white);
    painter.roundedRect({262, 0, 156, 62}, 10.0f, UiPaint{{0.1f, 0.2f, 0.35f, 0.9f}});
    painter.text({330, 0, 80, 44}, "0 / 2", TextStyle{34.0f}, gold);
    painter.roundedRect({1178, 0, 80, 60}, 12.0f, UiPaint{{0.1f, 0.5f, 0.85f, 1.0f}});
    painter.text({580, 215, 140, 80}, "1X", TextStyle{64.0f}, gold, {0, 0, 0, 1}, 2.0f);
    painter.outline({860, 140, 124, 124}, 10.0f, 62.0f, {0.2f, 0.7f, 0.3f, 1.0f});
    painter.roundedRect({1023, 110, 70, 360}, 10.0f, UiPaint{{0.2f, 0.3f, 0.4f, 0.8f}});
    painter.rect({1041, 117, 34, 346}, {0.85f, 0.25f, 0.25f, 1.0f});
    painter.roundedRect({1030, 256, 56, 66}, 6.0f, UiPaint{{0.25f, 0.75f, 0.35f, 1.0f}});
    painter.roundedRect({1126, 110, 84, 360}, 42.0f, UiPaint{{0.1f, 0.45f, 0.8f, 1.0f}});
    painter.roundedRect({1120, 140, 96, 96}, 48.0f, UiPaint{white});
    painter.text({1120, 480, 96, 40}, "REEL", TextStyle{26.0f}, white, {0, 0, 0, 1}, 1.0f);
    painter.text({40, 585, 160, 36}, "LINE OUT", TextStyle{24.0f}, white, {0, 0, 0, 1}, 1.0f);
    painter.text({80, 615, 80, 60}, "26", TextStyle{52.0f}, gold, {0, 0, 0, 1}, 2.0f);
  }
};

// Arguments: multisampling, as BM_FullFrame.
void BM_PlayFrame(benchmark::State& state) {
  PlayScene scene;
  if (!scene.open(state, static_cast<int>(state.range(0)))) return;
  double totalMs = 0.0, cpuMs = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    double cpuStart = processCpuMs();
    scene.gather();
    scene.paintHud();
    scene.renderer->render(scene.frame);
    glFinish();
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cpuMs += processCpuMs() - cpuStart;
  }
  auto n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  reportFrame(state, scene.renderer->stats(), totalMs / n);
  state.counters["cpu_ms_per_frame"] = cpuMs / n;
}
// A frame takes tens of milliseconds on a software rasteriser: seconds of frames, after the
// first uploads, so the figure means something.
BENCHMARK(BM_PlayFrame)
    ->ArgName("msaa")
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.5)
    ->MinTime(3.0)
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

// What the glyph atlas costs a warm start: its faces read and restored from the disk cache
// (filled by the first load) and packed into the atlas. Arg 1 adds the display face.
void BM_FontLoadWarm(benchmark::State& state) {
  const std::string display = state.range(0) ? Font::kDisplayPath : "";
  Font warm;
  if (!warm.load(Font::kRegularPath, Font::kBoldPath, display)) {
    state.SkipWithError("DejaVu Sans is not installed");
    return;
  }
  for (auto _ : state) {
    Font font;
    font.load(Font::kRegularPath, Font::kBoldPath, display);
    benchmark::DoNotOptimize(font.atlas().get());
  }
  state.counters["atlasHeight"] = static_cast<double>(warm.atlas()->height());
}
BENCHMARK(BM_FontLoadWarm)->ArgName("display")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
