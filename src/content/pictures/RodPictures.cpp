// The twenty rod pictures. Every rod is drawn along the same diagonal, butt at the lower left
// and tip at the upper right, so tiles line up; what changes is the blank's colour and
// thickness, the reel, the number of guides and one feature that names the rod at a glance
// (floats for the floated rods, a balance beam, spikes, tusks, a trigger grip...). Stronger
// rods are thicker, carry more guides and bigger reels.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/pictures/PictureCanvas.h"
#include "content/pictures/ProgressPictures.h"

namespace brine::pictures {
namespace {

// Draws a rod by combining one row of looks with a set of shared painters. makeRodPicture picks
// the row by the rod's enum value and calls the painters from back to front along one Axis, so
// parts are placed by a fraction of the rod's length, not by pixel positions. The feature in the
// row steers several painters: some only change a size or colour in the line, reel, grip, blank or
// guides, while others add shapes in drawFeature at the end.
enum class Feature {
  None,
  Knot,
  Floats,
  Balance,
  Shine,
  Leaves,
  Waves,
  Gem,
  Jewels,
  BigReel,
  Spikes,
  Clamps,
  Tusk,
  Heavy,
  Loops,
  Trigger
};

// One rod's design. The accent colours guide wraps, reel and most added shapes, while the grip
// colour also fills the reel's knob.
struct RodLook {
  glm::vec4 blank;
  glm::vec4 accent;
  glm::vec4 grip;
  float thickness;  // blank width at the butt, in pixels
  int guides;
  Feature feature;
  // Used by the features that repeat a shape in a loop over it. For the others it is not read, so
  // 0 is fine there.
  int featureCount;  // floats, gems, clamps...
};

// Row order must follow the enum's values, because the row is found by index alone and the
// trailing names are only comments. The table is built on the first call and shared afterwards.
const std::array<RodLook, kFishingRodCount>& looks() {
  static const std::array<RodLook, kFishingRodCount> table = {{
      {rgb(146, 98, 56), rgb(92, 60, 34), rgb(184, 146, 96), 7.0f, 3, Feature::Knot, 2},       // OLD
      {rgb(52, 118, 204), rgb(236, 240, 246), rgb(40, 40, 46), 7.0f, 4, Feature::None, 0},     // FISHING
      {rgb(38, 164, 118), rgb(250, 214, 60), rgb(44, 52, 48), 7.5f, 4, Feature::Floats, 2},    // DOUBLE FLOATED
      {rgb(0, 142, 174), rgb(255, 120, 60), rgb(38, 48, 56), 7.5f, 5, Feature::Floats, 3},     // TRIPLE FLOATED
      {rgb(206, 78, 58), rgb(250, 220, 120), rgb(60, 40, 36), 8.0f, 5, Feature::Balance, 0},   // BEAM BALANCE
      {rgb(204, 210, 222), rgb(120, 132, 156), rgb(64, 70, 84), 8.0f, 5, Feature::Shine, 0},   // SILVER
      {rgb(122, 134, 146), rgb(58, 64, 72), rgb(36, 40, 46), 8.5f, 5, Feature::Shine, 0},      // STEEL
      {rgb(204, 116, 58), rgb(120, 62, 30), rgb(70, 40, 26), 8.5f, 6, Feature::Shine, 0},      // COPPER
      {rgb(242, 192, 42), rgb(172, 120, 18), rgb(90, 58, 20), 9.0f, 6, Feature::Shine, 0},     // GOLD
      {rgb(92, 152, 62), rgb(118, 80, 44), rgb(84, 58, 34), 9.0f, 6, Feature::Leaves, 3},      // TERRARIA
      {rgb(38, 82, 172), rgb(190, 214, 240), rgb(24, 36, 70), 9.5f, 6, Feature::Waves, 0},     // BALENOS
      {rgb(142, 70, 192), rgb(246, 204, 72), rgb(56, 30, 80), 9.5f, 6, Feature::Gem, 1},       // EPHERIA
      {rgb(34, 34, 44), rgb(240, 196, 60), rgb(20, 20, 26), 10.0f, 7, Feature::Jewels, 3},     // TYCOON
      {rgb(176, 62, 42), rgb(250, 200, 90), rgb(70, 30, 24), 12.0f, 6, Feature::BigReel, 0},   // GIANT
      {rgb(86, 172, 52), rgb(52, 36, 24), rgb(44, 70, 30), 10.5f, 7, Feature::Spikes, 6},      // GOBLIN
      {rgb(112, 114, 126), rgb(250, 140, 30), rgb(40, 42, 50), 10.5f, 7, Feature::Clamps, 5},  // FIXTURES
      {rgb(150, 152, 164), rgb(248, 240, 220), rgb(96, 98, 110), 13.0f, 7, Feature::Tusk, 0},  // ELEPHANT
      {rgb(62, 52, 52), rgb(190, 30, 40), rgb(30, 26, 26), 14.0f, 8, Feature::Heavy, 0},       // HEAVY
      {rgb(232, 60, 142), rgb(250, 236, 250), rgb(60, 20, 44), 11.0f, 8, Feature::Loops, 0},   // MAX LOOP
      {rgb(236, 112, 22), rgb(30, 30, 30), rgb(26, 26, 30), 12.0f, 9, Feature::Trigger, 0},    // TRIGGER
  }};
  return table;
}

constexpr glm::vec2 kButt{26.0f, 108.0f};
constexpr glm::vec2 kTip{236.0f, 16.0f};
// The fraction of the rod's length covered by the grip. The blank starts here, and the reel seat
// and guides are offset from it, so changing it moves them as well.
constexpr float kGripEnd = 0.27f;
const glm::vec4 kOutline = rgb(16, 22, 30, 230);
const glm::vec4 kLineColour = rgb(235, 240, 245, 220);

// Coordinates along the rod. The length is about 229.3 pixels, `dir` is about (0.92, -0.40) and
// `below` about (0.40, 0.92), which is `dir` turned a quarter turn clockwise on screen.
struct Axis {
  glm::vec2 dir = glm::normalize(kTip - kButt);
  glm::vec2 below{-glm::normalize(kTip - kButt).y, glm::normalize(kTip - kButt).x};  // toward the screen's bottom right
  float length = glm::length(kTip - kButt);
  // 0 is the butt and 1 the tip; 0.27 gives about (82.7, 83.2).
  glm::vec2 at(float t) const { return kButt + dir * (length * t); }
};

void drawLine(PictureCanvas& c, const Axis& axis, const RodLook& look) {
  // The line hangs from the tip in a gentle curve down to the hook.
  std::vector<glm::vec2> points;
  const glm::vec2 tip = axis.at(1.0f);
  const glm::vec2 end{tip.x - 4.0f, 116.0f};
  // Seventeen points from tip to hook, pushed right by up to 7 pixels in the middle: i = 8 gives
  // (241, 66). Both ends stay in place because the sine is zero there.
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.0f;
    const float sag = std::sin(t * 3.14159f) * 7.0f;
    points.emplace_back(glm::mix(tip, end, t) + glm::vec2(sag, 0.0f));
  }
  c.polyline(points, 1.6f, kLineColour);
  // The hook's circle is centred 3 pixels left of the line's end with a radius of 4, so its right
  // side meets the line.
  c.arc(end + glm::vec2(-3.0f, 0.0f), 4.0f, -20.0f, 200.0f, 2.2f, rgb(200, 206, 214));
  if (look.feature == Feature::Floats) {
    for (int i = 0; i < look.featureCount; ++i) {
      // Floats sit on points 5, 8, 11 and so on of the 17, so at most four fit; a fifth would read
      // index 17, past the end.
      const glm::vec2 p = points[static_cast<std::size_t>(5 + i * 3)];
      c.ellipse(p, {6.5f, 9.0f}, 0.0f, kOutline);
      c.ellipse(p, {5.0f, 7.5f}, 0.0f, look.accent);
      // Painting the lower half white leaves the accent colour on the upper half only.
      c.roundedBox(p - glm::vec2(5.0f, 0.0f), p + glm::vec2(5.0f, 7.5f), 4.0f, rgb(250, 250, 250));
      c.line(p - glm::vec2(0.0f, 12.0f), p - glm::vec2(0.0f, 8.0f), 2.0f, kOutline);
    }
  }
}

void drawReel(PictureCanvas& c, const Axis& axis, const RodLook& look) {
  float scale = 1.0f;
  if (look.feature == Feature::BigReel) scale = 1.45f;
  if (look.feature == Feature::Heavy) scale = 1.35f;
  // Adds 0.03 for each pixel of thickness above 7. The 7 pixel rod stays at 1.0, GIANT gets 1.45 +
  // 0.15 = 1.6 and HEAVY 1.35 + 0.21 = 1.56.
  scale += (look.thickness - 7.0f) * 0.03f;
  const glm::vec2 seat = axis.at(kGripEnd + 0.04f);
  // Places the reel so that its top edge runs under the blank, which is drawn later and hides the
  // overlap. At scale 1 and thickness 7 the centre is 15.5 from the rod's middle line and the
  // outline's radius is 13.
  const glm::vec2 centre = seat + axis.below * (12.0f * scale + look.thickness * 0.5f);
  const float r = 11.0f * scale;
  c.line(seat, centre, 5.0f * scale, kOutline);
  c.circle(centre, r + 2.0f, kOutline);
  c.circle(centre, r, shade(look.accent, look.feature == Feature::Heavy ? 0.0f : -0.15f));
  c.circle(centre, r * 0.62f, shade(look.blank, -0.25f));
  c.ring(centre, r * 0.62f, 1.5f, kOutline);
  c.circle(centre, r * 0.22f, rgb(230, 232, 236));
  // Handle and knob.
  const glm::vec2 knob = centre + glm::vec2(r * 0.9f, r * 0.9f);
  // The knob is about 1.27 reel radii from the centre, so it clears the reel's rim. On GIANT its
  // outline reaches near y 124 of 128, so a larger scale leaves little room at the bottom.
  c.line(centre, knob, 3.0f * scale, kOutline);
  c.circle(knob, 3.6f * scale, kOutline);
  c.circle(knob, 2.6f * scale, look.grip);
}

void drawGrip(PictureCanvas& c, const Axis& axis, const RodLook& look) {
  const float w = look.thickness + 7.0f;
  const glm::vec2 a = axis.at(0.0f), b = axis.at(kGripEnd);
  // The outline is 3 pixels wider than the grip, which leaves a border of 1.5 pixels on each side.
  c.line(a, b, w + 3.0f, kOutline);
  if (look.feature == Feature::Tusk) {
    // An ivory butt that curls like a tusk.
    c.line(a, a + axis.dir * 18.0f, w + 2.0f, look.accent);
  }
  // For the tusk the grip starts 18 pixels up the rod, leaving the accent colour visible at the
  // butt. Its round end still reaches back over the ivory by half the width.
  c.line(a + axis.dir * (look.feature == Feature::Tusk ? 18.0f : 0.0f), b, w, look.grip);
  // Grip rings read as texture at any size.
  for (int i = 1; i < 5; ++i) {
    const glm::vec2 p = glm::mix(a, b, static_cast<float>(i) / 5.0f);
    // The bands sit at one to four fifths of the grip and cross it at right angles, ending level
    // with its edges apart from their round caps.
    c.line(p - axis.below * (w * 0.5f), p + axis.below * (w * 0.5f), 1.6f, shade(look.grip, -0.35f));
  }
  c.circle(a, w * 0.55f, kOutline);
  // The cap is drawn after the grip and its bands, so it closes the butt end on top of them.
  c.circle(a, w * 0.45f, shade(look.grip, -0.2f));
  if (look.feature == Feature::Trigger) {
    // The trigger hangs from the grip's lower edge, just short of where the blank begins.
    const glm::vec2 t0 = axis.at(kGripEnd - 0.02f) + axis.below * (w * 0.5f);
    c.arc(t0 + axis.below * 6.0f, 6.0f, 200.0f, 330.0f, 3.0f, look.accent);
    c.line(t0, t0 + axis.below * 9.0f - axis.dir * 3.0f, 3.5f, look.blank);
  }
  if (look.feature == Feature::Balance) {
    // A balance beam across the butt with a weight at each end.
    const glm::vec2 mid = axis.at(0.08f);
    const glm::vec2 e1 = mid + axis.below * 16.0f, e2 = mid - axis.below * 16.0f;
    c.line(e1, e2, 4.0f, kOutline);
    c.line(e1, e2, 2.5f, look.accent);
    c.circle(e1, 5.0f, kOutline);
    c.circle(e1, 4.0f, look.blank);
    c.circle(e2, 5.0f, kOutline);
    c.circle(e2, 4.0f, look.blank);
  }
}

void drawBlank(PictureCanvas& c, const Axis& axis, const RodLook& look) {
  const glm::vec2 a = axis.at(kGripEnd), b = axis.at(1.0f);
  // The tip is 0.3 of the butt's thickness but at least 2.2 pixels, so thin rods stay visible: 7
  // gives 2.2 and 14 gives 4.2. drawGuides repeats this formula, so change both together.
  const float tipWidth = std::max(2.2f, look.thickness * 0.3f);
  c.line(a, b, look.thickness + 3.0f, tipWidth + 2.5f, kOutline);
  c.line(a, b, look.thickness, tipWidth, look.blank);
  // A highlight along the upper edge gives the blank its round, glossy look.
  const float glossy = (look.feature == Feature::Shine || look.feature == Feature::Jewels) ? 0.65f : 0.35f;
  // Subtracting `below` moves the streak toward the upper edge. Its offsets and widths are shares
  // of the blank's own width, so it tapers along with the blank.
  c.line(a - axis.below * (look.thickness * 0.22f), b - axis.below * (tipWidth * 0.2f), look.thickness * 0.28f, tipWidth * 0.25f,
         shade(look.blank, glossy));
}

void drawGuides(PictureCanvas& c, const Axis& axis, const RodLook& look) {
  for (int i = 0; i < look.guides; ++i) {
    const float t =
        kGripEnd + 0.1f + (0.98f - kGripEnd - 0.1f) * static_cast<float>(i) / static_cast<float>(std::max(1, look.guides - 1));
    const float along = (t - kGripEnd) / (1.0f - kGripEnd);
    // The blank's width at this guide, using the same taper as drawBlank, so the wrap and ring
    // follow its surface.
    const float w = glm::mix(look.thickness, std::max(2.2f, look.thickness * 0.3f), along);
    const glm::vec2 p = axis.at(t);
    // A wrap band in the accent colour, and the guide ring under the blank.
    c.line(p - axis.dir * 2.0f, p + axis.dir * 2.0f, w + 2.0f, look.accent);
    float ring = 3.6f - 1.6f * along;
    if (look.feature == Feature::Loops) ring = 6.5f - 2.5f * along;
    // Half the blank, the ring's radius and one more pixel put the ring just under the blank,
    // whatever its width here.
    const glm::vec2 g = p + axis.below * (w * 0.5f + ring + 1.0f);
    c.ring(g, ring, 1.8f, kOutline);
    c.ring(g, ring, 1.0f, look.feature == Feature::Loops ? look.accent : rgb(214, 220, 228));
  }
}

void drawFeature(PictureCanvas& c, const Axis& axis, const RodLook& look) {
  switch (look.feature) {
    case Feature::Knot:
      for (int i = 0; i < look.featureCount; ++i) {
        const glm::vec2 p = axis.at(0.45f + 0.2f * static_cast<float>(i));
        // The rod rises by about 24 degrees, so this turn lays the knots along it.
        c.ellipse(p, {4.5f, 3.0f}, -24.0f, shade(look.blank, -0.4f));
      }
      break;
    case Feature::Leaves:
      for (int i = 0; i < look.featureCount; ++i) {
        const glm::vec2 p = axis.at(0.42f + 0.18f * static_cast<float>(i)) - axis.below * 7.0f;
        // The leaves are turned more steeply than the rod, so they seem to sprout from its upper
        // side.
        c.ellipse(p, {8.0f, 3.6f}, -60.0f, kOutline);
        c.ellipse(p, {7.0f, 2.6f}, -60.0f, rgb(120, 200, 70));
      }
      break;
    case Feature::Waves:
      for (int i = 0; i < 3; ++i) {
        const glm::vec2 p = axis.at(0.45f + 0.15f * static_cast<float>(i));
        c.arc(p, 4.0f, 180.0f, 360.0f, 1.6f, look.accent);
      }
      break;
    case Feature::Gem: {
      const glm::vec2 p = axis.at(kGripEnd);
      // These offsets follow the screen, not the rod, so the diamond stands upright where grip and
      // blank meet. The outline has the same shape, 2 pixels larger.
      const std::array<glm::vec2, 4> gem = {p + glm::vec2(0, -9), p + glm::vec2(7, 0), p + glm::vec2(0, 9), p + glm::vec2(-7, 0)};
      const std::array<glm::vec2, 4> outline = {p + glm::vec2(0, -11), p + glm::vec2(9, 0), p + glm::vec2(0, 11),
                                                p + glm::vec2(-9, 0)};
      c.polygon(outline, kOutline);
      c.polygon(gem, rgb(90, 230, 220));
      c.circle(p + glm::vec2(-2, -3), 1.8f, rgb(255, 255, 255, 220));
      break;
    }
    case Feature::Jewels:
      for (int i = 0; i < look.featureCount; ++i) {
        // Three jewels fall at 0.06, 0.13 and 0.20, on the grip. A fourth would land at 0.27,
        // right at its end.
        const glm::vec2 p = axis.at(0.06f + 0.07f * static_cast<float>(i));
        c.circle(p, 3.6f, kOutline);
        c.circle(p, 2.8f, i == 1 ? rgb(230, 40, 70) : rgb(60, 200, 120));
      }
      break;
    case Feature::Spikes:
      for (int i = 0; i < look.featureCount; ++i) {
        const float t = kGripEnd + 0.08f + 0.1f * static_cast<float>(i);
        const glm::vec2 p = axis.at(t);
        const float w = look.thickness * (1.0f - 0.55f * (t - kGripEnd));
        // The spike's base is sunk into the blank's upper part, using a simpler taper than
        // drawBlank's, and its point leans 2 pixels toward the tip.
        const glm::vec2 base = p - axis.below * (w * 0.45f);
        const std::array<glm::vec2, 3> spike = {base - axis.dir * 3.5f, base + axis.dir * 3.5f,
                                                base - axis.below * 8.0f + axis.dir * 2.0f};
        c.polygon(spike, look.accent);
      }
      break;
    case Feature::Clamps:
      for (int i = 0; i < look.featureCount; ++i) {
        // Five clamps run from 0.34 to 0.86. A sixth would sit at 0.99 and a seventh would pass
        // the tip.
        const glm::vec2 p = axis.at(kGripEnd + 0.07f + 0.13f * static_cast<float>(i));
        c.line(p - axis.below * 7.0f, p + axis.below * 7.0f, 5.0f, kOutline);
        c.line(p - axis.below * 6.0f, p + axis.below * 6.0f, 3.0f, look.accent);
      }
      break;
    case Feature::Tusk: {
      const glm::vec2 a = axis.at(0.0f);
      // The circle passes through the butt, which lies at about 246 degrees seen from its centre.
      // The arc therefore joins the grip near its 250 degree end and curls away below.
      c.arc(a + axis.below * 14.0f, 14.0f, 150.0f, 250.0f, 7.0f, kOutline);
      c.arc(a + axis.below * 14.0f, 14.0f, 150.0f, 250.0f, 5.0f, look.accent);
      break;
    }
    case Feature::Heavy:
      for (int i = 0; i < 3; ++i) {
        const glm::vec2 p = axis.at(kGripEnd + 0.05f + 0.04f * static_cast<float>(i));
        // At 9 pixels each way plus round caps, the bands stand out past the 14 pixel blank and
        // its outline.
        c.line(p - axis.below * 9.0f, p + axis.below * 9.0f, 3.0f, look.accent);
      }
      break;
    case Feature::Trigger:
      // Two sparks by the tip: the fastest rod of the ladder.
      for (int i = 0; i < 2; ++i) {
        const glm::vec2 p = axis.at(0.72f + 0.14f * static_cast<float>(i)) - axis.below * 12.0f;
        const std::array<glm::vec2, 6> bolt = {p + glm::vec2(-2, -8), p + glm::vec2(4, -8), p + glm::vec2(1, -1),
                                               p + glm::vec2(5, -1),  p + glm::vec2(-3, 9), p + glm::vec2(-1, 1)};
        c.polygon(bolt, rgb(255, 220, 40));
      }
      break;
    // Nothing is added here for these. Floats are handled in drawLine, Balance in drawGrip, Shine
    // in drawBlank, BigReel in drawReel and Loops in drawGuides.
    case Feature::None:
    case Feature::Floats:
    case Feature::Balance:
    case Feature::Shine:
    case Feature::BigReel:
    case Feature::Loops:
      break;
  }
}

}  // namespace

bc::TexturePtr makeRodPicture(FishingRod rod) {
  PictureCanvas canvas(kRodPictureWidth, kRodPictureHeight);
  const std::string name = "FishingRod/" + std::to_string(resourceNumber(rod));
  // Checked before the table is indexed. An invalid rod gives a transparent picture that still has
  // the full size and a name.
  if (!isValid(rod)) return canvas.toTexture(name);
  const RodLook& look = looks()[static_cast<std::size_t>(rod)];
  const Axis axis;
  // The order matters: the blank must cover the reel's seat, the grip must cover the blank's lower
  // end, and the features come last because jewels and the gem lie on the grip.
  drawLine(canvas, axis, look);
  drawReel(canvas, axis, look);
  drawBlank(canvas, axis, look);
  drawGuides(canvas, axis, look);
  drawGrip(canvas, axis, look);
  drawFeature(canvas, axis, look);
  return canvas.toTexture(name);
}

}  // namespace brine::pictures
