#pragma once
// A small hidden window with the real renderer, for tests that look at drawn pixels. Skips
// (does not fail) where no display or GL context is available.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/PngWriter.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/gles3/Gles3Renderer.h"
#include "platform/render/gles3/SdlGlWindow.h"

namespace bc::test {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  // x from the left, y from the top, colour 0..1.
  glm::vec3 at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p =
        &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  glm::vec3 at(glm::vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // Mean colour of a box of pixels.
  glm::vec3 mean(int x0, int y0, int x1, int y1) const {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) sum += at(x, y);
    return n ? sum / static_cast<float>(n) : sum;
  }
};

inline float brightness(glm::vec3 c) { return (c.r + c.g + c.b) / 3.0f; }
inline float distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void openWith(GlApi api) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    // Keeps the display, and with it the GL driver, loaded until exit, so that what the driver
    // never frees is still attributed to it when a sanitizer build checks for leaks.
    static const bool videoKept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)videoKept;
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    options.msaaSamples = 0;
    options.api = api;
    std::string error;
    window = SdlGlWindow::open(options, error);
    if (!window) GTEST_SKIP() << "no GL window: " << error;
    renderer = Gles3Renderer::create(error);
    ASSERT_TRUE(renderer) << error;
    glm::ivec2 size = window->drawableSize();
    frame.width = size.x;
    frame.height = size.y;
  }
  void SetUp() override { openWith(GlApi::Auto); }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  // A camera at `eye` looking at `target`, as the engine's left-handed cameras are.
  CameraPass& addCamera(glm::vec3 eye, glm::vec3 target, float fovDegrees = 60.0f) {
    CameraPass& pass = frame.addCamera();
    pass.view = glm::lookAtLH(eye, target, glm::vec3(0, 1, 0));
    pass.projection = glm::perspectiveLH_NO(
        glm::radians(fovDegrees), static_cast<float>(frame.width) / static_cast<float>(frame.height), 0.3f, 1000.0f);
    pass.position = eye;
    return pass;
  }

  // Where a world point lands in the picture (pixels from the top left).
  glm::vec2 project(const CameraPass& pass, glm::vec3 world) const {
    glm::vec4 clip = pass.projection * pass.view * glm::vec4(world, 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(frame.width),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(frame.height)};
  }

  Picture draw() {
    renderer->render(frame);
    Picture p;
    EXPECT_TRUE(renderer->readPixels(p.width, p.height, p.rgb));
    EXPECT_EQ(renderer->glErrorCount(), 0);
    return p;
  }

  // With BC_RENDER_TEST_OUT set to a folder, keeps the picture there for a person to look at.
  static void keep(const Picture& p, const std::string& name) {
    if (const char* dir = std::getenv("BC_RENDER_TEST_OUT"))
      writePng(std::string(dir) + "/" + name + ".png", p.width, p.height, p.rgb);
  }

  std::unique_ptr<SdlGlWindow> window;
  std::unique_ptr<Gles3Renderer> renderer;
  RenderFrame frame;
};

}  // namespace bc::test
