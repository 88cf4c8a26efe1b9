// The fish: 3D models "Fish/1".."Fish/14" and their pictures "FishObjectiveLogo/n" (task tiles,
// transparent) and "FishTitleObjective/n" (the large picture on a sea-blue badge).
#include "content/models/FishModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/models/FishDesigns.h"
#include "content/models/MeshKit.h"
#include "content/models/Raster.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture.h"

namespace brine::models {
namespace {
// Turns a fish description into a triangle mesh and into two painted pictures. Both routes sample
// the same body functions, fin shapes, eye placement and skin colour, but details such as teeth,
// barbels and the lure's stalk are written out once in buildFishMesh and once in paintFish, so a
// change to one has to be repeated in the other. For a picture, fitFish first finds the scale and
// origin, and paintFish then draws everything through that SideView. registerFish ties mesh and
// pictures to their resource names and leaves the building to callbacks.
constexpr float kPi = 3.14159265358979f;

std::shared_ptr<bc::Mesh> buildFishMesh(const FishDesign& d) {
  MeshKit kit;
  const float B = bodyLength(d);
  const float L = d.length;

  std::vector<Section> sections;
  const int rings = 30;
  for (int i = 0; i <= rings; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(rings);
    // The first gap is about 0.023 of the body, against 0.033 for even spacing, and the gaps in
    // the middle grow to about 0.039.
    float t = u * u * (3.0f - 2.0f * u) * 0.35f + u * 0.65f;  // denser rings at both ends
    sections.push_back({-t * B, halfWidthAt(d, t), halfHeightAt(d, t), centreYAt(d, t)});
  }
  sections.push_back({-B, 0.0f, 0.0f, centreYAt(d, 1.0f)});
  // The sine of the angle is the height on the side that skinColour expects: -1 at the belly, 1 at
  // the back. paintFish derives the same value per pixel, so the pattern falls in the same place
  // in both.
  kit.body(sections, 22, [&](float, float angle, const glm::vec3& p) { return skinColour(d, p.z, std::sin(angle)); });

  // Fins.
  for (const FinShape& fin : finShapes(d)) {
    std::vector<glm::vec3> outline;
    switch (fin.kind) {
      case FinShape::Kind::MidPlane:
        // Outline points are (z, y), so p.x goes to the z axis and p.y to the y axis.
        for (glm::vec2 p : fin.outline) outline.push_back({0.0f, p.y, p.x});
        kit.fin(outline, fin.colour);
        break;
      case FinShape::Kind::Flat: {
        // For flukes the second coordinate is read as sideways reach, and the whole fin lies at
        // the centre height of the tail root.
        float cy = centreYAt(d, 1.0f);
        for (glm::vec2 p : fin.outline) outline.push_back({p.y, cy, p.x});
        kit.fin(outline, fin.colour);
        break;
      }
      case FinShape::Kind::Paired:
        for (float side : {1.0f, -1.0f}) {
          outline.clear();
          // The first outline point is the root of a paired fin, so the outline must not be empty
          // and must start where the fin joins the body.
          const glm::vec2 base = fin.outline[0];
          float t = std::clamp(-base.x / B, 0.0f, 1.0f);
          // Starting at 95% of the half width sinks the root slightly into the flank, which avoids
          // a visible gap.
          float w = halfWidthAt(d, t) * 0.95f;
          for (glm::vec2 p : fin.outline) {
            // The further a point lies from the root, the further it stands off the body: 0.2
            // units away gives 0.09 units of extra sideways offset.
            float reach = glm::length(p - base);
            outline.push_back({side * (w + reach * 0.45f), p.y, p.x});
          }
          kit.fin(outline, fin.colour);
        }
        break;
    }
  }

  // Eyes: a pale ring, a dark pupil; the monster's glow.
  const glm::vec3 eye = eyePlacement(d);
  // The eye placement holds z, y and radius in that order, so eye.x is a position along the fish
  // and eye.z a size.
  const float eyeT = std::clamp(-eye.x / B, 0.0f, 1.0f);
  const float eyeX = halfWidthAt(d, eyeT) * 0.86f;
  for (float side : {1.0f, -1.0f}) {
    kit.ellipsoid({side * eyeX, eye.y, eye.x}, glm::vec3(eye.z * 0.5f, eye.z, eye.z), rgb(236, 232, 210), 12);
    // With eye radius r the pupil reaches 0.28r + 0.35r = 0.63r outward, past the 0.5r of the pale
    // ellipsoid. Making it thinner or moving it inward can hide it inside the white.
    kit.ellipsoid({side * (eyeX + eye.z * 0.28f), eye.y, eye.x}, glm::vec3(eye.z * 0.35f, eye.z * 0.62f, eye.z * 0.62f),
                  d.eyeColour, 10);
  }

  // Mouth line.
  {
    float t = 0.035f;
    float h = halfHeightAt(d, t), w = halfWidthAt(d, t);
    // The fixed 0.004 keeps the mouth from vanishing where the head is very low.
    kit.ellipsoid({0.0f, centreYAt(d, t) - h * 0.15f, -t * B * 0.4f}, {w * 0.75f, h * 0.22f + 0.004f, 0.012f * L},
                  rgb(40, 28, 30), 12);
  }

  if (d.bill > 0.0f) {
    // The bill starts slightly behind the mouth, inside the head, so that its root is covered, and
    // runs ahead to positive z.
    float cy = centreYAt(d, 0.02f);
    kit.tube({0.0f, cy, -0.02f * L}, {0.0f, cy + 0.01f * L, d.bill * L}, 0.028f * L, 0.003f * L, 8, mix(d.back, d.belly, 0.35f));
  }
  if (d.barbels) {
    float cy = centreYAt(d, 0.03f);
    for (float side : {1.0f, -1.0f})
      for (float drop : {0.0f, 1.0f}) {
        // Each whisker is two tubes that meet at m with the same radius, so the bend shows no
        // step. The second whisker on a side starts 0.02 of the length lower and hangs further
        // down.
        glm::vec3 a(side * 0.03f * L, cy - drop * 0.02f * L, -0.01f * L);
        glm::vec3 m(side * 0.16f * L, cy - 0.03f * L - drop * 0.05f * L, -0.06f * L);
        glm::vec3 b(side * 0.24f * L, cy - 0.09f * L - drop * 0.08f * L, -0.16f * L);
        kit.tube(a, m, 0.007f * L, 0.005f * L, 5, rgb(60, 48, 30));
        kit.tube(m, b, 0.005f * L, 0.002f * L, 5, rgb(60, 48, 30));
      }
  }
  if (d.teeth) {
    float t0 = 0.01f, t1 = 0.07f;
    for (int i = 0; i < 5; ++i) {
      // Five teeth a side sit at t = 0.01, 0.025, 0.04, 0.055 and 0.07, each placed by the body's
      // width and height at that point.
      float t = t0 + (t1 - t0) * static_cast<float>(i) / 4.0f;
      float h = halfHeightAt(d, t), w = halfWidthAt(d, t);
      float y = centreYAt(d, t) - h * 0.12f, z = -t * B;
      float size = 0.012f * L + h * 0.12f;
      for (float side : {1.0f, -1.0f})
        kit.fin({{side * w * 0.9f, y, z}, {side * w * 0.9f, y - size, z - size * 0.3f}, {side * w * 0.9f, y, z - size * 0.6f}},
                rgb(244, 240, 226));
    }
  }
  if (d.lure) {
    // Top of the head at a tenth of the body. The stalk rises from just under it, bends at m and
    // ends ahead of the mouth, where the glowing ball sits. fitFish reserves room for this reach,
    // so longer stalks need a change there too.
    float cy = centreYAt(d, 0.1f) + halfHeightAt(d, 0.1f);
    glm::vec3 a(0.0f, cy * 0.9f, -0.1f * B);
    glm::vec3 m(0.0f, cy + 0.16f * L, -0.02f * L);
    glm::vec3 b(0.0f, cy + 0.12f * L, 0.1f * L);
    kit.tube(a, m, 0.009f * L, 0.006f * L, 6, d.back);
    kit.tube(m, b, 0.006f * L, 0.004f * L, 6, d.back);
    kit.ellipsoid(b, glm::vec3(0.03f * L), d.accent, 12);
  }
  return kit.build(std::string("Fish_") + std::string(enumName(d.type)));
}

// Builds the mesh on the first request for a type and hands out the same one afterwards, so
// editing a returned mesh alters every fish of that type. The enum value is the index and must
// stay below 14; a longer enum needs a longer array.
const std::shared_ptr<bc::Mesh>& fishMesh(FishType type) {
  static std::array<std::shared_ptr<bc::Mesh>, 14> meshes;
  auto& m = meshes[static_cast<std::size_t>(type)];
  if (!m) m = buildFishMesh(fishDesign(type));
  return m;
}

// --- pictures ----------------------------------------------------------------------------------

struct SideView {
  glm::vec2 origin;  // picture point of the fish's (z, y) = (0, 0)
  float scale;       // picture pixels per world unit
  // Picture y grows downward, so height is subtracted. With origin (100, 60) and scale 50, the
  // point z = -1, y = 0.2 lands at (50, 50).
  glm::vec2 at(float z, float y) const { return {origin.x + z * scale, origin.y - y * scale}; }
};

// Fits the fish, mouth to the right, into the box (x, y, w, h).
SideView fitFish(const FishDesign& d, glm::vec4 box) {
  // Leaves 5% of the length behind the tail and 3% ahead of whatever reaches furthest forward:
  // mouth, bill or lure.
  float zMin = -d.length * 1.05f, zMax = std::max(d.bill, d.lure ? 0.1f : 0.0f) * d.length + d.length * 0.03f;
  float yMax = 0.0f, yMin = 0.0f;
  // Flat fins are left out because their second coordinate is a sideways reach, not a height.
  for (const FinShape& f : finShapes(d))
    if (f.kind != FinShape::Kind::Flat)
      for (glm::vec2 p : f.outline) {
        yMax = std::max(yMax, p.y);
        yMin = std::min(yMin, p.y);
      }
  for (int i = 0; i <= 20; ++i) {
    float t = static_cast<float>(i) / 20.0f;
    yMax = std::max(yMax, centreYAt(d, t) + halfHeightAt(d, t));
    yMin = std::min(yMin, centreYAt(d, t) - halfHeightAt(d, t));
  }
  if (d.lure) yMax += d.length * 0.2f;
  // The tighter direction decides, so the fish keeps its proportions. A fish of length 1 without a
  // bill spans 1.08; in a box of 112 by 104 with a height of 0.5 that gives min(103.7, 208) =
  // 103.7.
  float scale = std::min(box.z / (zMax - zMin), box.w / (yMax - yMin));
  float cx = box.x + box.z * 0.5f, cy = box.y + box.w * 0.5f;
  // Solves SideView::at backwards so that the middle of the fish's extent falls on the middle of
  // the box. In the example above the middle is z = -0.51, so the origin sits about 53 pixels
  // right of centre.
  return {{cx - (zMax + zMin) * 0.5f * scale, cy + (yMax + yMin) * 0.5f * scale}, scale};
}

// Runs along the back from mouth to tail and returns along the belly, giving a closed loop of 82
// points that does not cross itself at the tail.
std::vector<glm::vec2> bodyOutline(const FishDesign& d, const SideView& v) {
  std::vector<glm::vec2> pts;
  const float B = bodyLength(d);
  const int n = 40;
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / n;
    pts.push_back(v.at(-t * B, centreYAt(d, t) + halfHeightAt(d, t)));
  }
  for (int i = n; i >= 0; --i) {
    float t = static_cast<float>(i) / n;
    pts.push_back(v.at(-t * B, centreYAt(d, t) - halfHeightAt(d, t)));
  }
  return pts;
}

// Later shapes cover earlier ones, so the order is part of the picture: rim, mid-plane and flat
// fins, bill, body, paired fins, then the face. An outline width of 0 leaves out the white rim.
void paintFish(Raster& r, const FishDesign& d, const SideView& v, float outline) {
  const float B = bodyLength(d);
  const std::vector<FinShape> fins = finShapes(d);
  const std::vector<glm::vec2> body = bodyOutline(d, v);
  auto toPicture = [&](const FinShape& f) {
    std::vector<glm::vec2> pts;
    // Flukes seen from the side are squashed to a quarter, so that a sideways reach of 0.2 shows
    // as a height of 0.05.
    for (glm::vec2 p : f.outline) pts.push_back(f.kind == FinShape::Kind::Flat ? v.at(p.x, p.y * 0.25f) : v.at(p.x, p.y));
    return pts;
  };
  const glm::vec4 ink = rgb(255, 255, 255, 0.95f);
  if (outline > 0.0f) {
    // All rims go down before any fill; otherwise the rim of one part would cut across its
    // neighbour.
    for (const FinShape& f : fins)
      if (f.kind != FinShape::Kind::Paired) r.stroke(toPicture(f), outline, ink, true);
    r.stroke(body, outline, ink, true);
    if (d.bill > 0.0f) r.stroke({v.at(0.0f, centreYAt(d, 0.0f)), v.at(d.bill * d.length, centreYAt(d, 0.0f) + 0.01f * d.length)}, outline + 0.03f * d.length * v.scale, ink);
  }
  for (const FinShape& f : fins)
    if (f.kind != FinShape::Kind::Paired) r.fillPolygon(toPicture(f), f.colour);
  if (d.bill > 0.0f) {
    float cy = centreYAt(d, 0.0f);
    r.fillPolygon({v.at(0.0f, cy + 0.028f * d.length), v.at(d.bill * d.length, cy + 0.012f * d.length),
                   v.at(d.bill * d.length, cy + 0.008f * d.length), v.at(0.0f, cy - 0.02f * d.length)},
                  mix(d.back, d.belly, 0.35f));
  }
  r.fillPolygon(body, [&](glm::vec2 p) {
    // Undoes SideView::at to get from the pixel back to fish coordinates, then to the place along
    // the body and the height on its side.
    float z = (p.x - v.origin.x) / v.scale;
    float y = (v.origin.y - p.y) / v.scale;
    float t = std::clamp(-z / B, 0.0f, 1.0f);
    // The lower bound prevents a division by zero where the body closes to a point.
    float h = std::max(1e-4f, halfHeightAt(d, t));
    float s = std::clamp((y - centreYAt(d, t)) / h, -1.0f, 1.0f);
    glm::vec4 c = skinColour(d, z, s);
    // A touch of roundness: darker toward the outline.
    float edge = 1.0f - 0.22f * std::pow(std::fabs(s), 4.0f);
    return glm::vec4(glm::vec3(c) * edge, 1.0f);
  });
  for (const FinShape& f : fins)
    if (f.kind == FinShape::Kind::Paired) r.fillPolygon(toPicture(f), f.colour);
  // Gill line.
  {
    std::vector<glm::vec2> gill;
    for (int i = -4; i <= 4; ++i) {
      float s = static_cast<float>(i) / 5.0f;
      // The line bows toward the tail: t is 0.19 at mid height and about 0.177 at its ends, which
      // stop at 80% of the half height.
      float t = 0.17f + 0.02f * (1.0f - s * s);
      gill.push_back(v.at(-t * B, centreYAt(d, t) + halfHeightAt(d, t) * s));
    }
    // A width under one pixel is raised to one, so the line survives on the small tile.
    r.stroke(gill, std::max(1.0f, 0.008f * d.length * v.scale), mix(d.back, glm::vec4(0, 0, 0, 1), 0.5f));
  }
  const glm::vec3 eye = eyePlacement(d);
  glm::vec2 e = v.at(eye.x, eye.y);
  float er = eye.z * v.scale;
  r.fillCircle(e, er, rgb(240, 236, 214));
  // The pupil is shifted toward the mouth and reaches 0.15 + 0.62 = 0.77 of the eye radius, so a
  // pale ring stays all around it.
  r.fillCircle(e + glm::vec2(er * 0.15f, 0.0f), er * 0.62f, d.eyeColour);
  r.fillCircle(e + glm::vec2(er * 0.35f, -er * 0.3f), er * 0.2f, rgb(255, 255, 255));
  // Mouth.
  {
    float t = 0.045f;
    float cy = centreYAt(d, t) - halfHeightAt(d, t) * 0.15f;
    r.stroke({v.at(0.005f * d.length, cy), v.at(-t * B, cy - 0.004f * d.length)}, std::max(1.0f, 0.01f * d.length * v.scale),
             rgb(50, 30, 32));
  }
  if (d.teeth)
    for (int i = 0; i < 4; ++i) {
      // Teeth are 0.012 of the length wide and 0.018 apart, which leaves a gap of half a tooth
      // between them.
      float z = -0.01f * d.length - static_cast<float>(i) * 0.018f * d.length;
      float t = -z / B;
      float cy = centreYAt(d, t) - halfHeightAt(d, t) * 0.15f;
      float s = 0.02f * d.length;
      r.fillPolygon({v.at(z, cy), v.at(z - s * 0.3f, cy - s), v.at(z - s * 0.6f, cy)}, rgb(250, 248, 236));
    }
  if (d.barbels) {
    float cy = centreYAt(d, 0.03f);
    for (float drop : {0.0f, 1.0f})
      r.stroke({v.at(-0.01f * d.length, cy - drop * 0.02f * d.length), v.at(-0.06f * d.length, cy - 0.05f * d.length - drop * 0.05f * d.length),
                v.at(-0.18f * d.length, cy - 0.1f * d.length - drop * 0.07f * d.length)},
               std::max(1.0f, 0.008f * d.length * v.scale), rgb(60, 48, 30));
  }
  if (d.lure) {
    float cy = centreYAt(d, 0.1f) + halfHeightAt(d, 0.1f);
    glm::vec2 a = v.at(-0.1f * B, cy * 0.9f), m = v.at(-0.02f * d.length, cy + 0.16f * d.length),
              b = v.at(0.1f * d.length, cy + 0.12f * d.length);
    r.stroke({a, m, b}, std::max(1.0f, 0.01f * d.length * v.scale), d.back);
    // The faint halo goes first so that the solid ball covers its middle.
    r.fillCircle(b, 0.05f * d.length * v.scale, glm::vec4(glm::vec3(d.accent), 0.35f));
    r.fillCircle(b, 0.03f * d.length * v.scale, d.accent);
  }
}

bc::TexturePtr fishLogo(FishType type) {
  const FishDesign& d = fishDesign(type);
  Raster r(128, 128, 3);
  // The margins of 8 pixels at the sides and 12 above and below leave room for the 5-pixel rim,
  // which fitFish does not count.
  SideView v = fitFish(d, {8, 12, 112, 104});
  paintFish(r, d, v, 5.0f);
  return r.toTexture("FishObjectiveLogo/" + std::to_string(resourceNumber(type)));
}

bc::TexturePtr fishTitle(FishType type) {
  const FishDesign& d = fishDesign(type);
  const int w = 480, h = 300;
  Raster r(w, h, 2);
  // A sea-blue badge with light from above and a few bubbles.
  std::vector<glm::vec2> badge;
  for (int i = 0; i < 64; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / 64.0f;
    badge.push_back({w * 0.5f + std::cos(a) * (w * 0.48f), h * 0.5f + std::sin(a) * (h * 0.47f)});
  }
  r.fillPolygon(badge, [&](glm::vec2 p) {
    float k = std::clamp(p.y / static_cast<float>(h), 0.0f, 1.0f);
    glm::vec4 c = mix(rgb(70, 170, 215), rgb(12, 52, 98), k);
    // An elliptical light, full at (240, 45) and gone 240 pixels to the side or 180 pixels below;
    // it blends in at most 35% of the pale colour.
    float glow = std::max(0.0f, 1.0f - glm::length((p - glm::vec2(w * 0.5f, h * 0.15f)) / glm::vec2(w * 0.5f, h * 0.6f)));
    return mix(c, rgb(180, 235, 250), glow * 0.35f);
  });
  r.stroke(badge, 6.0f, rgb(255, 255, 255, 0.85f), true);
  for (int i = 0; i < 7; ++i) {
    // Multiplying by 5 modulo 7 visits the heights in the order 0, 5, 3, 1, 6, 4, 2, so the
    // bubbles look scattered yet come out the same each time.
    float x = w * (0.12f + 0.11f * static_cast<float>(i)), y = h * (0.2f + 0.09f * static_cast<float>((i * 5) % 7));
    r.fillCircle({x, y}, 4.0f + static_cast<float>(i % 3) * 2.5f, rgb(220, 245, 255, 0.35f));
  }
  // A soft shadow under the fish, then the fish.
  SideView v = fitFish(d, {w * 0.1f, h * 0.14f, w * 0.8f, h * 0.68f});
  // The fish's box ends at 0.82 of the height, pixel 246, and the shadow spans 246 to 270, so it
  // begins where the fish may end.
  std::vector<glm::vec2> shadow;
  for (int i = 0; i < 32; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / 32.0f;
    shadow.push_back({w * 0.5f + std::cos(a) * w * 0.3f, h * 0.86f + std::sin(a) * h * 0.04f});
  }
  r.fillPolygon(shadow, rgb(0, 20, 40, 0.35f));
  paintFish(r, d, v, 0.0f);
  return r.toTexture("FishTitleObjective/" + std::to_string(resourceNumber(type)));
}
}  // namespace

// Each call makes a new root with a "Body" child, while the mesh itself comes from the shared
// cache in fishMesh.
bc::GameObject* buildFish(FishType type, bc::GameObject* parent) {
  bc::GameObject* root = bc::GameObject::create(std::string("Fish_") + std::string(enumName(type)), parent);
  meshObject(root, "Body", fishMesh(type));
  return root;
}

void registerFish() {
  for (int i = 0; i < kFishTypeCount; ++i) {
    auto type = static_cast<FishType>(i);
    // Resource names count from 1 and the enum from 0, so type 0 becomes "Fish/1".
    std::string n = std::to_string(i + 1);
    bc::Resources::registerPrefab("Fish/" + n, [type](bc::GameObject* parent) { return buildFish(type, parent); });
    // Painted when first drawn: a headless run shows the objective screens without looking.
    const std::string logo = "FishObjectiveLogo/" + n, title = "FishTitleObjective/" + n;
    // The callbacks outlive this loop, so type and name are captured by value at both levels.
    bc::Resources::registerAsset<bc::Texture>(
        logo, std::function<bc::TexturePtr()>([type, logo] { return bc::Texture::paintedOnUse(logo, [type] { return fishLogo(type); }); }));
    bc::Resources::registerAsset<bc::Texture>(
        title, std::function<bc::TexturePtr()>([type, title] { return bc::Texture::paintedOnUse(title, [type] { return fishTitle(type); }); }));
  }
}

}  // namespace brine::models
