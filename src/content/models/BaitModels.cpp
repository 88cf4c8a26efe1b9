// The thirteen baits on their hooks: "BiatModel/BiatAtstart/n" hangs at the rod tip before the
// cast (with a float above it, so it reads from afar) and "BiatModel/BiatAtEnd/n" rides the line
// end with the fish. Both hang from their origin; the end bait lies along -z, as the line end's
// holder turns everything on it nose-up.
#include "content/models/BaitModels.h"

#include <cmath>
#include <string>

#include "content/models/MeshKit.h"
#include "data/Enums.h"
#include "platform/core/Resources.h"

namespace brine::models {
namespace {
constexpr float kPi = 3.14159265358979f;

// A J hook below `top`, the bend opening toward +x, about `size` long.
void hook(MeshKit& kit, glm::vec3 top, float size, const glm::vec4& metal) {
  // The fixed 0.006 keeps small hooks from thinning away as size shrinks. For the 0.135 hook that
  // baitMesh asks for, r comes to 0.0087.
  const float r = 0.006f + size * 0.02f;
  glm::vec3 shankEnd = top + glm::vec3(0, -size * 0.7f, 0);
  kit.torus(top + glm::vec3(0, r * 2.0f, 0), {1, 0, 0}, r * 2.2f, r * 0.7f, metal, 10, 5);  // eye
  kit.tube(top, shankEnd, r, r, 6, metal);
  const float bend = size * 0.22f;
  glm::vec3 prev = shankEnd;
  // Eight short tubes approximate a half circle that starts at the shank's end. At i = 4 the wire
  // is at its lowest, (bend, -bend) from there; at i = 8 it is back at the shank end's height, 2 *
  // bend toward +x, where the point starts to rise.
  for (int i = 1; i <= 8; ++i) {
    float a = kPi * static_cast<float>(i) / 8.0f;
    glm::vec3 p = shankEnd + glm::vec3(bend - bend * std::cos(a), -bend * std::sin(a), 0.0f);
    kit.tube(prev, p, r, r, 6, metal);
    prev = p;
  }
  kit.tube(prev, prev + glm::vec3(0, size * 0.25f, 0), r, r * 0.3f, 6, metal);  // the point
}

// Strings ellipsoids from `head` along `dir`, then adds a tail fin and one eye. `dir` points from
// head to tail and must have unit length, because every distance along it is a share of `length`.
void smallFish(MeshKit& kit, glm::vec3 head, glm::vec3 dir, float length, const glm::vec4& back, const glm::vec4& belly,
               bool stripes) {
  const int n = 9;
  // Lies in the xy plane, square to `dir`; the tail spreads along it and the eye sits on its
  // positive side. For a fish hanging straight down it is -x.
  glm::vec3 side = glm::normalize(glm::cross(dir, glm::vec3(0, 0, 1)));
  if (glm::length(side) < 0.5f) side = {1, 0, 0};
  for (int i = 0; i < n; ++i) {
    float t = (static_cast<float>(i) + 0.5f) / n;
    // The sine swells the body to its widest near t = 0.43 and thins it toward the tail. The clamp
    // matters for the last piece: t = 0.944 gives 1.086, whose sine would be negative and turn the
    // radius negative. The added 0.01 keeps that piece from vanishing.
    float r = length * 0.13f * std::sin(kPi * std::min(1.0f, t * 1.15f)) + length * 0.01f;
    // With stripes on, pieces 0, 2, 4, 6 and 8 are darkened and the four between keep the plain
    // blend, so the banding follows the pieces and needs no texture.
    glm::vec4 c = stripes && i % 2 == 0 ? mix(back, glm::vec4(0, 0, 0, 1), 0.4f) : mix(belly, back, 0.55f);
    kit.ellipsoid(head + dir * (t * length), {r, r, length * 0.09f}, c, 10);
  }
  glm::vec3 tail = head + dir * length;
  kit.fin({tail, tail + dir * (length * 0.22f) + side * (length * 0.12f), tail + dir * (length * 0.22f) - side * (length * 0.12f)},
          back);
  kit.ellipsoid(head + dir * (length * 0.08f) + side * (length * 0.08f), glm::vec3(length * 0.03f), rgb(20, 20, 20), 8);
}

// The bait itself, hanging from the hook's bend around `at`, about `size` across.
void baitBody(MeshKit& kit, BiatType type, glm::vec3 at, float size) {
  const glm::vec3 down(0, -1, 0);
  // Offsets scale with `size`, except small x shifts of 0.02 or 0.03 that move a bait off the
  // shank at x = 0 toward the side where the bend opens. A type without a case adds no geometry.
  switch (type) {
    case BiatType::CIRCLE_HOOK_STRIP_BAIT:
      kit.box(at + glm::vec3(0.03f, -size * 0.2f, 0), {size * 0.14f, size * 0.45f, 0.012f}, rgb(236, 170, 170));
      // Thinner and set forward in z, so the pale layer shows on one face of the strip only.
      kit.box(at + glm::vec3(0.03f, -size * 0.2f, 0.013f), {size * 0.12f, size * 0.42f, 0.003f}, rgb(210, 214, 222));
      break;
    case BiatType::CHUM:
      for (int i = 0; i < 7; ++i) {
        // 2.1 radians is just over a third of a turn, so lumps 0, 3 and 6 stand at almost the same
        // angle. The 1.3 factor in the height separates them: they sit at about -0.15, -0.01 and
        // -0.24 of `size`.
        float a = static_cast<float>(i) * 2.1f;
        kit.ellipsoid(at + glm::vec3(std::cos(a) * size * 0.18f, -size * 0.15f + std::sin(a * 1.3f) * size * 0.15f, std::sin(a) * size * 0.18f),
                      glm::vec3(size * 0.2f), i % 2 ? rgb(140, 50, 40) : rgb(170, 80, 60), 10);
      }
      break;
    case BiatType::BAIT_BALLING:
      for (int i = 0; i < 4; ++i) {
        // Quarter turns around a ring, each fish a step lower than the last. The direction passed
        // below is the ring's tangent tilted downward, so the fish circle instead of pointing at
        // the centre; it is normalized because smallFish needs a unit vector.
        float a = static_cast<float>(i) * kPi * 0.5f;
        smallFish(kit, at + glm::vec3(std::cos(a) * size * 0.2f, -size * 0.1f * static_cast<float>(i), std::sin(a) * size * 0.2f),
                  glm::normalize(glm::vec3(std::sin(a), -0.4f, -std::cos(a))), size * 0.55f, rgb(90, 110, 130), rgb(220, 226, 232), false);
      }
      break;
    case BiatType::DEAD_BAIT:
      smallFish(kit, at + glm::vec3(0.02f, 0.0f, 0.0f), down, size * 1.1f, rgb(110, 120, 130), rgb(230, 232, 236), false);
      break;
    case BiatType::CIRCLE_HOOKS:
      // Here the hooks are the bait: baitMesh adds none of its own for this type, so these two are
      // the only ones.
      hook(kit, at + glm::vec3(-size * 0.2f, 0, 0), size * 0.7f, rgb(200, 200, 208));
      hook(kit, at + glm::vec3(size * 0.2f, -size * 0.1f, 0), size * 0.6f, rgb(210, 180, 90));
      break;
    case BiatType::CUT_BAIT:
      kit.box(at + glm::vec3(0.02f, -size * 0.15f, 0), glm::vec3(size * 0.22f), rgb(230, 130, 120),
              glm::angleAxis(0.5f, glm::normalize(glm::vec3(1, 1, 0))));
      // Has the same rotation as the flesh block, so their faces stay parallel, while the shift
      // toward +x and +z lets this slightly smaller block stick out as skin on those sides.
      kit.box(at + glm::vec3(0.02f + size * 0.05f, -size * 0.15f, size * 0.05f), glm::vec3(size * 0.2f, size * 0.2f, size * 0.19f),
              rgb(200, 206, 214), glm::angleAxis(0.5f, glm::normalize(glm::vec3(1, 1, 0))));
      break;
    case BiatType::CRAW:
    case BiatType::REBEL_WEE_CRAW: {
      bool lure = type == BiatType::REBEL_WEE_CRAW;
      glm::vec4 shell = lure ? rgb(240, 120, 30) : rgb(150, 60, 40);
      glm::vec4 dark = lure ? rgb(90, 110, 40) : rgb(100, 40, 28);
      // Segments shrink from 0.16 to 0.10 of `size` across. They are 0.12 apart with a vertical
      // radius of 0.09, so neighbours overlap and the body has no gaps.
      for (int i = 0; i < 6; ++i)
        kit.ellipsoid(at + glm::vec3(0.02f, -size * 0.12f * static_cast<float>(i), 0), {size * (0.16f - 0.012f * static_cast<float>(i)), size * 0.09f, size * 0.12f},
                      i % 2 ? shell : dark, 10);
      // One claw per side, mirrored by the sign of s. The arms start at -0.6 of `size`, the height
      // of the last segment; moving the segments means moving this too.
      for (float s : {1.0f, -1.0f}) {
        glm::vec3 base = at + glm::vec3(0.02f + s * size * 0.1f, -size * 0.6f, 0);
        kit.tube(base, base + glm::vec3(s * size * 0.2f, -size * 0.25f, 0), size * 0.03f, size * 0.025f, 6, shell);
        kit.ellipsoid(base + glm::vec3(s * size * 0.26f, -size * 0.36f, 0), {size * 0.07f, size * 0.12f, size * 0.05f}, dark, 8);
      }
      if (lure) kit.fin({at + glm::vec3(-0.03f, 0, 0), at + glm::vec3(0.07f, size * 0.05f, size * 0.12f), at + glm::vec3(0.07f, size * 0.05f, -size * 0.12f)},
                        rgb(230, 230, 240, 0.9f));
      break;
    }
    case BiatType::CRICKETS:
      kit.ellipsoid(at + glm::vec3(0.02f, -size * 0.25f, 0), {size * 0.1f, size * 0.3f, size * 0.1f}, rgb(70, 50, 30), 10);
      kit.ellipsoid(at + glm::vec3(0.02f, -size * 0.02f, 0), glm::vec3(size * 0.09f), rgb(50, 36, 22), 10);
      for (float s : {1.0f, -1.0f}) {
        glm::vec3 knee = at + glm::vec3(0.02f + s * size * 0.22f, -size * 0.3f, size * 0.05f);
        kit.tube(at + glm::vec3(0.02f, -size * 0.35f, 0), knee, size * 0.02f, size * 0.015f, 5, rgb(60, 44, 26));
        kit.tube(knee, knee + glm::vec3(s * size * 0.05f, -size * 0.3f, 0), size * 0.015f, size * 0.01f, 5, rgb(60, 44, 26));
      }
      break;
    case BiatType::LEECHES:
      // The beads are close enough to merge: each is 0.1 lower than the last and at most about
      // 0.09 to the side, a distance below the 0.15 at which two radii of 0.075 would part.
      for (int i = 0; i < 9; ++i)
        kit.ellipsoid(at + glm::vec3(0.02f + std::sin(static_cast<float>(i) * 0.9f) * size * 0.1f, -size * 0.1f * static_cast<float>(i), 0),
                      glm::vec3(size * 0.075f), i % 2 ? rgb(40, 36, 34) : rgb(60, 50, 40), 8);
      break;
    case BiatType::INLINE_SPINNER_BAIT:
      kit.tube(at, at + glm::vec3(0, -size * 0.9f, 0), 0.006f, 0.006f, 6, rgb(200, 200, 208));
      kit.ellipsoid(at + glm::vec3(size * 0.12f, -size * 0.2f, 0), {size * 0.14f, size * 0.24f, 0.01f}, rgb(236, 236, 242), 12);
      kit.ellipsoid(at + glm::vec3(0, -size * 0.55f, 0), {size * 0.08f, size * 0.2f, size * 0.08f}, rgb(230, 200, 40), 10);
      for (int i = 0; i < 3; ++i) {
        // Three prongs a third of a turn apart, fanning out from just above the wire's lower end.
        // They stand in for the hook that baitMesh leaves out for this type.
        float a = 2.0f * kPi * static_cast<float>(i) / 3.0f;
        glm::vec3 b = at + glm::vec3(0, -size * 0.85f, 0);
        kit.tube(b, b + glm::vec3(std::cos(a) * size * 0.12f, -size * 0.12f, std::sin(a) * size * 0.12f), 0.005f, 0.004f, 5, rgb(200, 200, 208));
      }
      break;
    case BiatType::MACKEREL:
      smallFish(kit, at + glm::vec3(0.02f, 0, 0), down, size * 1.3f, rgb(40, 110, 110), rgb(226, 230, 232), true);
      break;
    case BiatType::FRESH_MEAT:
      kit.box(at + glm::vec3(0.02f, -size * 0.18f, 0), {size * 0.24f, size * 0.2f, size * 0.16f}, rgb(196, 36, 40),
              glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
      // Uses the same tilt as the meat, so the pale strip stays flush along its +x side.
      kit.box(at + glm::vec3(0.02f + size * 0.12f, -size * 0.1f, size * 0.02f), {size * 0.06f, size * 0.16f, size * 0.17f},
              rgb(244, 232, 220), glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
      break;
  }
}

// Builds downward from the origin, where the line is attached. `top` is the height below which the
// leader's last stretch, hook and bait hang: with the float the hook starts at -0.30 and the bait
// at -0.33, without it at -0.05 and -0.08.
std::shared_ptr<bc::Mesh> baitMesh(BiatType type, bool withFloat) {
  MeshKit kit;
  const float size = 0.3f;
  float top = 0.0f;
  if (withFloat) {
    // A red and white float a little below the tip, then the leader.
    kit.ellipsoid({0, -0.12f, 0}, {0.06f, 0.05f, 0.06f}, rgb(230, 40, 36), 12);
    kit.ellipsoid({0, -0.2f, 0}, {0.06f, 0.05f, 0.06f}, rgb(246, 246, 240), 12);
    kit.tube({0, -0.04f, 0}, {0, -0.07f, 0}, 0.008f, 0.008f, 6, rgb(240, 200, 40));
    // The underside of the white half: its centre at -0.2 less its radius of 0.05.
    top = -0.25f;
  }
  kit.tube({0, 0, 0}, {0, top - 0.05f, 0}, 0.003f, 0.003f, 4, rgb(230, 230, 220));
  if (type != BiatType::CIRCLE_HOOKS && type != BiatType::INLINE_SPINNER_BAIT)
    hook(kit, {0, top - 0.05f, 0}, size * 0.45f, rgb(190, 192, 200));
  baitBody(kit, type, {0, top - 0.08f, 0}, size);
  return kit.build(std::string("Bait_") + std::string(enumName(type)));
}
}  // namespace

// Prefab numbers start at 1 while the enum starts at 0, so the type with value 0 is registered as
// "1". Registration only stores the builders; a mesh is made when its builder first runs.
void registerBaits() {
  for (int i = 0; i < kBiatTypeCount; ++i) {
    auto type = static_cast<BiatType>(i);
    std::string n = std::to_string(i + 1);
    bc::Resources::registerPrefab("BiatModel/BiatAtstart/" + n, [type](bc::GameObject* parent) {
      // All the closures made by this lambda share one static array, hence the index by type. Each
      // mesh is built once and shared by later instances. The 13 slots must cover kBiatTypeCount;
      // a new type needs a larger array here and in the second lambda.
      static std::shared_ptr<bc::Mesh> meshes[13];
      auto& mesh = meshes[static_cast<int>(type)];
      if (!mesh) mesh = baitMesh(type, true);
      return meshObject(parent, std::string("BiatAtstart_") + std::string(enumName(type)), mesh);
    });
    bc::Resources::registerPrefab("BiatModel/BiatAtEnd/" + n, [type](bc::GameObject* parent) {
      static std::shared_ptr<bc::Mesh> meshes[13];
      auto& mesh = meshes[static_cast<int>(type)];
      if (!mesh) mesh = baitMesh(type, false);
      // The turn goes on a child, which leaves the root's own rotation free for whoever places the
      // bait.
      bc::GameObject* root = bc::GameObject::create(std::string("BiatAtEnd_") + std::string(enumName(type)), parent);
      // Built hanging along -y; the holder's frame hangs things along -z.
      meshObject(root, "Bait", mesh)->transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
      return root;
    });
  }
}

}  // namespace brine::models
