// The window's choice of multisampling: none on software rasterisers unless asked for.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/gles3/SdlGlWindow.h"
#include "platform/render/gles3/SoftwareRasteriser.h"

namespace bc::test {
namespace {

TEST(SdlGlWindowTest, KnowsMesasSoftwareRasterisers) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The rows require a match inside a longer string and regardless of case, and an empty renderer
  // name must count as hardware.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer (swrast)", true},
      {"LLVMPIPE", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"Mali-G78", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

TEST(SdlGlWindowTest, SoftwareRasteriserGetsNoSamplesUnlessAskedTo) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  // SDL counts subsystem initialisations. This one is made once and never released, so a window
  // closing between two passes of the loop cannot take the count to zero.
  static const bool videoKept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  (void)videoKept;
  for (bool onSoftware : {false, true}) {
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.vsync = false;
    options.msaaSamples = 4;
    options.msaaOnSoftware = onSoftware;
    std::string error;
    auto window = SdlGlWindow::open(options, error);
    if (!window) GTEST_SKIP() << "no GL window: " << error;
    EXPECT_EQ(window->isSoftware(), isSoftwareRasteriser(window->glRenderer()));
    // Only a software rasteriser gives a predictable answer here; on a GPU the sample count
    // depends on the driver.
    if (!window->isSoftware()) GTEST_SKIP() << "a GPU (" << window->glRenderer() << ") gets what its driver offers";
    // Four samples are requested in both passes, so msaaOnSoftware alone decides: false must give
    // 0 samples, true more than 0.
    EXPECT_EQ(window->samples() > 0, onSoftware) << window->glRenderer() << (onSoftware ? ", asked to" : "");
  }
}

}  // namespace
}  // namespace bc::test
