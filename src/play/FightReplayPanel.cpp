#include "play/FightReplayPanel.h"

#include <algorithm>
#include <vector>

#include "content/pictures/PictureCanvas.h"
#include "play/FightTrace.h"
#include "play/GamePlay.h"
#include "platform/core/Log.h"

namespace brine {
namespace {
using pictures::rgb;

constexpr int kPlotWidth = 880;
constexpr int kPlotHeight = 320;
}  // namespace

bc::TexturePtr FightReplayPanel::drawPlot(const FightTrace& trace, int width, int height) {
  pictures::PictureCanvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The indicator's part takes the top two thirds, the strain's the rest, with a gap between.
  const float top = 6.0f, indicatorBottom = h * 0.66f, strainTop = h * 0.72f, bottom = h - 6.0f;
  auto yIndicator = [&](float v) { return indicatorBottom - std::clamp(v, 0.0f, 1.0f) * (indicatorBottom - top); };
  auto yStrain = [&](float share) { return bottom - std::clamp(share, 0.0f, 1.2f) / 1.2f * (bottom - strainTop); };

  canvas.roundedBox({0, 0}, {w, indicatorBottom + 4.0f}, 10.0f, rgb(6, 20, 36, 230));
  canvas.roundedBox({0, strainTop - 4.0f}, {w, h}, 10.0f, rgb(6, 20, 36, 230));
  // Bands: red outside 0.3..0.7, amber between, green 0.4..0.6; hatched edges so they read
  // without colour too.
  canvas.roundedBox({0, yIndicator(1.0f)}, {w, yIndicator(0.7f)}, 0.0f, rgb(200, 60, 50, 90));
  canvas.roundedBox({0, yIndicator(0.3f)}, {w, yIndicator(0.0f)}, 0.0f, rgb(200, 60, 50, 90));
  canvas.roundedBox({0, yIndicator(0.7f)}, {w, yIndicator(0.6f)}, 0.0f, rgb(230, 180, 60, 80));
  canvas.roundedBox({0, yIndicator(0.4f)}, {w, yIndicator(0.3f)}, 0.0f, rgb(230, 180, 60, 80));
  canvas.roundedBox({0, yIndicator(0.6f)}, {w, yIndicator(0.4f)}, 0.0f, rgb(70, 190, 90, 110));
  for (float edge : {0.3f, 0.4f, 0.6f, 0.7f})
    for (float x = 0.0f; x < w; x += 16.0f) canvas.line({x, yIndicator(edge)}, {x + 8.0f, yIndicator(edge)}, 2.0f, rgb(255, 255, 255, 120));
  // The strain's limit.
  for (float x = 0.0f; x < w; x += 16.0f) canvas.line({x, yStrain(1.0f)}, {x + 8.0f, yStrain(1.0f)}, 2.5f, rgb(230, 70, 60, 220));

  const std::size_t n = trace.size();
  if (n >= 2) {
    const std::size_t from = trace.firstInSpan();
    const float t1 = trace.at(n - 1).time;
    const float t0 = t1 - FightTrace::kSpanSeconds;
    auto x = [&](float t) { return (t - t0) / FightTrace::kSpanSeconds * w; };
    std::vector<glm::vec2> indicator, strain;
    indicator.reserve(n - from);
    strain.reserve(n - from);
    for (std::size_t i = from; i < n; ++i) {
      const FightSample& s = trace.at(i);
      indicator.push_back({x(s.time), yIndicator(s.indicator)});
      strain.push_back({x(s.time), yStrain(s.strainLimit > 0.0f ? s.strain / s.strainLimit : 0.0f)});
    }
    canvas.polyline(strain, 3.0f, rgb(255, 170, 70));
    canvas.polyline(indicator, 3.5f, rgb(255, 255, 255));
    if (trace.torn() && trace.tornAt() >= t0) {
      const float tx = std::min(x(trace.tornAt()), w - 3.0f);
      canvas.line({tx, top}, {tx, bottom}, 4.0f, rgb(240, 60, 50));
    }
  }
  return canvas.toTexture("FightPlot");
}

void FightReplayPanel::Open() {
  const GamePlay* play = GamePlay::instance.get();
  if (!play) {
    bc::logLine("The fight replay has no play scene to read");
    return;
  }
  const FightTrace& trace = play->fightTrace;
  if (bc::Image* image = plot.get()) image->sprite = drawPlot(trace, kPlotWidth, kPlotHeight);
  if (bc::Text* text = advice.get()) text->text = fightAdvice(summarise(trace), trace.torn());
  if (bc::GameObject* w = window.get()) w->setActive(true);
}

void FightReplayPanel::Close() {
  if (bc::GameObject* w = window.get()) w->setActive(false);
}

}  // namespace brine
