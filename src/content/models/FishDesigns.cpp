/*
 * Turns a table of proportions, one row per fish type, into the measurements needed to model the
 * fish: body profile, skin colour, eye placement and fin outlines. Callers fetch a row with
 * fishDesign and pass it to the other functions, which keep no state and can run in any order. The
 * mouth is at z = 0 and the tail lies toward negative z. Positions along the body are given as t,
 * from 0 at the mouth to 1 at the tail root, while skinColour works in shares of the whole length,
 * tail included. Width, eye and fins all build on halfHeightAt, so a change to that profile moves
 * them too.
 */
#include "content/models/FishDesigns.h"

#include <array>
#include <cmath>

#include "content/models/MeshKit.h"

namespace brine::models {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBodyShare = 0.8f;  // of the length; the tail fin takes the rest
// Lengths are true to each other; all are a little larger than life so that a landed fish reads
// well at phone size from where the landing view looks at it.
constexpr float kSize = 1.3f;

using F = FishType;
using T = TailShape;
using P = SkinPattern;

// Rows must stand in the order of the enum's values, because fishDesign picks them by number and
// does not compare the `type` field. Height, width and dorsal height are shares of the whole
// length, but peak and the dorsal's start and end are shares of the body. The swordfish is 2.1 *
// 1.3 = 2.73 long and 0.19 of that, about 0.52, at its tallest.
const std::array<FishDesign, 14>& designs() {
  static const std::array<FishDesign, 14> table = {{
      // type, length, height, width, peak, snout, back, belly, fins, accent, pattern, tail,
      // dorsal start, end, height, sail, second dorsal, bill, barbels, teeth, lure, eye, eye colour
      {F::SWORDFISH, 2.1f * kSize, 0.19f, 0.15f, 0.28f, 0.7f, rgb(38, 44, 92), rgb(206, 206, 218), rgb(46, 50, 96),
       rgb(90, 80, 150), P::Plain, T::Lunate, 0.10f, 0.26f, 0.2f, false, true, 0.38f, false, false, false, 0.26f,
       rgb(30, 30, 40)},
      {F::SHARK, 2.3f * kSize, 0.21f, 0.19f, 0.33f, 0.85f, rgb(96, 110, 126), rgb(238, 238, 232), rgb(88, 100, 116),
       rgb(60, 66, 76), P::Plain, T::Shark, 0.30f, 0.45f, 0.2f, false, true, 0.0f, false, true, false, 0.13f,
       rgb(10, 10, 12)},
      {F::DOLPHINS, 2.1f * kSize, 0.2f, 0.19f, 0.36f, 0.35f, rgb(108, 124, 142), rgb(214, 220, 228), rgb(98, 112, 130),
       rgb(150, 162, 176), P::Plain, T::Flukes, 0.42f, 0.6f, 0.15f, false, false, 0.0f, false, false, false, 0.13f,
       rgb(20, 20, 24)},
      {F::MARLIN, 2.2f * kSize, 0.19f, 0.13f, 0.3f, 0.75f, rgb(18, 56, 120), rgb(222, 228, 238), rgb(22, 70, 150),
       rgb(120, 190, 245), P::Bars, T::Lunate, 0.06f, 0.62f, 0.24f, true, false, 0.3f, false, false, false, 0.26f,
       rgb(20, 24, 40)},
      {F::TUNA, 1.5f * kSize, 0.27f, 0.22f, 0.42f, 0.6f, rgb(22, 40, 92), rgb(226, 230, 236), rgb(40, 58, 110),
       rgb(236, 204, 56), P::Band, T::Lunate, 0.30f, 0.42f, 0.12f, false, true, 0.0f, false, false, false, 0.2f,
       rgb(24, 24, 30)},
      {F::CATFISH, 1.25f * kSize, 0.16f, 0.21f, 0.22f, 0.1f, rgb(86, 72, 46), rgb(218, 208, 172), rgb(74, 62, 40),
       rgb(52, 42, 28), P::Spots, T::Round, 0.2f, 0.32f, 0.11f, false, true, 0.0f, true, false, false, 0.14f,
       rgb(30, 24, 16)},
      {F::BASS, 0.95f * kSize, 0.3f, 0.17f, 0.36f, 0.3f, rgb(62, 102, 46), rgb(232, 232, 188), rgb(86, 112, 60),
       rgb(34, 58, 26), P::Band, T::Square, 0.22f, 0.72f, 0.13f, false, false, 0.0f, false, false, false, 0.2f,
       rgb(160, 40, 30)},
      {F::CRAPPIE, 0.75f * kSize, 0.38f, 0.12f, 0.42f, 0.35f, rgb(70, 92, 72), rgb(222, 228, 216), rgb(120, 130, 110),
       rgb(32, 44, 34), P::Speckles, T::Fork, 0.4f, 0.8f, 0.14f, false, false, 0.0f, false, false, false, 0.22f,
       rgb(20, 20, 20)},
      {F::SUNFISH, 0.62f * kSize, 0.56f, 0.14f, 0.45f, 0.2f, rgb(58, 92, 124), rgb(246, 150, 48), rgb(70, 100, 120),
       rgb(36, 60, 84), P::Bars, T::Round, 0.3f, 0.82f, 0.14f, false, false, 0.0f, false, false, false, 0.18f,
       rgb(20, 20, 24)},
      {F::TROUT, 0.95f * kSize, 0.22f, 0.14f, 0.4f, 0.4f, rgb(92, 112, 70), rgb(236, 230, 214), rgb(120, 120, 84),
       rgb(232, 118, 140), P::Spots, T::Square, 0.38f, 0.55f, 0.1f, false, true, 0.0f, false, false, false, 0.2f,
       rgb(24, 20, 16)},
      {F::SALMON, 1.15f * kSize, 0.24f, 0.15f, 0.4f, 0.55f, rgb(58, 88, 112), rgb(232, 232, 236), rgb(70, 90, 110),
       rgb(226, 132, 132), P::Speckles, T::Fork, 0.36f, 0.52f, 0.1f, false, true, 0.0f, false, false, false, 0.18f,
       rgb(20, 20, 24)},
      {F::BARRACUDA, 1.45f * kSize, 0.13f, 0.1f, 0.45f, 0.9f, rgb(68, 90, 102), rgb(226, 230, 236), rgb(70, 84, 96),
       rgb(38, 50, 60), P::Bars, T::Fork, 0.3f, 0.4f, 0.08f, false, true, 0.0f, false, true, false, 0.26f,
       rgb(200, 170, 40)},
      {F::PIRANHA, 0.62f * kSize, 0.5f, 0.14f, 0.42f, 0.15f, rgb(112, 120, 126), rgb(216, 52, 40), rgb(90, 60, 56),
       rgb(200, 206, 210), P::Speckles, T::Fork, 0.5f, 0.7f, 0.12f, false, false, 0.0f, false, true, false, 0.16f,
       rgb(200, 40, 30)},
      {F::MONSTERFISH, 2.6f * kSize, 0.34f, 0.26f, 0.33f, 0.2f, rgb(38, 26, 48), rgb(122, 58, 72), rgb(60, 30, 70),
       rgb(80, 232, 220), P::Glow, T::Fork, 0.18f, 0.7f, 0.16f, false, false, 0.0f, false, true, true, 0.16f,
       rgb(255, 60, 30)},
  }};
  return table;
}

// Clamped to 0..1 with a flat slope at both ends, so blends built on it start and stop without a
// visible edge. An input of 0.25 gives about 0.16.
float smooth01(float x) { return x <= 0.0f ? 0.0f : (x >= 1.0f ? 1.0f : x * x * (3.0f - 2.0f * x)); }

// Cheap repeatable noise for spots and speckles.
float hash2(float a, float b) {
  // The large factor makes neighbouring inputs land far apart, and taking off the floor brings
  // negative values into 0..1 as well. The result depends on the inputs alone, so a fish keeps its
  // spots each time it is built.
  float h = std::sin(a * 127.1f + b * 311.7f) * 43758.5453f;
  return h - std::floor(h);
}
}  // namespace

// A value outside the table falls back to row 0, the swordfish. The reference points into a static
// table and stays valid for the rest of the run.
const FishDesign& fishDesign(FishType type) {
  int i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(designs().size())) i = 0;
  return designs()[static_cast<std::size_t>(i)];
}

float bodyLength(const FishDesign& d) { return d.length * kBodyShare; }

// Expects t within 0..1; a negative t would raise a negative sine to a fractional power. Two
// curves meet at `peak`, where both give the full half height, so the outline has no step. It
// closes to 0 at the mouth and ends at 0.16 of the tallest height at the tail root.
float halfHeightAt(const FishDesign& d, float t) {
  const float half = d.length * d.height * 0.5f;
  const float root = 0.16f;  // the tail root's share of the tallest height
  if (t <= d.peak) {
    // With a peak of 0 the mouth counts as the peak, which avoids dividing by zero.
    float x = d.peak > 0.0f ? t / d.peak : 1.0f;
    // A pointed snout rises slowly from the mouth, a blunt one at once.
    float exponent = 0.35f + d.snout * 0.75f;
    // At a quarter of the way to the peak, a snout of 0.1 gives about 0.31 of the half height and
    // a snout of 0.9 about 0.17. The second factor narrows both near the mouth and reaches 1 at x
    // = 0.625.
    return half * std::pow(std::sin(x * kPi * 0.5f), exponent) * (0.18f + 0.82f * smooth01(x * 1.6f));
  }
  float x = (t - d.peak) / (1.0f - d.peak);
  return half * (root + (1.0f - root) * std::cos(x * kPi * 0.5f));
}

float halfWidthAt(const FishDesign& d, float t) {
  const float h = halfHeightAt(d, t);
  // Scales the height profile into a width, so both share one outline along the body. It exceeds 1
  // for a fish wider than tall, such as the catfish at 0.21 / 0.16. Height must not be 0.
  const float ratio = d.width / d.height;
  // Bodies flatten toward the tail.
  return h * ratio * (1.0f - 0.35f * t);
}

// Arches the body's middle upward by at most 0.06 of its tallest height, at t = 0.5. Mouth and
// tail root stay at y = 0; fins and eye add this same offset to follow the arch.
float centreYAt(const FishDesign& d, float t) { return d.length * d.height * 0.06f * std::sin(t * kPi); }

glm::vec4 skinColour(const FishDesign& d, float z, float v) {
  // Counter-shading: dark back, pale belly, a soft line between.
  float k = smooth01((v + 0.15f) * 1.6f);
  // Pure belly colour up to v = -0.15 and pure back colour from v = 0.475, so v rises from belly
  // to back. The patterns below paint over this base.
  glm::vec4 c = mix(d.belly, d.back, k);
  const float u = -z / d.length;  // 0 at the mouth, about 0.8 at the tail root
  switch (d.pattern) {
    case SkinPattern::Plain: break;
    case SkinPattern::Bars: {
      // The cosine repeats every 0.157 of the length and passes 0.72 for about a third of that,
      // giving bars centred near u = 0.157, 0.314, 0.471, 0.628 and 0.785. The limit on u drops
      // the bar that would otherwise cover the mouth.
      float bar = 0.5f + 0.5f * std::cos(u * 40.0f);
      if (v > -0.3f && bar > 0.72f && u > 0.12f) c = mix(c, d.accent, 0.75f);
      break;
    }
    case SkinPattern::Band:
      // Covers v from -0.14 to 0.18, just above the middle of the flank, and starts behind the
      // snout.
      if (std::fabs(v - 0.02f) < 0.16f && u > 0.1f) c = mix(c, d.accent, 0.85f);
      break;
    case SkinPattern::Spots: {
      // The skin is split into cells, and roughly 55% of them get a spot. A spot's radius is 0.3
      // of a cell around the cell's centre, so it never reaches the border and is not cut off
      // there.
      float cell = 0.055f * d.length;
      float gz = std::floor(z / cell), gv = std::floor(v * 6.0f);
      float fz = z / cell - gz, fv = v * 6.0f - gv;
      float r = hash2(gz, gv);
      float dz = fz - 0.5f, dv = fv - 0.5f;
      if (v > -0.35f && r > 0.45f && dz * dz + dv * dv < 0.09f) c = mix(c, d.accent, 0.85f);
      // Comes after the spots and so tints those it crosses. The colour is written out here:
      // changing the trout's accent recolours its spots but not this stripe.
      if (d.type == FishType::TROUT && std::fabs(v) < 0.14f) c = mix(c, rgb(232, 118, 140), 0.7f);
      break;
    }
    case SkinPattern::Speckles:
      // Cells are so small that the whole cell is coloured, with no round shape tested. Roughly
      // 18% pass the threshold.
      if (v > -0.5f && hash2(std::floor(z / (0.02f * d.length)), std::floor(v * 14.0f)) > 0.82f)
        c = mix(c, d.accent, 0.6f);
      break;
    case SkinPattern::Glow: {
      float cell = 0.07f * d.length;
      float gz = std::floor(z / cell);
      float fz = z / cell - gz;
      // One dot per cell in a single row low on the flank. The accent replaces the skin colour
      // instead of blending with it, so the dots keep full brightness.
      if (std::fabs(v + 0.25f) < 0.1f && std::fabs(fz - 0.5f) < 0.22f && u > 0.1f) c = d.accent;
      break;
    }
  }
  return c;
}

// The result is not a point: x holds the position along z, y the height and z the eye's radius.
// The sideways position is left to the caller.
glm::vec3 eyePlacement(const FishDesign& d) {
  // A blunt head carries its eye further back: t is 0.12 for a snout of 0.1 and 0.08 for a snout
  // of 0.9.
  const float t = 0.075f + 0.05f * (1.0f - d.snout);
  const float z = -t * bodyLength(d);
  const float h = halfHeightAt(d, t);
  // The radius is the row's `eye` share of the tallest half height. The 0.015 floor guards very
  // small or slim designs; the catfish comes nearest to it, at about 0.018.
  return {z, centreYAt(d, t) + h * 0.32f, std::max(0.015f, d.length * d.height * d.eye * 0.5f)};
}

// Outline points are (z, y) pairs, except for a Flat fin, whose points are (z, x). Each outline
// runs from the fin's front root around its tip and back to the body.
std::vector<FinShape> finShapes(const FishDesign& d) {
  std::vector<FinShape> fins;
  const float L = d.length;
  const float B = bodyLength(d);
  // Roots sit at 80% of the half height, inside the body, so no gap opens between fin and skin.
  auto top = [&](float t) { return centreYAt(d, t) + halfHeightAt(d, t) * 0.8f; };
  auto bottom = [&](float t) { return centreYAt(d, t) - halfHeightAt(d, t) * 0.8f; };
  auto z = [&](float t) { return -t * B; };
  glm::vec4 edge = mix(d.fins, glm::vec4(0, 0, 0, 1), 0.25f);

  // Tail.
  {
    // The tail starts slightly ahead of the body's end and a little lower than the body is there,
    // which hides the joint. T is the length left for the fin, a fifth of the whole.
    const float root = z(0.985f), p = halfHeightAt(d, 1.0f) * 0.9f, cy = centreYAt(d, 1.0f);
    const float T = L - B;
    FinShape tail{{}, d.fins};
    switch (d.tail) {
      case TailShape::Fork:
        tail.outline = {{root, cy + p}, {root - T, cy + T * 0.9f}, {root - T * 0.62f, cy}, {root - T, cy - T * 0.9f}, {root, cy - p}};
        break;
      case TailShape::Lunate:
        tail.outline = {{root, cy + p}, {root - T * 0.8f, cy + T * 1.25f}, {root - T, cy + T * 1.3f},
                        {root - T * 0.45f, cy}, {root - T, cy - T * 1.3f}, {root - T * 0.8f, cy - T * 1.25f}, {root, cy - p}};
        break;
      case TailShape::Round:
        tail.outline = {{root, cy + p}};
        // Nine points trace half an ellipse from top to bottom. At i = 4 the angle is 0 and the
        // point lies furthest back, at root - T; the ends are at root - 0.35 * T, 0.75 * T above
        // and below the centre.
        for (int i = 0; i <= 8; ++i) {
          float a = kPi * 0.5f - kPi * static_cast<float>(i) / 8.0f;
          tail.outline.push_back({root - T * 0.35f - T * 0.65f * std::cos(a), cy + T * 0.75f * std::sin(a)});
        }
        tail.outline.push_back({root, cy - p});
        break;
      case TailShape::Square:
        tail.outline = {{root, cy + p}, {root - T, cy + T * 0.8f}, {root - T * 0.92f, cy}, {root - T, cy - T * 0.8f}, {root, cy - p}};
        break;
      case TailShape::Shark:
        // The upper lobe is larger than the lower one: it reaches 1.15 * T back and 1.25 * T up,
        // against 0.55 * T back and 0.7 * T down.
        tail.outline = {{root, cy + p}, {root - T * 1.15f, cy + T * 1.25f}, {root - T * 0.9f, cy + T * 0.8f},
                        {root - T * 0.45f, cy}, {root - T * 0.55f, cy - T * 0.7f}, {root, cy - p}};
        break;
      case TailShape::Flukes:
        // The outline lies level, so it leaves out the centre height, and p serves as half the
        // width at the root.
        tail.kind = FinShape::Kind::Flat;
        // Seen from above: (z, x) spread to both sides.
        tail.outline = {{root, p}, {root - T * 0.7f, T * 1.1f}, {root - T, T * 1.0f}, {root - T * 0.55f, 0.0f},
                        {root - T, -T * 1.0f}, {root - T * 0.7f, -T * 1.1f}, {root, -p}};
        break;
    }
    fins.push_back(tail);
  }

  // Dorsal fin(s).
  {
    const float s = d.dorsalStart, e = d.dorsalEnd, h = d.dorsalHeight * L;
    FinShape dorsal{{}, d.fins};
    if (d.sail) {
      dorsal.outline = {{z(s), top(s)}};
      for (int i = 1; i < 8; ++i) {
        float t = s + (e - s) * static_cast<float>(i) / 8.0f;
        float k = static_cast<float>(i) / 8.0f;
        // Height falls along the sail, but the first point is cut to 0.8 to round the front edge.
        // It stands at about 0.72 * h, so the second, at 0.79 * h, is the highest; the seventh is
        // down to 0.26 * h.
        dorsal.outline.push_back({z(t) - 0.02f * L, top(t) + h * (1.0f - k * 0.85f) * (i == 1 ? 0.8f : 1.0f)});
      }
      dorsal.outline.push_back({z(e), top(e)});
    } else if (d.type == FishType::MONSTERFISH || d.type == FishType::BASS || d.type == FishType::CRAPPIE) {
      // A spiny dorsal: a row of points.
      dorsal.outline = {{z(s), top(s)}};
      const int spikes = d.type == FishType::MONSTERFISH ? 9 : 7;
      for (int i = 0; i < spikes; ++i) {
        // Each spike takes an equal share of the base: its tip is halfway through the share at
        // full height, followed by a dip to 0.35 * h at its end. The last dip falls on e, from
        // where the outline drops to the back.
        float t0 = s + (e - s) * (static_cast<float>(i) + 0.5f) / static_cast<float>(spikes);
        float t1 = s + (e - s) * (static_cast<float>(i) + 1.0f) / static_cast<float>(spikes);
        dorsal.outline.push_back({z(t0) - 0.01f * L, top(t0) + h});
        dorsal.outline.push_back({z(t1), top(t1) + h * 0.35f});
      }
      dorsal.outline.push_back({z(e), top(e)});
    } else {
      // The tip stands over a point 30% along the base and leans back by 0.03 * L, which gives a
      // steep front and a long trailing edge.
      float mid = s + (e - s) * 0.3f;
      dorsal.outline = {{z(s), top(s)}, {z(mid) - 0.03f * L, top(mid) + h}, {z(e) - 0.02f * L, top(e) + h * 0.15f}, {z(e), top(e)}};
    }
    // Replaces the colour set at construction, so dorsal fins are darker than the tail.
    dorsal.colour = edge;
    fins.push_back(dorsal);
    if (d.secondDorsal) {
      // Starts a quarter of the body behind the first dorsal. The caps keep it clear of the tail
      // at 0.985; the trout comes closest, with 0.80 to 0.88, and stays below both.
      float s2 = std::min(0.86f, e + 0.25f), e2 = std::min(0.93f, s2 + 0.08f);
      fins.push_back({{{z(s2), top(s2)}, {z(e2) - 0.02f * L, top(e2) + h * 0.45f}, {z(e2), top(e2)}}, edge});
    }
  }

  // Anal fin.
  {
    float s = 0.62f, e = 0.78f, h = L * 0.06f;
    fins.push_back({{{z(s), bottom(s)}, {z(e) - 0.02f * L, bottom(e) - h}, {z(e), bottom(e)}}, edge});
  }

  // Pectoral fin (one outline, drawn on both flanks).
  {
    float t = 0.2f, h = halfHeightAt(d, t);
    float cy = centreYAt(d, t) - h * 0.35f;
    // Sharks and tunas get long, swept pectorals, nearly twice the share of the other fish.
    float size = L * (d.type == FishType::SHARK || d.type == FishType::TUNA ? 0.16f : 0.09f);
    FinShape pectoral{{{z(t), cy + h * 0.12f}, {z(t) - size, cy - size * 0.55f}, {z(t) - size * 0.55f, cy + h * 0.05f}},
                      mix(d.fins, d.belly, 0.25f), FinShape::Kind::Paired};
    fins.push_back(pectoral);
  }

  // Finlets of the tuna: small yellow points along the back and belly near the tail.
  if (d.type == FishType::TUNA)
    for (int i = 0; i < 5; ++i) {
      // Five pairs from t = 0.72 to 0.92. Each base is 1.6 * w, about 0.056, while the steps are
      // about 0.078, so the finlets stay separate.
      float t = 0.72f + 0.05f * static_cast<float>(i);
      float w = 0.018f * L;
      fins.push_back({{{z(t), top(t)}, {z(t) - w, top(t) + w * 1.2f}, {z(t) - w * 1.6f, top(t)}}, d.accent});
      fins.push_back({{{z(t), bottom(t)}, {z(t) - w, bottom(t) - w * 1.2f}, {z(t) - w * 1.6f, bottom(t)}}, d.accent});
    }
  return fins;
}

}  // namespace brine::models
