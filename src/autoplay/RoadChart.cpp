/*
 * Turns a RoadReport into a PNG line chart with two vertical scales, one for coins and one for the
 * running sum of points. writeRoadChart gathers parallel arrays with one entry per point on the
 * road, picks a round top for each scale, draws grid, numbers and curves onto a canvas in memory,
 * and converts the float pixels to bytes for the PNG writer at the end. Numbers are stroked as
 * line segments by segmentText; textWidth has to agree with its spacing, because labels are
 * right-aligned or centred before they are drawn.
 */
#include "autoplay/RoadChart.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "content/pictures/PictureCanvas.h"
#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"

namespace brine::autoplay {
namespace {
using pictures::PictureCanvas;
using pictures::rgb;

constexpr int kWidth = 1000;
constexpr int kHeight = 560;
constexpr float kLeft = 96.0f, kRight = 96.0f, kTop = 56.0f, kBottom = 64.0f;
const glm::vec4 kBackground = rgb(8, 30, 52);
const glm::vec4 kGrid = rgb(60, 96, 130);
const glm::vec4 kCoins = rgb(255, 206, 64);
const glm::vec4 kPoints = rgb(96, 184, 255);
const glm::vec4 kUnfinished = rgb(230, 70, 60);
const glm::vec4 kText = rgb(200, 222, 240);

// Seven-segment glyphs: the picture painter has lines but no font, and numbers are all a chart
// needs (with C and P to name the two scales). Bits a..g = 0..6: top, upper right, lower right,
// bottom, lower left, upper left, middle.
std::uint8_t segmentsOf(char c) {
  // '1' is 0x06, bits 1 and 2, so only the two strokes on the right are drawn; '8' is 0x7F, all
  // seven.
  static constexpr std::array<std::uint8_t, 10> digits{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  if (c >= '0' && c <= '9') return digits[static_cast<std::size_t>(c - '0')];
  if (c == 'C') return 0x39;
  if (c == 'P') return 0x73;
  if (c == '-') return 0x40;
  // A character without a glyph gets no strokes, yet segmentText still moves on by a full glyph,
  // so it reads as a space.
  return 0;
}

// Draws `text` with its top left at `at`, glyphs `height` tall; returns the width drawn.
float segmentText(PictureCanvas& canvas, glm::vec2 at, float height, const std::string& text, const glm::vec4& colour) {
  // A glyph is half as wide as it is tall, and h is the height of its middle stroke. The lower
  // limit of 1.5 keeps strokes visible in small text.
  const float w = height * 0.5f, t = std::max(1.5f, height * 0.12f), h = height * 0.5f;
  float x = at.x;
  for (char c : text) {
    const std::uint8_t s = segmentsOf(c);
    const glm::vec2 o{x, at.y};
    // The order must follow the bits in segmentsOf, since entry i is drawn when bit i is set. y
    // grows downward, so {0, 0} is the top left corner.
    const std::array<std::pair<glm::vec2, glm::vec2>, 7> seg{{{{0, 0}, {w, 0}},
                                                              {{w, 0}, {w, h}},
                                                              {{w, h}, {w, 2 * h}},
                                                              {{0, 2 * h}, {w, 2 * h}},
                                                              {{0, h}, {0, 2 * h}},
                                                              {{0, 0}, {0, h}},
                                                              {{0, h}, {w, h}}}};
    for (int i = 0; i < 7; ++i)
      if (s & (1u << i)) canvas.line(o + seg[static_cast<std::size_t>(i)].first, o + seg[static_cast<std::size_t>(i)].second, t, colour);
    // Each glyph advances by 0.85 of the height: 0.5 for the glyph and 0.35 for the gap. textWidth
    // repeats these numbers, so change both together.
    x += w + height * 0.35f;
  }
  // The gap after the last glyph is counted here, while textWidth leaves it out.
  return x - at.x;
}

// Three glyphs at height 16 take 3 * 13.6 - 5.6 = 35.2. The count should be at least one, as zero
// would give a negative width.
float textWidth(float height, std::size_t glyphs) { return static_cast<float>(glyphs) * (height * 0.85f) - height * 0.35f; }

// A round number at or above `value`, so the scale's top reads cleanly.
int scaleTop(int value) {
  // For 130 the step grows to 100 and the result is 200; for 100 it stays 100. Zero gives 10, so
  // the plot never divides by a zero top.
  int step = 10;
  while (step * 10 <= value) step *= 10;
  return std::max(step, (value + step - 1) / step * step);
}
}  // namespace

bool writeRoadChart(const RoadReport& report, const std::string& path) {
  PictureCanvas canvas(kWidth, kHeight);
  canvas.roundedBox({0, 0}, {kWidth, kHeight}, 0.0f, kBackground);
  const glm::vec2 plotMin{kLeft, kTop}, plotMax{kWidth - kRight, kHeight - kBottom};

  // Points along the road: the start, then one after each level played.
  std::vector<int> coins, points, labels;
  std::vector<bool> finished;
  int total = 0;
  const auto& levels = report.levels();
  if (!levels.empty()) {
    // A balance not seen yet is -1; raising it to 0 keeps the curve inside the plot.
    coins.push_back(std::max(0, levels.front().coinsBefore));
    points.push_back(0);
    labels.push_back(0);
    finished.push_back(true);
  }
  for (const LevelRecord& r : levels) {
    total += r.points;
    // An unseen balance repeats the previous point, so 120 followed by -1 stays at 120.
    // coins.back() always exists here because the start was pushed before the loop.
    coins.push_back(std::max(0, r.coinsAfter >= 0 ? r.coinsAfter : coins.back()));
    points.push_back(total);
    labels.push_back(r.level);
    finished.push_back(r.finished);
  }
  const int coinTop = scaleTop(coins.empty() ? 0 : *std::max_element(coins.begin(), coins.end()));
  const int pointTop = scaleTop(points.empty() ? 0 : *std::max_element(points.begin(), points.end()));

  constexpr int kGridLines = 4;
  constexpr float kDigit = 16.0f;
  for (int i = 0; i <= kGridLines; ++i) {
    const float y = plotMax.y - (plotMax.y - plotMin.y) * static_cast<float>(i) / kGridLines;
    canvas.line({plotMin.x, y}, {plotMax.x, y}, i == 0 ? 2.0f : 1.0f, kGrid);
    // Multiplying before dividing keeps the precision. A top of 10 is labelled 0, 2, 5, 7, 10: the
    // labels are cut to whole numbers while the lines stay at exact quarters.
    const std::string left = std::to_string(coinTop * i / kGridLines);
    const std::string right = std::to_string(pointTop * i / kGridLines);
    // Subtracting the text width right-aligns the coin numbers, so they end 12 pixels before the
    // plot whatever their digit count.
    segmentText(canvas, {plotMin.x - 12.0f - textWidth(kDigit, left.size()), y - kDigit * 0.5f}, kDigit, left, kCoins);
    segmentText(canvas, {plotMax.x + 12.0f, y - kDigit * 0.5f}, kDigit, right, kPoints);
  }
  segmentText(canvas, {plotMin.x - 40.0f, 16.0f}, 22.0f, "C", kCoins);
  segmentText(canvas, {plotMax.x + 26.0f, 16.0f}, 22.0f, "P", kPoints);

  const std::size_t n = coins.size();
  // n is 0 for an empty road and at least 2 otherwise, since the start adds one point. The test
  // keeps n - 1 from wrapping round; an empty report still gives a picture with its grid and
  // scales.
  if (n >= 2) {
    // The plot is 808 wide, so four levels make five points 202 pixels apart.
    const float stepX = (plotMax.x - plotMin.x) / static_cast<float>(n - 1);
    std::vector<glm::vec2> coinLine, pointLine;
    for (std::size_t i = 0; i < n; ++i) {
      const float x = plotMin.x + stepX * static_cast<float>(i);
      coinLine.push_back({x, plotMax.y - (plotMax.y - plotMin.y) * static_cast<float>(coins[i]) / static_cast<float>(coinTop)});
      pointLine.push_back({x, plotMax.y - (plotMax.y - plotMin.y) * static_cast<float>(points[i]) / static_cast<float>(pointTop)});
      canvas.line({x, plotMax.y}, {x, plotMax.y + 6.0f}, 2.0f, kGrid);
      // The start belongs to no level, so it gets a tick but no number.
      if (i > 0) {
        const std::string label = std::to_string(labels[i]);
        const float h = 14.0f;
        segmentText(canvas, {x - textWidth(h, label.size()) * 0.5f, plotMax.y + 14.0f}, h, label, kText);
      }
      if (!finished[i]) {
        // The cross lies 38 to 52 pixels below the foot, clear of the label at 14 to 28 and still
        // inside the bottom margin of 64.
        canvas.line({x - 7.0f, plotMax.y + 38.0f}, {x + 7.0f, plotMax.y + 52.0f}, 3.0f, kUnfinished);
        canvas.line({x + 7.0f, plotMax.y + 38.0f}, {x - 7.0f, plotMax.y + 52.0f}, 3.0f, kUnfinished);
      }
    }
    // Coins are drawn after points and stay visible where the two lines meet; the dots come last,
    // on top of both lines.
    canvas.polyline(pointLine, 4.0f, kPoints);
    canvas.polyline(coinLine, 4.0f, kCoins);
    for (const glm::vec2& p : pointLine) canvas.circle(p, 5.0f, kPoints);
    for (const glm::vec2& p : coinLine) canvas.circle(p, 5.0f, kCoins);
  }

  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Only the first three components are stored, so alpha is dropped. Adding 0.5 before the
      // cast rounds to nearest: a component of 0.5 becomes 128, not 127.
      const glm::vec4& p = canvas.pixel(x, y);
      for (int k = 0; k < 3; ++k)
        pixels[(static_cast<std::size_t>(y) * kWidth + x) * 3 + k] =
            static_cast<std::uint8_t>(std::clamp(p[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  if (!bc::writePng(path, kWidth, kHeight, pixels)) {
    bc::logLine("Autoplay chart " + path + " cannot be written");
    return false;
  }
  return true;
}

}  // namespace brine::autoplay
