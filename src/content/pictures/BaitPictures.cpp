// The thirteen bait pictures, one drawing each, on a 128 x 128 transparent canvas. Each bait is
// drawn large with a dark outline so it still reads on a small tile of a phone screen.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/pictures/PictureCanvas.h"
#include "content/pictures/ProgressPictures.h"

namespace brine::pictures {
namespace {
// Paints one bait at a time into a fresh transparent canvas and hands it back as a texture.
// makeBaitPicture picks a painter by enum value, and that painter stacks shapes with fixed pixel
// coordinates. Each shape blends over what is already there, so the order of calls is the depth
// order: far parts first, highlights and details last. A dark border comes from drawing a slightly
// larger shape in kInk and then the coloured one on top, so both must move together. The hook and
// fish painters are shared by several baits, while the rest serve one drawing, or two for the
// crayfish.
const glm::vec4 kInk = rgb(20, 24, 32, 235);
const glm::vec4 kHookSteel = rgb(196, 204, 216);

// A circle hook: a thick round bend, a point turned in toward the shank, and an eye on top.
void hook(PictureCanvas& c, glm::vec2 centre, float size) {
  const float r = 16.0f * size;
  // Angles grow clockwise with 0 at the right, so -10 to 200 runs from just above the right side,
  // through the bottom, to the upper left. That leaves the top open for the point and the shank.
  c.arc(centre, r, -10.0f, 200.0f, 7.0f * size, kInk);
  c.arc(centre, r, -10.0f, 200.0f, 4.5f * size, kHookSteel);
  const glm::vec2 shankTop = centre + glm::vec2(-r, -r * 1.6f);
  // Starts the shank low enough to overlap the end of the bend. At size 1 the shank begins at
  // (-15.7, -0.3) from the centre and the arc ends at (-15.0, -5.5), so no gap shows between them.
  const glm::vec2 shankBottom = centre + glm::vec2(-r * 0.98f, r * 0.33f * -1.0f + 5.0f * size);
  c.line(shankBottom, shankTop, 7.0f * size, kInk);
  c.line(shankBottom, shankTop, 4.5f * size, kHookSteel);
  // The ring's centre lies one ring radius above the shank, so its band passes through the shank's
  // top and the eye looks attached.
  c.ring(shankTop + glm::vec2(0.0f, -4.0f * size), 4.0f * size, 4.5f * size, kInk);
  c.ring(shankTop + glm::vec2(0.0f, -4.0f * size), 4.0f * size, 2.5f * size, kHookSteel);
  // This is where the arc begins: cos and sin of -10 degrees are about 0.98 and -0.17. If the
  // arc's start angle changes, these factors must follow or the point comes loose from the bend.
  const glm::vec2 pointBase = centre + glm::vec2(r * 0.98f, -r * 0.17f);
  const std::array<glm::vec2, 3> point = {pointBase + glm::vec2(-3.0f, 2.0f) * size, pointBase + glm::vec2(4.0f, 2.0f) * size,
                                          pointBase + glm::vec2(-4.0f, -9.0f) * size};
  c.polygon(point, kInk);
}

// A fish seen from the side: body, tail, fin and eye. `facing` is +1 for a fish swimming right.
void fish(PictureCanvas& c, glm::vec2 centre, glm::vec2 body, const glm::vec4& back, const glm::vec4& belly, float facing) {
  // The tail is rooted inside the body, at 0.9 of its half-length, and drawn before it, so the
  // body hides the joint. For a half-size of 40 by 17 the root is 36 pixels behind the centre and
  // the tail runs 22.1 further. Horizontal offsets carry `facing`, so -1 mirrors the fish.
  const glm::vec2 tailRoot = centre - glm::vec2(facing * body.x * 0.9f, 0.0f);
  const std::array<glm::vec2, 3> tail = {tailRoot, tailRoot + glm::vec2(-facing * body.y * 1.3f, -body.y * 1.0f),
                                         tailRoot + glm::vec2(-facing * body.y * 1.3f, body.y * 1.0f)};
  const std::array<glm::vec2, 3> tailInk = {tailRoot + glm::vec2(facing * 2.0f, 0.0f),
                                            tailRoot + glm::vec2(-facing * (body.y * 1.3f + 3.0f), -body.y * 1.0f - 3.0f),
                                            tailRoot + glm::vec2(-facing * (body.y * 1.3f + 3.0f), body.y * 1.0f + 3.0f)};
  c.polygon(tailInk, kInk);
  c.polygon(tail, back);
  c.ellipse(centre, body + glm::vec2(2.5f), 0.0f, kInk);
  c.ellipse(centre, body, 0.0f, back);
  // The belly is shifted down and shrunk so that it stays inside the body: its lowest point is 0.4
  // + 0.5 = 0.9 of the body's half-height.
  c.ellipse(centre + glm::vec2(0.0f, body.y * 0.4f), glm::vec2(body.x * 0.85f, body.y * 0.5f), 0.0f, belly);
  const glm::vec2 eye = centre + glm::vec2(facing * body.x * 0.6f, -body.y * 0.25f);
  c.circle(eye, body.y * 0.24f, rgb(250, 250, 250));
  c.circle(eye + glm::vec2(facing * 1.0f, 0.0f), body.y * 0.13f, kInk);
}

void stripBait(PictureCanvas& c) {
  hook(c, {70.0f, 76.0f}, 1.6f);
  // The pink strip of bait threaded on the bend.
  const std::array<glm::vec2, 6> strip = {glm::vec2(84, 92),  glm::vec2(106, 98), glm::vec2(116, 116),
                                          glm::vec2(98, 120), glm::vec2(84, 108), glm::vec2(76, 98)};
  std::array<glm::vec2, 6> ink = strip;
  // Pushes each corner 3 pixels away from a point inside the strip to form the border. Corner (84,
  // 92) moves to about (82.0, 89.7). No corner may sit exactly on (96, 106), because normalizing a
  // zero vector divides by zero.
  for (auto& p : ink) p += glm::normalize(p - glm::vec2(96, 106)) * 3.0f;
  c.polygon(ink, kInk);
  c.polygon(strip, rgb(244, 140, 150));
  c.line({88, 100}, {106, 112}, 3.0f, rgb(255, 200, 206));
}

void chum(PictureCanvas& c) {
  const std::array<glm::vec2, 4> bucketInk = {glm::vec2(22, 44), glm::vec2(106, 44), glm::vec2(96, 122), glm::vec2(32, 122)};
  const std::array<glm::vec2, 4> bucket = {glm::vec2(26, 48), glm::vec2(102, 48), glm::vec2(93, 118), glm::vec2(35, 118)};
  // 180 to 360 degrees is the upper half circle, since y grows downward. The handle goes first so
  // that the bucket covers its two ends.
  c.arc({64, 48}, 34.0f, 180.0f, 360.0f, 5.0f, kInk);
  c.polygon(bucketInk, kInk);
  c.polygon(bucket, rgb(70, 140, 200));
  // The bands' round caps reach 2 pixels past the given ends. At y 70 the blue spans about 28.8 to
  // 99.2, so the caps stop on the dark border and do not stick out of the bucket.
  c.line({30, 70}, {98, 70}, 4.0f, rgb(40, 100, 160));
  c.line({33, 96}, {95, 96}, 4.0f, rgb(40, 100, 160));
  // Chunks heaped over the rim.
  const std::array<glm::vec3, 7> chunks = {glm::vec3(40, 44, 11), glm::vec3(58, 38, 13), glm::vec3(78, 40, 12),
                                           glm::vec3(92, 46, 9),  glm::vec3(50, 30, 9),  glm::vec3(70, 26, 10),
                                           glm::vec3(62, 48, 10)};
  // Each chunk is x, y and radius. Outline, fill and highlight are finished before the next chunk
  // starts, so later entries in the array lie in front of earlier ones.
  for (const auto& k : chunks) {
    c.circle({k.x, k.y}, k.z + 2.5f, kInk);
    c.circle({k.x, k.y}, k.z, rgb(196, 54, 60));
    c.circle({k.x - k.z * 0.3f, k.y - k.z * 0.3f}, k.z * 0.35f, rgb(236, 120, 120));
  }
}

void baitBall(PictureCanvas& c) {
  // The translucent disc goes first and tints only the background, leaving the fish at full
  // strength.
  c.circle({64, 64}, 54.0f, rgb(40, 110, 170, 90));
  // Little fish turning in a ball, in two rings.
  for (int ringIndex = 0; ringIndex < 2; ++ringIndex) {
    const int count = ringIndex == 0 ? 9 : 5;
    const float radius = ringIndex == 0 ? 38.0f : 16.0f;
    for (int i = 0; i < count; ++i) {
      // The inner ring is turned by 0.4 radians so that its five fish do not start on the same
      // spoke as the outer nine.
      const float a = (static_cast<float>(i) / static_cast<float>(count)) * 6.2832f + static_cast<float>(ringIndex) * 0.4f;
      const glm::vec2 p(64.0f + std::cos(a) * radius, 64.0f + std::sin(a) * radius);
      // A positive sine is the lower half of the ball, where fish face left, while the upper half
      // faces right. Together they seem to circle clockwise. The fish are only mirrored, not
      // rotated.
      fish(c, p, {9.0f, 4.0f}, rgb(170, 190, 210), rgb(236, 242, 248), std::sin(a) > 0.0f ? -1.0f : 1.0f);
    }
  }
  fish(c, {64, 64}, {9.0f, 4.0f}, rgb(170, 190, 210), rgb(236, 242, 248), 1.0f);
}

void deadBait(PictureCanvas& c) {
  fish(c, {66, 70}, {40.0f, 17.0f}, rgb(150, 156, 150), rgb(206, 210, 200), 1.0f);
  // Crossed-out eye and a hook through the back.
  const glm::vec2 eye(90, 66);
  // Hides the eye that fish() has already drawn. That eye sits at (66 + 40 * 0.6, 70 - 17 * 0.25)
  // = (90, 65.75) with a radius of about 4.1, so a 5.5 disc covers it. Moving or resizing the fish
  // means moving this patch.
  c.circle(eye, 5.5f, rgb(230, 230, 226));
  c.line(eye - glm::vec2(4, 4), eye + glm::vec2(4, 4), 2.5f, kInk);
  c.line(eye + glm::vec2(-4, 4), eye + glm::vec2(4, -4), 2.5f, kInk);
  // The bend's dark edge reaches down to y 59.6 while the fish's back is near y 53 here, so the
  // hook overlaps the body by about 6 pixels.
  hook(c, {60, 44}, 0.8f);
}

void circleHooks(PictureCanvas& c) {
  // The two hooks only just clear each other: this one's dark edge ends near x 68.6 and the next
  // one's bend starts near 69.5. Enlarging either makes them overlap.
  hook(c, {44, 82}, 1.25f);
  hook(c, {90, 74}, 1.05f);
  c.line({44, 38}, {86, 30}, 1.6f, rgb(235, 240, 245, 200));
}

void cutBait(PictureCanvas& c) {
  // Three steaks of fish with skin along one side.
  const std::array<glm::vec3, 3> pieces = {glm::vec3(38, 52, -14), glm::vec3(84, 58, 12), glm::vec3(60, 96, -4)};
  // Each piece is x, y and a turn in degrees, applied to its three ellipses so that they stay
  // aligned.
  for (const auto& p : pieces) {
    c.ellipse({p.x, p.y}, {27.0f, 19.0f}, p.z, kInk);
    c.ellipse({p.x, p.y}, {24.5f, 16.5f}, p.z, rgb(120, 130, 140));
    // The flesh is shifted right and down within the skin, so the skin shows as a wider band on
    // the upper left than on the lower right.
    c.ellipse({p.x + 1.5f, p.y + 2.0f}, {21.0f, 13.0f}, p.z, rgb(240, 150, 130));
    c.circle({p.x + 2.0f, p.y + 2.0f}, 4.0f, rgb(250, 236, 220));
    c.arc({p.x + 2.0f, p.y + 2.0f}, 11.0f, 200.0f, 300.0f, 1.8f, rgb(250, 200, 180));
  }
}

// A crayfish seen from above: tail fan at the bottom, claws at the top.
void crayfish(PictureCanvas& c, const glm::vec4& shell, bool lure) {
  const glm::vec4 dark = shade(shell, -0.3f);
  // Draws both halves from one set of numbers, mirrored about x 64. The limbs come before the body
  // so that it covers their inner ends.
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    c.line({64 + s * 8, 48}, {64 + s * 26, 26}, 6.0f, kInk);
    c.line({64 + s * 8, 48}, {64 + s * 26, 26}, 4.0f, dark);
    // The turn takes the sign of the side, so each claw's tip leans outward.
    c.ellipse({64 + s * 30, 18}, {9.0f, 14.0f}, s * 20.0f, kInk);
    c.ellipse({64 + s * 30, 18}, {7.0f, 12.0f}, s * 20.0f, shell);
    c.line({64 + s * 4, 30}, {64 + s * 22, 2}, 1.6f, kInk);
    // The feet are 9 pixels apart but the hips only 7, which makes the legs fan out toward the
    // tail.
    for (int leg = 0; leg < 3; ++leg) c.line({64 + s * 10, 60.0f + leg * 7.0f}, {64 + s * 26, 66.0f + leg * 9.0f}, 2.5f, kInk);
  }
  c.ellipse({64, 60}, {15.0f, 22.0f}, 0.0f, kInk);
  c.ellipse({64, 60}, {12.5f, 19.5f}, 0.0f, shell);
  for (int seg = 0; seg < 4; ++seg) {
    const float y = 86.0f + static_cast<float>(seg) * 8.0f;
    // The segments are 8 pixels apart and 12 tall, so each overlaps the one above. Their
    // half-width shrinks by one pixel a step, from 11 to 8, to taper the tail.
    c.ellipse({64, y}, {11.0f - seg, 6.0f}, 0.0f, kInk);
    c.ellipse({64, y}, {9.0f - seg, 4.5f}, 0.0f, seg % 2 == 0 ? shell : dark);
  }
  const std::array<glm::vec2, 5> fan = {glm::vec2(64, 112), glm::vec2(48, 124), glm::vec2(58, 126), glm::vec2(70, 126),
                                        glm::vec2(80, 124)};
  c.polygon(fan, dark);
  c.circle({58, 46}, 2.6f, kInk);
  c.circle({70, 46}, 2.6f, kInk);
  if (lure) {
    // The lure's diving lip and a treble hook under the body.
    const std::array<glm::vec2, 4> lip = {glm::vec2(52, 112), glm::vec2(76, 112), glm::vec2(84, 126), glm::vec2(44, 126)};
    // The lip is translucent and lies over the tail fan, which still shows through it.
    c.polygon(lip, rgb(230, 240, 250, 200));
    c.line({64, 70}, {100, 74}, 2.0f, kHookSteel);
    c.arc({104, 80}, 6.0f, -90.0f, 160.0f, 2.4f, kHookSteel);
    c.arc({98, 84}, 6.0f, 0.0f, 230.0f, 2.4f, kHookSteel);
    c.circle({64, 58}, 5.0f, rgb(255, 236, 120));
  }
}

void cricket(PictureCanvas& c) {
  const glm::vec4 body = rgb(92, 64, 36);
  // Long jumping legs first, then the body over them.
  c.polyline(std::array<glm::vec2, 3>{glm::vec2(74, 70), glm::vec2(100, 44), glm::vec2(116, 96)}, 6.0f, kInk);
  // Repeats the points of the dark pass above with a thinner line. The two lists must stay equal
  // or the border becomes uneven.
  c.polyline(std::array<glm::vec2, 3>{glm::vec2(74, 70), glm::vec2(100, 44), glm::vec2(116, 96)}, 3.5f, body);
  c.polyline(std::array<glm::vec2, 3>{glm::vec2(66, 74), glm::vec2(86, 56), glm::vec2(100, 104)}, 5.0f, kInk);
  for (int leg = 0; leg < 2; ++leg) c.line({48.0f + leg * 10.0f, 78}, {38.0f + leg * 8.0f, 100}, 3.0f, kInk);
  // A negative turn is counter-clockwise, so the body's right end is raised. The highlight uses
  // the same angle to stay parallel.
  c.ellipse({66, 68}, {34.0f, 15.0f}, -8.0f, kInk);
  c.ellipse({66, 68}, {31.5f, 12.5f}, -8.0f, body);
  c.ellipse({70, 62}, {24.0f, 6.0f}, -8.0f, shade(body, 0.25f));
  c.circle({30, 70}, 12.0f, kInk);
  c.circle({30, 70}, 9.5f, shade(body, -0.2f));
  c.circle({26, 66}, 2.6f, rgb(240, 240, 230));
  // Both feelers start about 10 pixels from the head's centre, inside its 12 pixel outline, so
  // they look joined to it.
  c.polyline(std::array<glm::vec2, 3>{glm::vec2(24, 62), glm::vec2(12, 30), glm::vec2(30, 8)}, 1.8f, kInk);
  c.polyline(std::array<glm::vec2, 3>{glm::vec2(28, 60), glm::vec2(26, 28), glm::vec2(50, 10)}, 1.8f, kInk);
}

void leeches(PictureCanvas& c) {
  // Two dark leeches, each a thick wavy body with a sucker at each end.
  for (int k = 0; k < 2; ++k) {
    std::vector<glm::vec2> body;
    const float y0 = 44.0f + static_cast<float>(k) * 42.0f;
    for (int i = 0; i <= 20; ++i) {
      const float t = static_cast<float>(i) / 20.0f;
      // Samples 1.2 sine waves at 21 points, 10 pixels high either way, with the second leech one
      // radian out of step. For the first leech at i = 10, x is 64 and y is about 38.1.
      body.emplace_back(16.0f + t * 96.0f, y0 + std::sin(t * 6.2832f * 1.2f + static_cast<float>(k)) * 10.0f);
    }
    c.polyline(body, 19.0f, kInk);
    c.polyline(body, 15.0f, k == 0 ? rgb(60, 46, 60) : rgb(44, 58, 46));
    // Drops two points at each end, leaving 17 of 21, so the stripe stops short of the body's
    // ends.
    std::vector<glm::vec2> stripe(body.begin() + 2, body.end() - 2);
    for (auto& p : stripe) p.y -= 3.0f;
    c.polyline(stripe, 3.0f, k == 0 ? rgb(200, 120, 60) : rgb(190, 170, 60));
    c.circle(body.front(), 7.0f, rgb(30, 24, 30));
    c.circle(body.back(), 9.0f, rgb(30, 24, 30));
  }
}

void spinner(PictureCanvas& c) {
  // Shaft with the eye at the top, a spinning blade beside it, bead body and a treble hook.
  c.line({64, 10}, {64, 92}, 3.0f, kInk);
  c.line({64, 10}, {64, 92}, 1.8f, kHookSteel);
  c.ring({64, 10}, 5.0f, 2.5f, kHookSteel);
  c.ellipse({84, 40}, {13.0f, 24.0f}, 18.0f, kInk);
  c.ellipse({84, 40}, {11.0f, 22.0f}, 18.0f, rgb(214, 220, 232));
  c.ellipse({80, 34}, {4.0f, 12.0f}, 18.0f, rgb(255, 255, 255, 220));
  c.line({64, 22}, {76, 22}, 2.0f, kHookSteel);
  const std::array<glm::vec4, 3> beads = {rgb(230, 50, 50), rgb(250, 210, 40), rgb(230, 50, 50)};
  for (int i = 0; i < 3; ++i) {
    // The beads are 11 pixels apart but their outlines are 14 across, so each overlaps the one
    // above by 3 pixels.
    c.circle({64.0f, 54.0f + i * 11.0f}, 7.0f, kInk);
    c.circle({64.0f, 54.0f + i * 11.0f}, 5.5f, beads[static_cast<std::size_t>(i)]);
  }
  for (int prong = -1; prong <= 1; ++prong) {
    const glm::vec2 base(64.0f, 96.0f);
    c.arc(base + glm::vec2(static_cast<float>(prong) * 9.0f, 12.0f), 9.0f, prong < 0 ? 0.0f : (prong > 0 ? -180.0f : -60.0f),
          prong < 0 ? 180.0f : (prong > 0 ? 0.0f : 120.0f), 3.0f, kHookSteel);
  }
}

void mackerel(PictureCanvas& c) {
  fish(c, {64, 66}, {46.0f, 16.0f}, rgb(40, 120, 130), rgb(226, 236, 236), 1.0f);
  // The tiger stripes on the back.
  for (int i = 0; i < 6; ++i) {
    const float x = 34.0f + static_cast<float>(i) * 11.0f;
    // The stripes stop at y 64, about where the belly colour begins: its ellipse tops out at 66 +
    // 6.4 - 8 = 64.4.
    c.polyline(std::array<glm::vec2, 3>{glm::vec2(x, 52), glm::vec2(x + 5, 58), glm::vec2(x, 64)}, 3.0f, rgb(16, 50, 60));
  }
  c.line({28, 70}, {100, 70}, 2.0f, rgb(190, 210, 210));
}

void freshMeat(PictureCanvas& c) {
  const std::array<glm::vec2, 7> steak = {glm::vec2(18, 60),  glm::vec2(40, 26),  glm::vec2(86, 22), glm::vec2(114, 48),
                                          glm::vec2(106, 96), glm::vec2(64, 112), glm::vec2(24, 96)};
  std::array<glm::vec2, 7> ink = steak;
  // Moves each corner 4 pixels away from the middle for the border. As with any normalized offset,
  // a corner placed on (66, 66) itself would break it.
  for (auto& p : ink) p += glm::normalize(p - glm::vec2(66, 66)) * 4.0f;
  c.polygon(ink, kInk);
  c.polygon(steak, rgb(250, 236, 220));
  std::array<glm::vec2, 7> lean = steak;
  // Pulls each corner 14 percent of the way to the middle, so the uncovered edge reads as a rim of
  // fat. Corner (18, 60) moves to about (24.7, 60.8).
  for (auto& p : lean) p = glm::mix(p, glm::vec2(66, 66), 0.14f);
  c.polygon(lean, rgb(196, 40, 48));
  // Marbling and the round bone.
  c.polyline(std::array<glm::vec2, 4>{glm::vec2(36, 62), glm::vec2(56, 54), glm::vec2(72, 66), glm::vec2(96, 58)}, 2.5f,
             rgb(246, 200, 196));
  c.polyline(std::array<glm::vec2, 3>{glm::vec2(44, 86), glm::vec2(64, 80), glm::vec2(84, 90)}, 2.5f, rgb(246, 200, 196));
  c.circle({80, 44}, 11.0f, kInk);
  c.circle({80, 44}, 9.0f, rgb(250, 246, 236));
  c.circle({80, 44}, 4.0f, rgb(220, 190, 170));
}
}  // namespace

// A value that matches no case still yields a named texture, fully transparent. A new bait needs a
// case here and a count in the enum that covers it, since registration loops up to that count.
bc::TexturePtr makeBaitPicture(BiatType bait) {
  PictureCanvas canvas(kBaitPictureSize, kBaitPictureSize);
  switch (bait) {
    case BiatType::CIRCLE_HOOK_STRIP_BAIT:
      stripBait(canvas);
      break;
    case BiatType::CHUM:
      chum(canvas);
      break;
    case BiatType::BAIT_BALLING:
      baitBall(canvas);
      break;
    case BiatType::DEAD_BAIT:
      deadBait(canvas);
      break;
    case BiatType::CIRCLE_HOOKS:
      circleHooks(canvas);
      break;
    case BiatType::CUT_BAIT:
      cutBait(canvas);
      break;
    case BiatType::CRAW:
      crayfish(canvas, rgb(176, 70, 44), false);
      break;
    case BiatType::CRICKETS:
      cricket(canvas);
      break;
    case BiatType::LEECHES:
      leeches(canvas);
      break;
    case BiatType::REBEL_WEE_CRAW:
      crayfish(canvas, rgb(240, 140, 30), true);
      break;
    case BiatType::INLINE_SPINNER_BAIT:
      spinner(canvas);
      break;
    case BiatType::MACKEREL:
      mackerel(canvas);
      break;
    case BiatType::FRESH_MEAT:
      freshMeat(canvas);
      break;
  }
  // The name is built the same way as the path under which registerProgressPictures registers this
  // bait, so the two should change together.
  return canvas.toTexture("Biat/" + std::to_string(resourceNumber(bait)));
}

}  // namespace brine::pictures
