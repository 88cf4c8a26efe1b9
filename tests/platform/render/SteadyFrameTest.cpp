// Steady frames (the same scene and UI painted and drawn again) allocate nothing on the heap.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "GlTestSupport.h"
#include "platform/render/Primitives.h"
#include "platform/render/UiPainter.h"

// Every plain new and delete of this program goes through these, so they can be counted; all
// of them use malloc and free, so memory from any of them may be freed by any other.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
void* allocate(std::size_t size) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace bc::test {
namespace {

using SteadyFrameTest = GlTest;

TEST_F(SteadyFrameTest, PaintingAndDrawingAgainAllocatesNothing) {
  Material sky(Shaders::Sky), lit(Shaders::Standard), water(Shaders::Water), line(Shaders::Line);
  water.setFloat("_WaveAmplitude3", 0.4f);
  water.setFloat("_Distance3", 1.0f);
  Mesh ribbon;
  ribbon.subMeshes.push_back({Topology::LineStrip, {}});
  // A sea block big enough to be drawn by clusters, its waves refilled every frame, as the
  // ocean's is, with a ring on part of it.
  Mesh sea;
  constexpr int kSeaCells = 80;
  Material seaWater(Shaders::Water);
  seaWater.setFloat("_SwellHeight", 0.0f);
  seaWater.setFloat("_WaveAmplitude1", 0.3f);
  seaWater.setFloat("_Distance1", 2.0f);
  seaWater.setFloat("_xImpact1", 2.0f);
  seaWater.setFloat("_zImpact1", 4.0f);
  UiPainter painter;

  auto paintFrame = [&](int n) {
    frame.clear();
    frame.sky = &sky;
    CameraPass& pass = addCamera({0, 3, -6}, {0, 0, 0});
    pass.vignette = true;
    pass.items.push_back({Primitives::get(PrimitiveType::Plane).get(), 0, &water, glm::mat4(1.0f), 6.0f});
    pass.items.push_back({Primitives::get(PrimitiveType::Sphere).get(), 0, &lit, glm::mat4(1.0f), 6.0f});
    // A line refilled every frame, as a fishing line is.
    ribbon.clear();
    for (int i = 0; i < 20; ++i) {
      ribbon.positions.push_back({static_cast<float>(i) * 0.1f, 1.0f + 0.01f * static_cast<float>(n % 3), 0.0f});
      ribbon.subMeshes[0].indices.push_back(static_cast<std::uint32_t>(i));
    }
    ribbon.markChanged();
    pass.items.push_back({&ribbon, 0, &line, glm::mat4(1.0f), 6.0f});
    sea.clear();
    if (sea.subMeshes.empty()) sea.subMeshes.resize(1);
    const auto side = static_cast<std::uint32_t>(kSeaCells + 1);
    for (std::uint32_t j = 0; j < side; ++j)
      for (std::uint32_t i = 0; i < side; ++i)
        sea.positions.push_back({static_cast<float>(i) * 0.5f - 20.0f, 0.05f * static_cast<float>((i + j + n) % 3),
                                 static_cast<float>(j) * 0.5f - 20.0f});
    for (std::uint32_t j = 0; j + 1 < side; ++j)
      for (std::uint32_t i = 0; i + 1 < side; ++i) {
        std::uint32_t a = j * side + i;
        for (std::uint32_t k : {a, a + side, a + side + 1, a, a + side + 1, a + 1})
          sea.subMeshes[0].indices.push_back(k);
      }
    sea.markChanged();
    pass.items.push_back({&sea, 0, &seaWater, glm::mat4(1.0f), 6.0f});
    painter.begin(frame);
    painter.roundedRect({10, 10, 200, 100}, 12.0f, UiPaint{{0, 0, 0, 0.5f}});
    painter.outline({10, 10, 200, 100}, 2.0f, 12.0f, {1, 1, 1, 1});
    painter.pushClip({10, 10, 200, 100});
    painter.text({20, 20, 180, 40}, "Time 01:59", TextStyle{24.0f}, {1, 1, 1, 1}, {0, 0, 0, 1}, 2.0f);
    painter.popClip();
    painter.radialFill({250, 10, 50, 50}, 0.3f + 0.1f * static_cast<float>(n % 2), true, UiPaint{{1, 1, 0, 1}});
    renderer->render(frame);
  };
  for (int n = 0; n < 3; ++n) paintFrame(n);
  allocations = 0;
  counting = true;
  for (int n = 3; n < 8; ++n) paintFrame(n);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(renderer->glErrorCount(), 0);
}

}  // namespace
}  // namespace bc::test
