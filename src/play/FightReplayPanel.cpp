#include "play/FightReplayPanel.h"

#include <algorithm>
#include <cmath>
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

// One stretch of the bands, from x `left` to `right`: red beyond the bad edges, amber between,
// green in the good band; dashed edges so they read without colour too.
template <typename ToY>
void drawBands(pictures::PictureCanvas& canvas, const CatchBandEdges& e, float left, float right, ToY y) {
  if (right <= left) return;
  canvas.roundedBox({left, y(1.0f)}, {right, y(e.badHigh)}, 0.0f, rgb(200, 60, 50, 90));
  canvas.roundedBox({left, y(e.badLow)}, {right, y(0.0f)}, 0.0f, rgb(200, 60, 50, 90));
  canvas.roundedBox({left, y(e.badHigh)}, {right, y(e.goodHigh)}, 0.0f, rgb(230, 180, 60, 80));
  canvas.roundedBox({left, y(e.goodLow)}, {right, y(e.badLow)}, 0.0f, rgb(230, 180, 60, 80));
  canvas.roundedBox({left, y(e.goodHigh)}, {right, y(e.goodLow)}, 0.0f, rgb(70, 190, 90, 110));
  // Dashes on a fixed 16-pixel grid, so stretches side by side join up.
  for (float edge : {e.badLow, e.goodLow, e.goodHigh, e.badHigh})
    for (float x = std::floor(left / 16.0f) * 16.0f; x < right; x += 16.0f) {
      const float a = std::max(x, left), b = std::min(x + 8.0f, right);
      if (b > a) canvas.line({a, y(edge)}, {b, y(edge)}, 2.0f, rgb(255, 255, 255, 120));
    }
}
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
  // The bands the fight really judged by, stretch by stretch (the relaxed fight switched on
  // part-way widens them from there on); before the first sample, and with none, the first
  // sample's or the standard ones.
  const std::size_t n = trace.size();
  const std::size_t from = n >= 2 ? trace.firstInSpan() : 0;
  const float t1 = n >= 2 ? trace.at(n - 1).time : 0.0f;
  const float t0 = t1 - FightTrace::kSpanSeconds;
  auto x = [&](float t) { return std::clamp((t - t0) / FightTrace::kSpanSeconds * w, 0.0f, w); };
  if (n < 2) {
    drawBands(canvas, kStandardBands, 0.0f, w, yIndicator);
  } else {
    float left = 0.0f;
    for (std::size_t i = from; i < n; ++i) {
      const CatchBandEdges& edges = trace.at(i).bands;
      const bool last = i + 1 == n;
      if (!last && edges == trace.at(i + 1).bands) continue;
      const float right = last ? w : x(trace.at(i + 1).time);
      drawBands(canvas, edges, left, right, yIndicator);
      left = right;
    }
  }
  // The strain's limit.
  for (float dash = 0.0f; dash < w; dash += 16.0f) canvas.line({dash, yStrain(1.0f)}, {dash + 8.0f, yStrain(1.0f)}, 2.5f, rgb(230, 70, 60, 220));

  if (n >= 2) {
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
