// The play scene. Sections, in creation order (which is also the order behaviours wake in), one
// function each:
//   1. cameras and light        6. effects                  11. tutorials
//   2. sky materials            7. the level clock          12. the task-complete panel, the
//   3. the jetty                8. the underwater view          modal panels and the overlays
//   4. the line and its end     9. the teaser               13. the controller, wired
//   5. the hand and the holder  10. the play widgets             14. the fight's looks
//
// The numbers the play scene's code fixes decide the layout: the landing view from
// (552, 29.04, 330.6) looks along -x, slightly up, at the fish lifted to y 31.04 under the rod
// tip; the rod holder stands at 550 on a jetty above the sea (y 24), and the line end starts 26
// units out on the water.
#include "scenes/GamePlayScene.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/UiBuilder.h"
#include "content/models/FightProps.h"
#include "content/models/MeshKit.h"
#include "content/models/RodModels.h"
#include "content/models/SceneMotion.h"
#include "world/TaskActor.h"
#include "content/sounds/SoundBank.h"
#include "data/LevelTable.h"
#include "play/FightLook.h"
#include "play/FightReplayPanel.h"
#include "play/FightSounds.h"
#include "play/GamePlay.h"
#include "play/HAndPositionInHAndel.h"
#include "play/HoldStillHint.h"
#include "play/PlayRules.h"
#include "play/SecondLevelTutorialController.h"
#include "play/Timer.h"
#include "play/TutorialController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Animator.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/FocusScope.h"
#include "progress/ObjectiveComplete.h"
#include "shell/AdMob.h"
#include "shell/ControlsPanel.h"
#include "shell/PanelWhoosh.h"
#include "shell/PlayOptionsPanel.h"
#include "world/AnimatorContoleerScript.h"
#include "world/AudioControlOfUnderWater.h"
#include "world/BasicAI.h"
#include "world/Cable.h"
#include "world/CameraNudge.h"
#include "world/DeactiveAnimatorOfCaughtFishBiat.h"
#include "world/RopeMOvemennt.h"
#include "world/UnderWaterController.h"
namespace brine {

// The layout numbers of this scene alone (those that other scenes share are in the header).
namespace playfield {
namespace {
struct Pose {
  glm::vec3 position;
  glm::vec3 euler;
};
// 1. The main and near cameras: ready for the cast, following the bait, watching the fight, and
// dipping towards the water for the underwater view.
constexpr Pose kReady{{556.0f, 30.0f, 329.2f}, {10.0f, -86.0f, 0.0f}};
constexpr Pose kFollow{{556.2f, 31.3f, 329.1f}, {2.0f, -87.0f, 0.0f}};
constexpr Pose kFight{{556.5f, 30.8f, 329.0f}, {12.0f, -89.0f, 0.0f}};
constexpr Pose kDive{{530.5f, 25.4f, 328.5f}, {28.0f, -90.0f, 0.0f}};

// 8. The fish of the underwater view is at least this long (the bass, about 2.4 units at the
// view's scale, read as a speck while it swims in from afar).
constexpr float kUnderwaterFishLength = 3.6f;

// 10-12. The widgets, in 1280x720 layout pixels.
// The text column: lesson texts and pop-ups keep this far from the left and right edges, clear
// of the right column's reel, bar, ring, cue and arrows.
constexpr float kTextColumnLeft = 40.0f;
constexpr float kTextColumnRight = 400.0f;
// The first lesson text's right edge, from the middle: the rod's tip stands about 0.15 of the
// screen's height right of the middle (106 layout pixels on a 720-high canvas).
constexpr float kLessonRightOfMiddle = 90.0f;
// The left edge of the lesson's cue by the catch bar, from the right edge.
constexpr float kCueLeft = 540.0f;
// The right column runs from under the top bar (20 down, 104 tall, then a gap) to near the
// bottom edge; the reel and the catch bar fill it but for room for the reel's caption above and
// for the knob at the bottom and the hint hand under it, so they grow and shrink with the
// screen and with a banner. The pieces beside them keep to the bars' top, middle and bottom.
constexpr float kColumnTop = 132.0f;
constexpr float kColumnBottom = 16.0f;
constexpr float kReelTop = 42.0f;
constexpr float kReelBottom = 84.0f;
// The task-complete card, at the right edge; short enough for a wide phone under a banner.
constexpr glm::vec2 kCardSize{370.0f, 520.0f};
constexpr float kCardMargin = 14.0f;
}  // namespace
}  // namespace playfield

namespace {
using bc::AnimKey;
using bc::AnimProperty;
using bc::GameObject;
using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace colors = ui::colors;
using models::rgb;
using playfield::Pose;

// --- clip helpers ---------------------------------------------------------------------------------

bc::AnimTrack track(std::string target, AnimProperty property, std::vector<AnimKey> keys, bool smooth = true) {
  bc::AnimTrack t;
  t.target = std::move(target);
  t.property = property;
  t.keys = std::move(keys);
  t.smooth = smooth;
  return t;
}

bc::AnimClip clip(std::vector<bc::AnimTrack> tracks, bool loop = false) {
  bc::AnimClip c;
  c.tracks = std::move(tracks);
  c.loop = loop;
  return c;
}

AnimKey shown(float t, bool on) { return {t, vec3(on ? 1.0f : 0.0f)}; }

// A pop: from small to a little too big and back to size.
bc::AnimClip popClip(const std::string& target, float from) {
  return clip({track(target, AnimProperty::LocalScale, {{0.0f, vec3(from)}, {0.16f, vec3(1.2f)}, {0.34f, vec3(1.0f)}})});
}

// --- widget helpers -------------------------------------------------------------------------------

bc::TexturePtr picture(const char* path) { return bc::Resources::load<bc::Texture>(path); }

bc::Image* pictureImage(GameObject* parent, const char* name, const char* path, vec2 anchor, vec2 pos, vec2 size) {
  bc::Image* img = ui::image(parent, name, vec4(1.0f), anchor, pos, size);
  img->sprite = picture(path);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

bc::Text* label(GameObject* parent, const char* name, const char* content, vec2 anchor, vec2 pos, vec2 size, float fontSize,
                vec4 colour = colors::text) {
  bc::Text* t = ui::text(parent, name, content, anchor, pos, size, fontSize, colour);
  t->bold = true;
  t->outlineColor = {0.0f, 0.0f, 0.0f, 0.55f};
  t->outlineWidth = 2.5f;
  return t;
}

// Keeps its object stretched over its parent less the top banner slot, so whatever is laid out
// in it starts under an advert banner when one is shown. The slot is measured in screen pixels;
// the canvas scale turns it into layout pixels, and is read every frame because it follows the
// window.
class BannerClearance : public bc::Behaviour {
 public:
  void awake() override { apply(); }
  void lateUpdate() override { apply(); }

 private:
  void apply() {
    auto* rect = gameObject().getComponent<bc::UiRect>();
    if (!rect) return;
    float slot = 0.0f;
    if (AdMob* ads = AdMob::instance.get()) slot = std::max(ads->adsizeofbanner, 0.0f);
    for (GameObject* o = gameObject().parent(); o && slot > 0.0f; o = o->parent())
      if (auto* canvas = o->getComponent<bc::Canvas>()) {
        if (canvas->scaleFactor > 0.0f) slot /= canvas->scaleFactor;
        break;
      }
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->size = {0.0f, -slot};
    transform().setLocalPosition(vec3(0.0f));
  }
};

// Keeps its object's box centred on a slider's knob as the knob travels. Only the box follows
// (its anchors take the knob's height on the track); the object keeps its own offset, which the
// pivot takes back, so the tree and its transforms are as they were.
class KnobCaption : public bc::Behaviour {
 public:
  bc::Ref<GameObject> knob;
  void awake() override { apply(); }
  void lateUpdate() override { apply(); }

 private:
  void apply() {
    auto* rect = gameObject().getComponent<bc::UiRect>();
    const auto* knobRect = knob ? knob->getComponent<bc::UiRect>() : nullptr;
    if (!rect || !knobRect || rect->size.y <= 0.0f) return;
    const float along = knobRect->anchorMin.y;
    rect->anchorMin = {0.5f, along};
    rect->anchorMax = {0.5f, along};
    rect->pivot = {0.5f, 0.5f + transform().localPosition().y / rect->size.y};
  }
};

// A fill of `parent` that keeps clear of the banner slot.
GameObject* belowBanner(GameObject* parent, const char* name) {
  GameObject* o = ui::fill(parent, name);
  o->addComponent<BannerClearance>();
  return o;
}

// The area of the right column in `parent`: full width, from under the top bar to near the
// bottom edge.
GameObject* columnArea(GameObject* parent) {
  GameObject* o = ui::fill(parent, "Column");
  ui::spanHeight(o, playfield::kColumnTop, playfield::kColumnBottom);
  return o;
}

// --- 1. cameras and light -------------------------------------------------------------------------

bc::AnimClip moveClip(std::initializer_list<std::pair<float, Pose>> keys) {
  std::vector<AnimKey> positions, angles;
  for (const auto& [t, pose] : keys) {
    positions.push_back({t, pose.position});
    angles.push_back({t, pose.euler});
  }
  return clip({track("", AnimProperty::LocalPosition, positions), track("", AnimProperty::LocalEuler, angles)});
}

void addCameraMoves(bc::Animator& animator) {
  animator.addClip("CamStartNew", moveClip({{0.0f, playfield::kReady}, {0.55f, playfield::kFollow}, {1.7f, playfield::kFight}}));
  animator.addClip("CamStart", moveClip({{0.0f, playfield::kFight}, {2.0f, playfield::kDive}}));
  animator.addClip("BackToNorm", moveClip({{0.0f, playfield::kDive}, {1.2f, playfield::kFight}}));
}

struct Cameras {
  bc::Animator* mainMoves = nullptr;
  bc::Animator* nearMoves = nullptr;
  GameObject* light = nullptr;
};

Cameras buildCameras() {
  Cameras cameras;
  GameObject* mainCamera = GameObject::create("Main Camera");
  auto* cam = mainCamera->addComponent<bc::Camera>();
  cam->isMainCamera = true;
  cam->farClip = 1600.0f;
  cam->fieldOfView = 60.0f;
  // 4:3 and other narrow screens see as wide as 16:9 (and more above and below), so the rod
  // keeps clear of the catch bar at the right.
  cam->keepWidthBelowAspect = 16.0f / 9.0f;
  mainCamera->transform().setPosition(playfield::kReady.position);
  mainCamera->transform().setEulerAngles(playfield::kReady.euler);
  cameras.mainMoves = mainCamera->addComponent<bc::Animator>();
  addCameraMoves(*cameras.mainMoves);

  // The second camera draws what is near (rod, hand, fish) again over the first, with its own
  // depth, so the rod never dips into the sea or the jetty in the picture.
  GameObject* nearCamera = GameObject::create("cameraAnimator2");
  auto* cam2 = nearCamera->addComponent<bc::Camera>();
  cam2->clearFlags = bc::CameraClear::DepthOnly;
  cam2->depth = 1.0f;
  cam2->nearClip = 0.05f;
  cam2->farClip = 14.0f;
  cam2->keepWidthBelowAspect = cam->keepWidthBelowAspect;  // the two views must match
  nearCamera->transform().setPosition(playfield::kReady.position);
  nearCamera->transform().setEulerAngles(playfield::kReady.euler);
  cameras.nearMoves = nearCamera->addComponent<bc::Animator>();
  addCameraMoves(*cameras.nearMoves);

  cameras.light = GameObject::create("light");
  cameras.light->addComponent<bc::Light>();
  cameras.light->transform().setEulerAngles({42.0f, -125.0f, 0.0f});
  bc::RenderSettings::setAmbient(rgb(110, 124, 140));
  return cameras;
}

// --- 2. sky materials -----------------------------------------------------------------------------

// `clouds` is how much of the sky is clouded, `dark` how dark the clouds' bellies are (0 fair
// weather, 1 storm); each level moves the cloud field (_CloudSeed) so no two look the same.
// `light` and `ambient` are the sunlight and the shade the level is lit with under this sky.
bc::MaterialPtr sky(const char* name, vec4 tint, vec4 ground, float exposure, float clouds, float dark, float sun,
                    vec4 light, vec4 ambient) {
  auto m = std::make_shared<bc::Material>(bc::Shaders::Sky);
  m->name = name;
  m->setColor("_SkyTint", tint);
  m->setColor("_GroundColor", ground);
  m->setFloat("_Exposure", exposure);
  m->setFloat("_CloudCover", clouds);
  m->setFloat("_CloudDark", dark);
  m->setFloat("_SunSize", sun);
  m->setFloat("_Rotation", 0.0f);
  m->setColor("_LightColor", light);
  m->setColor("_AmbientColor", ambient);
  return m;
}

// By the index the level table's environment uses; the first is the sky until the set-up picks.
std::vector<bc::MaterialPtr> buildSkies() {
  std::vector<bc::MaterialPtr> skies = {
      sky("SkyClear", {0.5f, 0.56f, 0.64f, 1}, rgb(90, 110, 130), 1.15f, 0.3f, 0.0f, 0.035f, {1.0f, 0.96f, 0.88f, 1},
          rgb(110, 124, 140)),
      sky("SkyMorning", {0.6f, 0.56f, 0.52f, 1}, rgb(110, 110, 120), 1.25f, 0.4f, 0.1f, 0.04f, {1.0f, 0.9f, 0.76f, 1},
          rgb(118, 120, 132)),
      sky("SkyStorm", {0.33f, 0.35f, 0.39f, 1}, rgb(60, 66, 74), 0.75f, 0.85f, 0.8f, 0.02f, {0.66f, 0.7f, 0.78f, 1},
          rgb(100, 108, 120)),
      sky("SkySunset", {0.72f, 0.44f, 0.32f, 1}, rgb(110, 80, 70), 1.0f, 0.45f, 0.3f, 0.05f, {1.0f, 0.74f, 0.52f, 1},
          rgb(124, 104, 104)),
      sky("SkyCold", {0.46f, 0.5f, 0.56f, 1}, rgb(150, 160, 170), 0.92f, 0.7f, 0.35f, 0.025f, {0.86f, 0.92f, 1.0f, 1},
          rgb(122, 134, 152)),
  };
  bc::RenderSettings::setSkybox(skies[0]);
  return skies;
}

// --- 3. the jetty ---------------------------------------------------------------------------------

std::shared_ptr<bc::Mesh> jettyMesh() {
  models::MeshKit kit;
  const vec4 plank = rgb(150, 110, 70), plankDark = rgb(118, 84, 52), post = rgb(90, 66, 44), rope = rgb(210, 190, 140);
  for (int i = 0; i < 12; ++i) {
    float z = 326.8f + 0.75f * static_cast<float>(i);
    kit.box({553.8f, 26.3f, z}, {4.4f, 0.09f, 0.34f}, i % 2 ? plank : plankDark);
  }
  for (float x : {549.6f, 553.8f, 558.0f})
    for (float z : {326.6f, 335.4f}) kit.tube({x, 21.0f, z}, {x, 27.2f, z}, 0.22f, 0.2f, 10, post);
  kit.tube({549.6f, 27.0f, 326.6f}, {549.6f, 27.0f, 335.4f}, 0.07f, 0.07f, 8, rope);
  kit.tube({549.6f, 26.6f, 326.6f}, {549.6f, 26.6f, 335.4f}, 0.06f, 0.06f, 8, rope);
  kit.box({556.5f, 26.75f, 333.8f}, {0.5f, 0.36f, 0.4f}, rgb(60, 110, 150));  // tackle box
  kit.box({556.5f, 27.13f, 333.8f}, {0.52f, 0.04f, 0.42f}, rgb(230, 190, 60));
  return kit.build("Jetty");
}

void buildJetty() { models::meshObject(nullptr, "Jetty", jettyMesh()); }

// --- 4. the line and its end ----------------------------------------------------------------------

bc::MaterialPtr lineMaterial(vec4 colour) {
  auto m = std::make_shared<bc::Material>(bc::Shaders::Line);
  m->name = "FishingLine";
  m->setColor("_Color", colour);
  m->setFloat("_LineWidth", 2.0f);
  return m;
}

// An object carrying a Cable of `curves` curves (drawn with one line material).
GameObject* lineObject(const char* name, int curves, int steps, float slack, bool drawn) {
  GameObject* o = GameObject::create(name);
  auto* renderer = o->addComponent<bc::MeshRenderer>();
  renderer->setEnabled(drawn);
  auto* cable = o->addComponent<Cable>();
  cable->cableMatr = lineMaterial(rgb(236, 240, 236));
  for (int i = 0; i < curves; ++i) {
    bc::CableCurve curve;
    curve.setStepCount(steps);
    curve.setSlack(slack);
    curve.setColour(rgb(236, 240, 236));
    cable->cables.push_back(curve);
  }
  return o;
}

// The main line, the short line before the cast, the torn line, the run through the guides, and
// the ends they hang from.
struct Line {
  GameObject* rope = nullptr;
  GameObject* ropeFirst = nullptr;
  GameObject* ropeAfterTorn = nullptr;
  GameObject* ropeExtension = nullptr;
  GameObject* ropeEnd = nullptr;
  GameObject* biatAtStart = nullptr;
  GameObject* blankRopeEnd = nullptr;
};

// The spots on the water the line end wanders between while a fish pulls.
std::vector<bc::Ref<GameObject>> buildWaypoints() {
  GameObject* waypoints = GameObject::create("FishWaypoints");
  std::vector<bc::Ref<GameObject>> targets;
  const vec3 spots[] = {{521, 23.6f, 325}, {527, 23.5f, 331}, {519, 23.7f, 330}, {529, 23.6f, 326}, {523, 23.4f, 332.5f}, {525, 23.7f, 323.5f}};
  for (const vec3& p : spots) {
    GameObject* w = GameObject::create("Waypoint", waypoints);
    w->transform().setPosition(p);
    targets.push_back(w);
  }
  return targets;
}

// The main line's end on the water: it wanders with a fish on and holds the fish.
GameObject* buildLineEnd(GameObject* rope, const std::vector<bc::Ref<GameObject>>& targets) {
  GameObject* ropeEnd = GameObject::create("ropeEnd");
  ropeEnd->transform().setPosition(playfield::kLineEndStart);
  auto* m = ropeEnd->addComponent<RopeMOvemennt>();
  m->rope = rope;
  m->lEnd = {ropeEnd};
  auto* ai = ropeEnd->addComponent<BasicAI>();
  ai->target = targets;
  ai->speed = 2.0f;
  ai->setEnabled(false);
  auto* pickup = ropeEnd->addComponent<bc::Animator>();
  // The landed fish struggles on the hook, weaker each time, then hangs still: the clip's end
  // switches the animator off.
  bc::AnimClip struggle =
      clip({track("FishHolder", AnimProperty::LocalEuler,
                  {{0.0f, {-90, 0, 0}}, {0.3f, {-80, 0, 12}}, {0.6f, {-98, 0, -10}}, {0.9f, {-84, 0, 7}}, {1.2f, {-90, 0, 0}},
                   {1.5f, {-84, 0, 8}}, {1.8f, {-95, 0, -6}}, {2.1f, {-87, 0, 4}}, {2.4f, {-90, 0, 0}}})},
           true);
  bc::Ref<DeactiveAnimatorOfCaughtFishBiat> stop = ropeEnd->addComponent<DeactiveAnimatorOfCaughtFishBiat>();
  struggle.events.push_back({2.4f, [stop] {
                               if (stop) stop->DeactivateAnimator();
                             }});
  pickup->addClip("RopeEanDLastPickup", std::move(struggle));
  pickup->setEnabled(false);
  GameObject* holder = GameObject::create("FishHolder", ropeEnd);
  holder->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // a hooked fish hangs nose up
  return ropeEnd;
}

// Where the rod tip rests before the cast (the holder points the rod at the line end).
vec3 rodTipAtRest() {
  const glm::quat holderTurn = bc::lookRotation(playfield::kLineEndStart - playfield::kRodHolder);
  return playfield::kRodHolder + holderTurn * (bc::eulerToQuat({-48.0f, 0.0f, 0.0f}) * vec3(0.0f, 0.0f, 5.2f));
}

// The bait at the rod tip before the cast, on the short line.
GameObject* buildCastBait(GameObject* ropeFirst, vec3 tipRest) {
  GameObject* biatAtStart = GameObject::create("biatAtStart");
  biatAtStart->transform().setPosition(tipRest);
  auto* m = biatAtStart->addComponent<RopeMOvemennt>();
  m->rope = ropeFirst;
  auto* flight = biatAtStart->addComponent<bc::Animator>();
  // The bait swings out in an arc and drops onto the water where the line end waits.
  const vec3 offset = playfield::kLineEndStart - tipRest;
  std::vector<AnimKey> arc = {{0.0f, {0, 0, 0}}};
  for (int k = 0; k <= 10; ++k) {
    float s = static_cast<float>(k) / 10.0f;
    arc.push_back({0.15f + 0.85f * s, offset * s + vec3(0.0f, 16.0f * s * (1.0f - s), 0.0f)});
  }
  flight->addClip("Throw", clip({track("BaitHolder", AnimProperty::LocalPosition, arc, false)}));
  flight->setEnabled(false);
  GameObject::create("BaitHolder", biatAtStart);
  return biatAtStart;
}

// The torn line's loose end, swinging on a spring under the rod tip.
GameObject* buildTornEnd(GameObject* ropeAfterTorn, vec3 tipRest) {
  GameObject* blankRopeEnd = GameObject::create("blankRopeEnd");
  blankRopeEnd->transform().setPosition(tipRest + vec3(0.0f, -0.4f, 0.0f));
  auto* m = blankRopeEnd->addComponent<RopeMOvemennt>();
  m->rope = ropeAfterTorn;
  m->lStart = {blankRopeEnd};
  auto* collider = blankRopeEnd->addComponent<bc::SphereCollider>();
  collider->radius = 0.04f;
  collider->isTrigger = true;
  auto* body = blankRopeEnd->addComponent<bc::RigidBody>();
  body->setMass(0.2f);
  body->drag = 1.5f;
  auto* joint = blankRopeEnd->addComponent<bc::SpringJoint>();
  joint->spring = 30.0f;
  joint->damper = 0.8f;
  joint->maxDistance = 0.9f;
  return blankRopeEnd;
}

Line buildLine() {
  Line line;
  const std::vector<bc::Ref<GameObject>> targets = buildWaypoints();
  line.rope = lineObject("rope", 1, 40, 1.2f, false);
  line.ropeFirst = lineObject("ropeFirst", 1, 10, 0.06f, true);
  line.ropeAfterTorn = lineObject("ropeAfterTorn", 1, 16, 0.6f, false);
  line.ropeExtension = lineObject("ropeExtension", 3, 6, 0.02f, true);
  auto* run = line.ropeExtension->addComponent<RopeMOvemennt>();
  run->rope = line.ropeExtension;
  line.ropeEnd = buildLineEnd(line.rope, targets);
  const vec3 tipRest = rodTipAtRest();
  line.biatAtStart = buildCastBait(line.ropeFirst, tipRest);
  line.blankRopeEnd = buildTornEnd(line.ropeAfterTorn, tipRest);
  return line;
}

// --- 5. the hand and the holder -------------------------------------------------------------------

std::shared_ptr<bc::Mesh> handMesh() {
  models::MeshKit kit;
  const vec4 glove = rgb(60, 110, 170), cuff = rgb(40, 40, 46);
  kit.ellipsoid({0.07f, 0.0f, 0.0f}, {0.06f, 0.075f, 0.05f}, glove, 12);
  for (int i = 0; i < 4; ++i) {
    float y = 0.045f - 0.03f * static_cast<float>(i);
    kit.tube({0.03f, y, 0.03f}, {-0.01f, y, 0.055f}, 0.014f, 0.012f, 6, glove);
    kit.tube({-0.01f, y, 0.055f}, {-0.03f, y, 0.015f}, 0.012f, 0.011f, 6, glove);
  }
  kit.tube({0.05f, 0.05f, -0.02f}, {0.0f, 0.06f, -0.04f}, 0.015f, 0.013f, 6, glove);  // thumb
  kit.tube({0.12f, -0.01f, 0.0f}, {0.4f, -0.1f, -0.05f}, 0.055f, 0.065f, 10, cuff);   // sleeve
  return kit.build("Hand");
}

// The hand on the reel (before the controller, so the rod can be handed to it) and the holder
// the level's rod model goes into (its child "RodMount").
GameObject* buildHandAndHolder() {
  GameObject* hand = models::meshObject(nullptr, "Hand", handMesh());
  auto* glow = hand->addComponent<HAndPositionInHAndel>();
  glow->fishingRodMat = models::rodMaterial();
  GameObject* fishingPoleObj = GameObject::create("fishingPoleObj");
  fishingPoleObj->transform().setPosition(playfield::kRodHolder);
  GameObject::create("RodMount", fishingPoleObj);
  return fishingPoleObj;
}

// --- 6. effects -----------------------------------------------------------------------------------

struct Effects {
  GameObject* ripple = nullptr;
  GameObject* waterspit = nullptr;
  GameObject* sparkles = nullptr;
  GameObject* fanfare = nullptr;
};

Effects buildEffects() {
  Effects effects;
  effects.ripple = GameObject::create("rippleEffect");
  effects.ripple->transform().setPosition({playfield::kLineEndStart.x, playfield::kWaterLevel + 0.05f, playfield::kLineEndStart.z});
  effects.ripple->addComponent<models::RippleRings>();
  effects.ripple->setActive(false);

  effects.waterspit = GameObject::create("waterspitEffect");
  effects.waterspit->transform().setPosition({playfield::kLineEndStart.x, playfield::kWaterLevel, playfield::kLineEndStart.z});
  auto* splash = effects.waterspit->addComponent<models::Burst>();
  splash->count = 50;
  splash->speed = 3.2f;
  splash->size = 0.09f;
  splash->lifetime = 1.4f;
  effects.waterspit->setActive(false);

  effects.sparkles = GameObject::create("lastParicleWhenFishCaught");
  effects.sparkles->transform().setPosition({546.3f, 30.3f, 331.6f});
  auto* s = effects.sparkles->addComponent<models::Burst>();
  s->sparkle = true;
  s->count = 36;
  s->speed = 1.6f;
  s->size = 0.06f;
  s->lifetime = 3.0f;
  s->colour = rgb(255, 236, 120, 1.0f);
  effects.sparkles->setActive(false);

  effects.fanfare = GameObject::create("soundForObjectiveComplete");
  auto* source = effects.fanfare->addComponent<bc::AudioSource>();
  source->setVolume(0.85f);  // its clip, the fanfare, comes with the fight's other sounds (FightSounds)
  source->playOnAwake = true;
  effects.fanfare->addComponent<AudioControlOfUnderWater>();  // muted with the sound setting, like the view's sea
  effects.fanfare->setActive(false);
  return effects;
}

// --- 7. the level clock ---------------------------------------------------------------------------

// Its label is in the top bar (section 10).
Timer* buildClock() {
  GameObject* clockObject = GameObject::create("timerObject");
  return clockObject->addComponent<Timer>();
}

// --- 8. the underwater view -----------------------------------------------------------------------

std::shared_ptr<bc::Mesh> seabedMesh() {
  models::MeshKit kit;
  const vec4 sand = rgb(128, 122, 92), rock = rgb(96, 104, 110), weed = rgb(40, 130, 80), coral = rgb(230, 110, 90);
  kit.box({0, -3.2f, 0}, {90.0f, 0.2f, 90.0f}, sand);
  for (int i = 0; i < 14; ++i) {
    float a = static_cast<float>(i) * 2.4f, r = 6.0f + static_cast<float>(i % 5) * 3.0f;
    kit.ellipsoid({std::cos(a) * r, -3.0f, std::sin(a) * r + 4.0f}, {1.0f + static_cast<float>(i % 3), 0.8f + static_cast<float>(i % 2), 1.2f},
                  i % 4 == 0 ? coral : rock, 10);
  }
  for (int i = 0; i < 24; ++i) {
    float a = static_cast<float>(i) * 1.7f, r = 3.5f + static_cast<float>(i % 7) * 2.0f;
    vec3 base(std::cos(a) * r, -3.0f, std::sin(a) * r + 3.0f);
    float h = 2.0f + static_cast<float>(i % 4) * 1.2f;
    kit.tube(base, base + vec3(0.3f, h * 0.5f, 0.1f), 0.12f, 0.09f, 5, weed);
    kit.tube(base + vec3(0.3f, h * 0.5f, 0.1f), base + vec3(-0.1f, h, 0.2f), 0.09f, 0.03f, 5, weed);
  }
  return kit.build("Seabed");
}

std::shared_ptr<bc::Mesh> lightShafts() {
  models::MeshKit kit;
  for (int i = 0; i < 6; ++i) {
    float x = -8.0f + 3.2f * static_cast<float>(i);
    kit.fin({{x, 14.0f, 6.0f}, {x + 1.4f, 14.0f, 6.0f}, {x + 3.0f, -3.0f, 2.0f}, {x + 0.6f, -3.0f, 2.0f}},
            std::vector<vec4>{rgb(200, 240, 255, 0.16f), rgb(200, 240, 255, 0.16f), rgb(200, 240, 255, 0.0f), rgb(200, 240, 255, 0.0f)});
  }
  return kit.build("LightShafts");
}

// How one of the underwater fish comes to the bait: keys of the swimmer's position and heading.
bc::AnimClip swimClip(std::initializer_list<std::pair<float, Pose>> keys) {
  std::vector<AnimKey> positions, angles;
  for (const auto& [t, pose] : keys) {
    positions.push_back({t, pose.position});
    angles.push_back({t, pose.euler});
  }
  return clip({track("Swimmer", AnimProperty::LocalPosition, positions), track("Swimmer", AnimProperty::LocalEuler, angles)});
}

// The view's camera, with one move per fish animation, and its director.
void buildUnderwaterCamera(GameObject* root) {
  GameObject* camObject = GameObject::create("UnderwaterCamera", root);
  auto* cam = camObject->addComponent<bc::Camera>();
  cam->clearFlags = bc::CameraClear::SolidColor;
  cam->backgroundColor = rgb(16, 78, 98);
  cam->depth = 2.0f;
  cam->farClip = 120.0f;
  camObject->transform().setLocalPosition({0.0f, 2.0f, -12.0f});
  auto* moves = camObject->addComponent<bc::Animator>();
  moves->addClip("1", clip({track("", AnimProperty::LocalPosition, {{0, {0, 2.0f, -12}}, {6.5f, {0, 2.4f, -4.5f}}}),
                            track("", AnimProperty::LocalEuler, {{0, {0, 0, 0}}, {6.5f, {-2, 0, 0}}})}));
  moves->addClip("2", clip({track("", AnimProperty::LocalPosition, {{0, {-10, 3.5f, -7}}, {6.5f, {-3.5f, 2.6f, -3.5f}}}),
                            track("", AnimProperty::LocalEuler, {{0, {8, 50, 0}}, {6.5f, {2, 45, 0}}})}));
  moves->addClip("3", clip({track("", AnimProperty::LocalPosition, {{0, {0, -2.5f, -9}}, {6.5f, {0, 1.8f, -4.5f}}}),
                            track("", AnimProperty::LocalEuler, {{0, {-22, 0, 0}}, {6.5f, {-4, 0, 0}}})}));
  auto* director = camObject->addComponent<AnimatorContoleerScript>();
  director->cameraController = moves;
}

// Light, seabed, light shafts and rising bubbles.
void buildUnderwaterSurroundings(GameObject* root) {
  GameObject* lightObject = GameObject::create("UnderwaterLight", root);
  auto* light = lightObject->addComponent<bc::Light>();
  light->color = rgb(170, 230, 255);
  light->intensity = 0.8f;
  lightObject->transform().setEulerAngles({70.0f, 20.0f, 0.0f});

  models::meshObject(root, "Seabed", seabedMesh());
  models::meshObject(root, "LightShafts", lightShafts(), models::vertexTransparent());
  GameObject* bubbles = GameObject::create("Bubbles", root);
  auto* b = bubbles->addComponent<models::Particles>();
  b->count = 120;
  b->box = {24.0f, 16.0f, 24.0f};
  b->velocity = {0.0f, 1.3f, 0.0f};
  b->size = 0.05f;
  b->colour = rgb(220, 245, 255, 0.6f);
  bubbles->transform().setLocalPosition({0.0f, 4.0f, 2.0f});
}

// The hooked bait on its line, waiting in the middle of the view.
void buildUnderwaterBait(GameObject* root) {
  models::MeshKit kit;
  kit.tube({0, 16.0f, 0.3f}, {0, 2.65f, 0.3f}, 0.01f, 0.01f, 4, rgb(236, 240, 236));
  models::meshObject(root, "Line", kit.build("UnderwaterLine"));
  GameObject* bait = GameObject::create("Bait", root);
  bait->transform().setLocalPosition({0.0f, 2.65f, 0.3f});
  bait->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* actor = bait->addComponent<models::TaskActor>();
  actor->kind = models::TaskActor::Kind::Bait;
  actor->scale = 2.0f;
}

// One fish animation per number: it swims in and takes the bait.
std::vector<bc::Ref<GameObject>> buildUnderwaterFish(GameObject* root) {
  std::vector<bc::Ref<GameObject>> entries;
  const bc::AnimClip paths[3] = {
      swimClip({{0.0f, {{-14, 2.0f, 7}, {0, 120, 0}}}, {3.0f, {{-6, 2.6f, 3}, {0, 110, 0}}}, {5.6f, {{-1.2f, 2.5f, 0.6f}, {0, 100, 0}}},
                {6.5f, {{-0.1f, 2.55f, 0.3f}, {0, 95, 0}}}}),
      // Across the second view's line of sight, from the far side, so the fish shows its flank
      // and its body trails away from the camera.
      swimClip({{0.0f, {{-6.5f, 2.0f, 8.0f}, {0, 140, 0}}}, {3.0f, {{-3.2f, 2.4f, 4.0f}, {0, 138, 0}}},
                {5.6f, {{-0.9f, 2.55f, 1.4f}, {0, 136, 0}}}, {6.5f, {{-0.15f, 2.6f, 0.45f}, {0, 135, 0}}}}),
      // Up from the deep on a slant, side on to the camera below it.
      swimClip({{0.0f, {{-6.0f, -2.5f, 2.0f}, {-35, 90, 0}}}, {3.5f, {{-3.0f, 0.2f, 0.8f}, {-38, 90, 0}}},
                {5.8f, {{-0.9f, 2.1f, 0.4f}, {-22, 90, 0}}}, {6.5f, {{-0.1f, 2.55f, 0.3f}, {-6, 90, 0}}}}),
  };
  for (int i = 0; i < kUnderwaterViewCount; ++i) {
    GameObject* entry = GameObject::create("FishAnimation" + std::to_string(i + 1), root);
    auto* animator = entry->addComponent<bc::Animator>();
    animator->addClip("Swim", paths[i]);
    entry->addComponent<models::PlayOnEnable>()->trigger = "Swim";
    GameObject* swimmer = GameObject::create("Swimmer", entry);
    auto* actor = swimmer->addComponent<models::TaskActor>();
    actor->scale = 2.2f;
    actor->minimumLength = playfield::kUnderwaterFishLength;
    entry->setActive(false);
    entries.push_back(entry);
  }
  return entries;
}

GameObject* buildUnderwater() {
  GameObject* root = GameObject::create("underwaterSceneObject");
  root->transform().setPosition({0.0f, -300.0f, 0.0f});
  buildUnderwaterCamera(root);
  buildUnderwaterSurroundings(root);
  buildUnderwaterBait(root);
  const std::vector<bc::Ref<GameObject>> fish = buildUnderwaterFish(root);
  root->addComponent<UnderWaterController>()->underWaterFishAnimation = fish;

  auto* sound = root->addComponent<bc::AudioSource>();
  sound->clip = SoundBank::clip("Sea");
  sound->setLoop(true);
  sound->setPitch(0.6f);
  sound->playOnAwake = true;
  root->addComponent<AudioControlOfUnderWater>();
  root->setActive(false);
  return root;
}

// --- 9. the teaser: the closing level's giant shark breaching -------------------------------------

GameObject* buildTeaser() {
  GameObject* root = GameObject::create("sharkAnim");
  GameObject* camObject = GameObject::create("TeaserCamera", root);
  auto* cam = camObject->addComponent<bc::Camera>();
  // The main camera while the teaser shows (the play cameras are hidden then), so the sea is
  // laid out around this view and keeps moving in it.
  cam->isMainCamera = true;
  cam->depth = 3.0f;
  camObject->transform().setPosition({541.0f, 26.6f, 329.8f});
  camObject->transform().setEulerAngles({-3.0f, -82.0f, 0.0f});

  GameObject* stage = GameObject::create("Stage", root);
  stage->transform().setPosition({514.0f, 24.0f, 333.0f});
  GameObject* swimmer = GameObject::create("Swimmer", stage);
  GameObject* shark = bc::Resources::instantiate("Fish/2", swimmer);
  if (shark) {
    shark->transform().setLocalScale(vec3(4.0f));
    shark->transform().setLocalPosition({0.0f, 0.0f, 4.0f});
  }
  auto* animator = stage->addComponent<bc::Animator>();
  // The shark (its middle 4 ahead of the swimmer) rises steeply from the deep, breaks the
  // surface nose first, clears it by about its own height, falls back nose down and is gone;
  // the water throws a splash where it comes out and where it goes back in.
  bc::AnimClip breach = swimClip({{0.0f, {{0, -11.5f, -12}, {-60, 0, 0}}},
                                  {1.0f, {{0, -3.3f, -6.3f}, {-55, 0, 0}}},
                                  {1.7f, {{0, 2.7f, -3.9f}, {-10, 0, 0}}},
                                  {2.4f, {{0, 3.8f, 0.5f}, {40, 0, 0}}},
                                  {3.0f, {{0, 0.6f, 4.8f}, {65, 0, 0}}},
                                  {4.2f, {{0, -8.2f, 8.6f}, {70, 0, 0}}},
                                  {6.0f, {{0, -8.2f, 8.6f}, {70, 0, 0}}}});
  breach.loop = true;
  GameObject* splash = GameObject::create("Splash", stage);
  splash->transform().setLocalPosition({0.0f, 0.2f, 2.0f});
  bc::Ref<models::Burst> burst = splash->addComponent<models::Burst>();
  burst->count = 90;
  burst->speed = 6.5f;
  burst->size = 0.24f;
  burst->lifetime = 1.8f;
  burst->onShow = false;
  // From the splash's own place to where the shark's middle crosses the surface.
  breach.events.push_back({0.95f, [burst] {
                             if (burst) burst->play({0.0f, -0.2f, -6.0f});
                           }});
  breach.events.push_back({2.75f, [burst] {
                             if (burst) burst->play({0.0f, -0.2f, 3.0f});
                           }});
  animator->addClip("Breach", breach);
  stage->addComponent<models::PlayOnEnable>()->trigger = "Breach";
  root->setActive(false);
  return root;
}

// --- the controllers the buttons call -------------------------------------------------------------

// Buttons are bound before the controllers exist; they reach them through these holders.
struct Controllers {
  std::shared_ptr<bc::Ref<GamePlay>> play = std::make_shared<bc::Ref<GamePlay>>();
  std::shared_ptr<bc::Ref<ObjectiveComplete>> panel = std::make_shared<bc::Ref<ObjectiveComplete>>();

  // A listener that calls `fn` on the play controller, once there is one.
  auto call(void (GamePlay::*fn)()) const {
    return [play = play, fn] {
      if (GamePlay* g = play->get()) (g->*fn)();
    };
  }
};

// --- 10. the play widgets -------------------------------------------------------------------------

struct TopBar {
  GameObject* bar = nullptr;
  GameObject* timeUi = nullptr;
  std::vector<bc::Ref<GameObject>> tiles;
  bc::Button* pause = nullptr;
};

// One tile a task: its fish, caught and required.
std::vector<bc::Ref<GameObject>> buildTaskTiles(GameObject* bar) {
  std::vector<bc::Ref<GameObject>> tiles;
  for (int i = 0; i < kMaxTasksPerLevel; ++i) {
    GameObject* tile = ui::node(bar, "Task" + std::to_string(i), {0.0f, 0.5f}, {340.0f + 170.0f * static_cast<float>(i), 0}, {156, 84});
    ui::image(tile, "Back", colors::panelLight, {0.5f, 0.5f}, {0, 0}, {156, 84}, 18)->raycastTarget = false;
    pictureImage(tile, "Logo", "Ui/FishIcon", {0.0f, 0.5f}, {42, 0}, {76, 64});
    label(tile, "Caught", "0", {1.0f, 0.5f}, {-78, 0}, {40, 50}, 32, colors::gold);
    label(tile, "Slash", "/", {1.0f, 0.5f}, {-54, 0}, {20, 50}, 28);
    label(tile, "Required", "0", {1.0f, 0.5f}, {-28, 0}, {40, 50}, 32);
    tile->setActive(false);
    tiles.push_back(tile);
  }
  return tiles;
}

// The clock, the task tiles and pause.
TopBar buildTopBar(GameObject* panel, Timer& clock, const Controllers& controllers) {
  TopBar top;
  // The top edge is the bar's pivot, so the set-up's offset of 20 (without a banner) keeps it
  // whole on screen.
  top.bar = ui::node(panel, "UpperBar", {0.5f, 0.0f}, {0, 20}, {1280, 104});
  top.bar->getComponent<bc::UiRect>()->pivot = {0.5f, 0.0f};
  ui::spanWidth(top.bar, 0.0f, 0.0f);
  // The backing reaches up over the 20 above the bar, so no strip of sky shows over it.
  bc::Image* back = ui::panel(top.bar, "Back", {0.02f, 0.1f, 0.18f, 0.55f}, 0.0f, 0.0f);
  back->raycastTarget = false;
  back->gameObject().getComponent<bc::UiRect>()->size = {0.0f, 20.0f};
  back->gameObject().transform().setLocalPosition({0.0f, -10.0f, 0.0f});

  top.timeUi = ui::node(top.bar, "timeUi", {0.0f, 0.5f}, {130, 0}, {220, 76});
  pictureImage(top.timeUi, "ClockIcon", "Ui/Clock", {0.0f, 0.5f}, {36, 0}, {62, 62});
  bc::Text* clockLabel = label(top.timeUi, "Label", "00:00", {0.0f, 0.5f}, {140, 0}, {150, 60}, 40);
  top.timeUi->setActive(false);
  clock.timerText = clockLabel;

  top.tiles = buildTaskTiles(top.bar);
  top.pause = ui::button(top.bar, "pausebutton", "II", {1.0f, 0.5f}, {-62, 0}, {84, 84}, colors::buttonBlue, 36);
  top.pause->addListener(controllers.call(&GamePlay::Pause));
  return top;
}

// How much line is out, top left.
bc::Text* buildDistance(GameObject* panel) {
  bc::Text* distance = label(panel, "distance", "0", {0.0f, 1.0f}, {120, -70}, {160, 70}, 52, colors::gold);
  label(panel, "DistanceCaption", "LINE OUT", {0.0f, 1.0f}, {120, -118}, {200, 36}, 22);
  return distance;
}

struct Multiplier {
  bc::Text* text = nullptr;
  bc::Image* ring = nullptr;
};

// The multiplier, ringed by the progress toward landing; both show and hide together. Left of
// the catch bar's top, above the lesson's cue.
Multiplier buildMultiplier(GameObject* column) {
  Multiplier m;
  m.text = label(column, "healthCounterText", "0X", {1.0f, 0.0f}, {-335, playfield::kReelTop + 50.0f}, {100, 60}, 36, colors::gold);
  m.ring = ui::image(&m.text->gameObject(), "fillimage", colors::buttonGreen, {0.5f, 0.5f}, {0, 0}, {110, 110});
  m.ring->sprite = picture("Ui/Ring");
  m.ring->fill = bc::ImageFill::Radial360;
  m.ring->fillAmount = 1.0f;
  m.ring->raycastTarget = false;
  return m;
}

// The catch bar's bands by colour, width and pattern: wide plain green (good), narrower amber
// with open stripes (neutral), narrow red with dense stripes (bad). Without the colours the
// plain, open and dense fills and the widths still tell them apart, and a tick across the bar
// marks each edge: longer ones for the good band's.
void addCatchBands(GameObject* bar) {
  GameObject* bands = ui::fill(bar, "Bands", 6.0f);
  struct Band {
    vec4 colour;
    float width, stripes;
    float stripeAlpha;  // the neutral's bolder, so it stays lighter and busier than the green in grey
    float markReach;    // edge ticks beyond the band's sides: the neutral bands mark all four edges
  };
  // The play scene moves the edges when the player eases the fight (GamePlay::showBandEdges).
  const std::array<BandSpan, 5> spans = bandSpans(kStandardBands);
  const Band list[] = {{rgb(214, 54, 44), 34, 7, 0.35f, 0}, {rgb(240, 180, 40), 46, 14, 0.7f, 10}, {rgb(60, 200, 90), 58, 0, 0, 14},
                       {rgb(240, 180, 40), 46, 14, 0.7f, 10}, {rgb(214, 54, 44), 34, 7, 0.35f, 0}};
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Band& band = list[i];
    GameObject* o = GameObject::create("Band", bands);
    auto* r = o->addComponent<bc::UiRect>();
    r->anchorMin = {0.5f, 1.0f - spans[i].to};
    r->anchorMax = {0.5f, 1.0f - spans[i].from};
    r->size = {band.width, -2.0f};
    auto* img = o->addComponent<bc::Image>();
    img->color = band.colour;
    img->cornerRadius = 6.0f;
    img->stripeSpacing = band.stripes;
    img->stripeColor = {1.0f, 1.0f, 1.0f, band.stripeAlpha};
    img->raycastTarget = false;
    if (band.stripes == 0.0f) {
      img->outlineColor = {1.0f, 1.0f, 1.0f, 0.9f};
      img->outlineWidth = 3.0f;
    }
    img->edgeMarkReach = band.markReach;
    img->edgeMarkColor = {1.0f, 1.0f, 1.0f, 0.95f};
  }
}

// The catch indicator: the bands and a fish for a marker, which only the game moves.
bc::Slider* buildCatchBar(GameObject* column) {
  bc::Image* barBack = ui::image(column, "catchBar", {0.0f, 0.0f, 0.0f, 0.5f}, {1.0f, 0.5f}, {-232, 0}, {70, 320}, 14);
  ui::spanHeight(&barBack->gameObject(), playfield::kReelTop, playfield::kReelBottom);
  auto* catchBar = barBack->gameObject().addComponent<bc::Slider>();
  catchBar->direction = bc::SliderDirection::BottomToTop;
  catchBar->interactable = false;
  addCatchBands(&barBack->gameObject());
  GameObject* area = ui::fill(&barBack->gameObject(), "Handle Slide Area", 6.0f);
  GameObject* marker = GameObject::create("Handle", area);
  auto* mr = marker->addComponent<bc::UiRect>();
  mr->size = {40.0f, 44.0f};
  auto* icon = marker->addComponent<bc::Image>();
  icon->sprite = picture("Ui/FishIcon");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  catchBar->handleRect = marker;
  return catchBar;
}

// The reel the player holds against the pull.
bc::Slider* buildReel(GameObject* column) {
  bc::Slider* reel = ui::slider(column, "slider", {1.0f, 0.5f}, {-112, 0}, {84, 320}, bc::SliderDirection::BottomToTop);
  ui::spanHeight(&reel->gameObject(), playfield::kReelTop, playfield::kReelBottom);
  if (GameObject* handle = reel->handleRect.get()) {
    // A round knob a thumb can find.
    if (auto* r = handle->getComponent<bc::UiRect>()) r->size = {14.0f, 92.0f};
    if (auto* knob = handle->getComponent<bc::Image>()) {
      knob->cornerRadius = 46.0f;
      knob->color = rgb(250, 250, 246);
      knob->outlineColor = rgb(20, 40, 60, 0.8f);
      knob->outlineWidth = 5.0f;
    }
    GameObject* mark = ui::node(handle, "HandleMark", {0.5f, 0.5f}, {0, 0}, {120, 120});
    auto* ring = mark->addComponent<bc::Image>();
    ring->sprite = picture("Ui/Marker");
    ring->raycastTarget = false;
    mark->addComponent<models::UiSpin>()->degreesPerSecond = 60.0f;
    mark->setActive(false);
  }
  // Written on the knob: anywhere beside the track the knob, at the top of its travel, or the
  // hint hand, at the bottom, would cover it.
  bc::Text* caption = label(&reel->gameObject(), "ReelCaption", "REEL", {0.5f, 0.0f}, {0, -24}, {80, 34}, 22, colors::textDark);
  caption->outlineWidth = 0.0f;
  caption->gameObject().addComponent<KnobCaption>()->knob = reel->handleRect;
  reel->gameObject().setActive(false);
  return reel;
}

// Under the reel's knob, which waits at the bottom when the fish bites; it bobs up against
// the knob, never past the screen's edge.
GameObject* buildReelHint(GameObject* column) {
  GameObject* handImage = &pictureImage(column, "handImage", "Ui/Hand", {1.0f, 1.0f}, {-72, -64}, {110, 110})->gameObject();
  handImage->addComponent<models::UiBounce>()->amplitude = {0.0f, -24.0f};
  handImage->setActive(false);
  return handImage;
}

// The ring over the line end on the water.
GameObject* buildFishPointer(GameObject* panel) {
  GameObject* fishPointer = ui::node(panel, "fishPointer", {0.0f, 0.0f}, {640, 360}, {80, 80});
  auto* ring = fishPointer->addComponent<bc::Image>();
  ring->sprite = picture("Ui/Marker");
  ring->raycastTarget = false;
  fishPointer->setActive(false);
  return fishPointer;
}

// The pop-up word. In the text column below the cue's height (the bars' middle is 37 under the
// screen's), clear of the cue and the lesson texts even at the top of its pop.
bc::Text* buildPopUpText(GameObject* panel) {
  bc::Text* pointerText = label(panel, "pointerText", "", {0.5f, 0.5f}, {-180, 167}, {520, 90}, 60, colors::gold);
  auto* pop = pointerText->gameObject().addComponent<bc::Animator>();
  // Each pop-up shows for a moment and goes; the next trigger brings it back.
  bc::AnimClip points = popClip("", 0.5f);
  points.tracks.push_back(track("", AnimProperty::Active, {shown(0.0f, true), shown(1.3f, false)}));
  pop->addClip("PointFx", points);
  pop->addClip("TextFx", clip({track("", AnimProperty::LocalScale, {{0.0f, vec3(0.2f)}, {0.25f, vec3(1.25f)}, {0.45f, vec3(1.0f)}}),
                               track("", AnimProperty::LocalEuler, {{0.0f, {0, 0, -8}}, {0.2f, {0, 0, 6}}, {0.4f, {0, 0, 0}}}),
                               track("", AnimProperty::Active, {shown(0.0f, true), shown(1.8f, false)})}));
  return pointerText;
}

// Where the reel's knob will be: the thumb that casts goes on to reel, and the catch bar beside
// it stays uncovered.
bc::Button* buildCastButton(GameObject* column, const Controllers& controllers) {
  bc::Button* throwButton =
      ui::button(column, "throwButton", "CAST", {1.0f, 1.0f}, {-112, -(playfield::kReelBottom + 60.0f)}, {150, 150}, colors::button, 40);
  throwButton->addListener(controllers.call(&GamePlay::StartFishing));
  if (auto* img = throwButton->gameObject().getComponent<bc::Image>()) img->cornerRadius = 75.0f;
  return throwButton;
}

// The one-button reel's big button, left of the catch bar at the foot of the column; the play
// scene shows it while that option is on and the reel is in play.
bc::Button* buildHoldToReel(GameObject* column) {
  bc::Button* hold = ui::button(column, "HoldToReel", "HOLD TO REEL", {1.0f, 1.0f}, {-470, -(playfield::kReelBottom + 30.0f)},
                                {240, 120}, colors::buttonGreen, 30);
  hold->gameObject().setActive(false);
  return hold;
}

// The captions' line, under the middle of the screen, clear of the pop-up word above it.
bc::Text* buildCaption(GameObject* panel) {
  bc::Image* back = ui::image(panel, "CaptionBack", {0.0f, 0.0f, 0.0f, 0.55f}, {0.5f, 0.5f}, {-180, 60}, {460, 54}, 16);
  back->raycastTarget = false;
  bc::Text* text = label(&back->gameObject(), "Caption", "", {0.5f, 0.5f}, {0, 0}, {440, 48}, 30);
  back->gameObject().setActive(false);  // the play scene shows the box with its line
  return text;
}

struct LessonTexts {
  bc::Text* first = nullptr;
  bc::Text* second = nullptr;
};

// Texts of the first level's lesson stay above the play widgets and outlive its panel. Each has
// its own slot of the text column under the top bar.
LessonTexts buildLessonTexts(GameObject* canvas) {
  LessonTexts texts;
  GameObject* lessonTexts = belowBanner(canvas, "TutorialTexts");
  texts.first = label(lessonTexts, "tutorialText", "", {0.5f, 0.0f}, {0, 180}, {780, 96}, 32);
  ui::spanWidth(&texts.first->gameObject(), playfield::kTextColumnLeft, playfield::kTextColumnRight);
  // It ends short of the rod's tip, which stands right of the middle by a share of the screen's
  // height, so on a squarer screen it comes nearer the text column's right edge: the box spans
  // from the left margin to that far past the middle. The object keeps the offset the text column
  // gave it and the pivot takes it back, so the tree and its transforms are as they were.
  if (auto* r = texts.first->gameObject().getComponent<bc::UiRect>()) {
    const float offset = texts.first->gameObject().transform().localPosition().x;
    const float extra = playfield::kLessonRightOfMiddle - playfield::kTextColumnLeft;
    r->anchorMax.x = 0.5f;
    r->size.x = extra;
    r->pivot.x = (offset - playfield::kTextColumnLeft) / extra;
  }
  // The second text also ends short of the lesson's cue, which a banner can bring up to it.
  texts.second = label(lessonTexts, "tutorialText2", "", {0.5f, 0.0f}, {0, 266}, {780, 68}, 28, colors::gold);
  ui::spanWidth(&texts.second->gameObject(), playfield::kTextColumnLeft, playfield::kCueLeft + 10.0f);
  return texts;
}

struct Widgets {
  GameObject* canvas = nullptr;
  GameObject* gameplaypanel = nullptr;
  TopBar top;
  bc::Text* distance = nullptr;
  Multiplier multiplier;
  bc::Slider* catchBar = nullptr;
  bc::Slider* reel = nullptr;
  GameObject* handImage = nullptr;
  GameObject* fishPointer = nullptr;
  bc::Text* pointerText = nullptr;
  bc::Button* throwButton = nullptr;
  bc::Button* holdToReel = nullptr;
  bc::Text* caption = nullptr;
  LessonTexts lesson;
};

// The canvas is 1280x720 layout pixels on a 16:9 screen, about 1413x652 on a wide phone and
// 1108x831 at 4:3, so widgets hang from the edges and the middle, not from fixed points.
// Everything but the modal panels sits below the banner slot. Regions:
//   - the top bar, 20 down from the top, full width: clock, task tiles, pause;
//   - the right column, from under the top bar to the bottom: reel (and the cast button in its
//     place before the cast), catch bar, and left of the bar from top to bottom the multiplier
//     ring, the lesson's "keep the fish in the green" cue at the green band and the slide
//     arrows;
//   - the text column, from 40 to 400 short of the right edge: lesson texts under the top bar,
//     the pop-up word below the middle;
//   - the task-complete card at the right edge, clear of the landed fish in the middle.
Widgets buildWidgets(Timer& clock, const Controllers& controllers) {
  Widgets w;
  w.canvas = ui::canvas("GamePlayCanvas");
  // In play the arrows, Enter and the pad's face buttons keep working the reel; Tab still
  // reaches every button.
  bc::FocusScope* play = bc::addFocusScope(*w.canvas, nullptr, nullptr);
  play->modal = false;
  play->keysForPlay = true;
  w.gameplaypanel = belowBanner(w.canvas, "gameplaypanel");
  w.top = buildTopBar(w.gameplaypanel, clock, controllers);
  GameObject* column = columnArea(w.gameplaypanel);
  w.distance = buildDistance(w.gameplaypanel);
  w.multiplier = buildMultiplier(column);
  w.catchBar = buildCatchBar(column);
  w.reel = buildReel(column);
  w.handImage = buildReelHint(column);
  w.fishPointer = buildFishPointer(w.gameplaypanel);
  w.pointerText = buildPopUpText(w.gameplaypanel);
  w.throwButton = buildCastButton(column, controllers);
  w.holdToReel = buildHoldToReel(column);
  w.caption = buildCaption(w.gameplaypanel);
  w.lesson = buildLessonTexts(w.canvas);
  return w;
}

// --- 11. tutorials --------------------------------------------------------------------------------

struct LessonPanel {
  GameObject* panel = nullptr;
  GameObject* hand = nullptr;
};

// The first lesson's panel: the pointing hand, the tap cue, the cue by the green band and the
// clips that switch them.
LessonPanel buildLessonPanel(GameObject* lessonColumn) {
  LessonPanel lesson;
  lesson.panel = ui::fill(lessonColumn, "tutorialPanel");
  auto* cues = lesson.panel->addComponent<bc::Animator>();
  // The hand's finger is on the cast button first; it bobs on a child, so that the move to the
  // reel below keeps its place.
  lesson.hand = ui::node(lesson.panel, "hand", {1.0f, 1.0f}, {-100, -76}, {110, 110});
  pictureImage(lesson.hand, "Finger", "Ui/Hand", {0.5f, 0.5f}, {0, 0}, {110, 110})->gameObject().addComponent<models::UiBounce>()->amplitude = {0.0f, 16.0f};
  GameObject* tap = &pictureImage(lesson.panel, "TapCue", "Ui/Hand", {1.0f, 1.0f}, {-72, -62}, {100, 100})->gameObject();
  tap->addComponent<models::UiBounce>()->amplitude = {0.0f, -20.0f};
  tap->setActive(false);
  // Beside the catch bar's green band (the bars' middle is 21 over the column's), between the
  // multiplier ring and the arrows.
  bc::Text* intro = label(lesson.panel, "IntroCue", "Keep the fish in the green", {1.0f, 0.5f}, {-(playfield::kCueLeft - 130.0f), -11}, {260, 76}, 30,
                          rgb(120, 245, 140));
  intro->outlineColor = {0.0f, 0.0f, 0.0f, 0.85f};
  intro->outlineWidth = 3.5f;
  intro->gameObject().setActive(false);
  // "0" moves the hand from the cast button to the reel's knob; the others say what to do.
  cues->addClip("0", clip({track("hand", AnimProperty::LocalPosition, {{0.0f, {-100, -76, 0}}, {0.6f, {-100, -52, 0}}}),
                           track("IntroCue", AnimProperty::Active, {shown(0.0f, true)})}));
  cues->addClip("SlidingDown", clip({track("TapCue", AnimProperty::Active, {shown(0.0f, false)}),
                                     track("IntroCue", AnimProperty::Active, {shown(0.0f, false)})}));
  cues->addClip("SlidingUp", clip({track("TapCue", AnimProperty::Active, {shown(0.0f, false)}),
                                   track("IntroCue", AnimProperty::Active, {shown(0.0f, false)})}));
  cues->addClip("ClickSlider", clip({track("TapCue", AnimProperty::Active, {shown(0.0f, true)})}));
  lesson.panel->setActive(false);
  return lesson;
}

struct LessonArrows {
  GameObject* up = nullptr;
  GameObject* down = nullptr;
};

// The arrows are named for where the marker is: "up" shows while it rides in the upper half (the
// lesson says slide down to bring it back), "down" while it sinks (slide up). Each points the
// way the reel must go, which is the way the marker will go.
LessonArrows buildLessonArrows(GameObject* lessonColumn) {
  LessonArrows arrows;
  arrows.up = &pictureImage(lessonColumn, "arrowUp", "Ui/Arrow", {1.0f, 0.5f}, {-320, 99}, {60, 90})->gameObject();
  arrows.up->transform().setLocalEulerAngles({0.0f, 0.0f, 180.0f});
  arrows.up->addComponent<models::UiBounce>()->amplitude = {0.0f, 16.0f};
  arrows.up->setActive(false);
  arrows.down = &pictureImage(lessonColumn, "arrowDown", "Ui/Arrow", {1.0f, 0.5f}, {-320, 99}, {60, 90})->gameObject();
  arrows.down->addComponent<models::UiBounce>()->amplitude = {0.0f, -16.0f};
  arrows.down->setActive(false);
  return arrows;
}

// The glow around the reel, its caption and its knob at the bottom.
GameObject* buildReelIndicator(GameObject* lessonColumn) {
  GameObject* indicator = ui::node(lessonColumn, "indicator", {1.0f, 0.5f}, {-112, 0}, {150, 392});
  ui::spanHeight(indicator, -4.0f, playfield::kReelBottom - 46.0f);
  bc::Image* glowRing = ui::panel(indicator, "Glow", {1.0f, 0.9f, 0.3f, 0.0f}, 0.0f, 40.0f);
  glowRing->outlineColor = colors::gold;
  glowRing->outlineWidth = 8.0f;
  glowRing->raycastTarget = false;
  glowRing->gameObject().setActive(false);
  auto* pulse = indicator->addComponent<bc::Animator>();
  pulse->addClip("IndicatorShow", clip({track("Glow", AnimProperty::Active, {shown(0.0f, true)}),
                                        track("Glow", AnimProperty::LocalScale, {{0.0f, vec3(1.0f)}, {0.5f, vec3(1.06f)}, {1.0f, vec3(1.0f)}})},
                                       true));
  pulse->addClip("IndicatorOff", clip({track("Glow", AnimProperty::Active, {shown(0.0f, false)})}));
  return indicator;
}

// The first level's lesson (hidden until the set-up shows it).
TutorialController* buildFirstTutorial(GameObject* canvas, const Widgets& widgets) {
  GameObject* tutorialObject = ui::fill(canvas, "tutorialController");
  tutorialObject->addComponent<BannerClearance>();
  auto* tutorial = tutorialObject->addComponent<TutorialController>();
  GameObject* lessonColumn = columnArea(tutorialObject);
  const LessonPanel lesson = buildLessonPanel(lessonColumn);
  const LessonArrows arrows = buildLessonArrows(lessonColumn);
  GameObject* indicator = buildReelIndicator(lessonColumn);
  tutorial->tutorialPanel = lesson.panel;
  tutorial->hand = lesson.hand;
  tutorial->tutorialText = widgets.lesson.first;
  tutorial->tutorialText2 = widgets.lesson.second;
  tutorial->userslider = widgets.reel;
  tutorial->arrowUp = arrows.up;
  tutorial->arrowDown = arrows.down;
  tutorial->indicator = indicator;
  tutorialObject->setActive(false);
  return tutorial;
}

// The second level's hint (hidden until the set-up shows it).
SecondLevelTutorialController* buildSecondTutorial(GameObject* canvas) {
  GameObject* secondObject = ui::fill(canvas, "secondTutorialController");
  secondObject->addComponent<BannerClearance>();
  auto* second = secondObject->addComponent<SecondLevelTutorialController>();
  GameObject* secondHand = &pictureImage(columnArea(secondObject), "hand", "Ui/Hand", {1.0f, 1.0f}, {-72, -64}, {110, 110})->gameObject();
  secondHand->addComponent<models::UiBounce>()->amplitude = {0.0f, -24.0f};
  secondHand->setActive(false);
  // In the first lesson text's place: the second level has no other lesson text.
  bc::Text* text = label(secondObject, "secondLevelTutorialText", "", {0.5f, 0.0f}, {0, 180}, {780, 96}, 32);
  ui::spanWidth(&text->gameObject(), playfield::kTextColumnLeft, playfield::kTextColumnRight);
  text->gameObject().setActive(false);
  second->hand = secondHand;
  second->secondLevelTutorialText = text;
  secondObject->setActive(false);
  return second;
}

struct Tutorials {
  TutorialController* first = nullptr;
  SecondLevelTutorialController* second = nullptr;
};

Tutorials buildTutorials(const Widgets& widgets) {
  Tutorials tutorials;
  tutorials.first = buildFirstTutorial(widgets.canvas, widgets);
  tutorials.second = buildSecondTutorial(widgets.canvas);
  return tutorials;
}

// --- 12. the task-complete panel, the modal panels and the overlays -------------------------------

// A modal panel: children 0 shade, 1 window, 2 title, 3 icon, 4 coin icon, 5 message, then the
// buttons; the offers address their label as child 5.
GameObject* modal(GameObject* parent, const char* name, const char* title, const char* iconPath, const char* message,
                  vec4 accent, vec4 titleColour) {
  GameObject* root = ui::fill(parent, name);
  ui::panel(root, "Shade", colors::shade, 0.0f, 0.0f);
  bc::Image* window = ui::image(root, "Window", colors::panel, {0.5f, 0.5f}, {0, 10}, {720, 440}, 36);
  window->outlineColor = accent;
  window->outlineWidth = 5.0f;
  label(root, "Title", title, {0.5f, 0.5f}, {0, -150}, {660, 70}, 46, titleColour);
  // A panel without an offer keeps its icon slots empty, so its message stays in child 5.
  pictureImage(root, "Icon", iconPath ? iconPath : "Ui/Star", {0.5f, 0.5f}, {-250, -40}, {110, 110})->gameObject().setActive(iconPath != nullptr);
  pictureImage(root, "CoinIcon", "Ui/Coin", {0.5f, 0.5f}, {250, -40}, {80, 80})->gameObject().setActive(iconPath != nullptr);
  bc::Text* text = ui::text(root, "Message", message, {0.5f, 0.5f}, {0, -30}, {iconPath ? 400.0f : 600.0f, 150}, 30, colors::text);
  text->bold = true;
  root->addComponent<PanelWhoosh>();
  root->setActive(false);
  return root;
}

template <typename Fn>
bc::Button* action(GameObject* parent, const char* name, const char* caption, vec2 pos, vec4 colour, Fn fn) {
  bc::Button* b = ui::button(parent, name, caption, {0.5f, 0.5f}, pos, {250, 90}, colour, 32);
  b->addListener(fn);
  return b;
}

// One entry a task on the card: its fish, caught and required, and a ring for the task just
// done.
std::vector<bc::Ref<GameObject>> buildCardTaskEntries(GameObject* card) {
  std::vector<bc::Ref<GameObject>> entries;
  for (int i = 0; i < kMaxTasksPerLevel; ++i) {
    GameObject* entry = ui::node(card, "Task" + std::to_string(i), {0.5f, 0.0f}, {-118.0f + 118.0f * static_cast<float>(i), 336}, {90, 60});
    auto* logo = entry->addComponent<bc::Image>();
    logo->preserveAspect = true;
    logo->raycastTarget = false;
    GameObject* counts = ui::node(entry, "Counts", {0.5f, 1.0f}, {0, 20}, {110, 36});
    label(counts, "Caught", "0", {0.5f, 0.5f}, {-26, 0}, {40, 36}, 28, colors::gold);
    label(counts, "Slash", "/", {0.5f, 0.5f}, {0, 0}, {18, 36}, 24);
    label(counts, "Required", "0", {0.5f, 0.5f}, {26, 0}, {40, 36}, 28);
    bc::Image* ring = ui::image(entry, "Highlight", {1.0f, 0.85f, 0.3f, 0.16f}, {0.5f, 0.5f}, {0, 10}, {112, 108}, 20);
    ring->outlineColor = colors::gold;
    ring->outlineWidth = 4.0f;
    ring->raycastTarget = false;
    ring->gameObject().setActive(false);
    entry->setActive(false);
    entries.push_back(entry);
  }
  return entries;
}

// A narrow card at the right edge: the landed fish hangs just right of the middle and the swipe
// hint runs along the text column, both left of it on every screen shape.
void buildTaskCard(GameObject* objectivepanel, ObjectiveComplete& complete) {
  const glm::vec2 size = playfield::kCardSize;
  GameObject* card = ui::node(objectivepanel, "Card", {1.0f, 0.5f}, {-(playfield::kCardMargin + size.x * 0.5f), 0}, size);
  bc::Image* window = ui::image(card, "Window", colors::panel, {0.5f, 0.5f}, {0, 0}, size, 32);
  window->outlineColor = colors::gold;
  window->outlineWidth = 5.0f;
  bc::Text* cardTitle = label(card, "Title", "TASK COMPLETE!", {0.5f, 0.0f}, {0, 40}, {340, 52}, 34, colors::gold);
  GameObject* caughtPicture = ui::node(card, "fishcaught", {0.5f, 0.0f}, {0, 132}, {280, 140});
  auto* fishPicture = caughtPicture->addComponent<bc::Image>();
  fishPicture->preserveAspect = true;
  fishPicture->raycastTarget = false;
  bc::Text* fishName = label(card, "objectiveTtitle", "", {0.5f, 0.0f}, {0, 228}, {340, 40}, 30);
  // The journal's word on this fish: its weight under the picture, a record above it.
  bc::Text* weight = label(card, "fishWeight", "", {0.5f, 0.0f}, {0, 192}, {300, 30}, 24);
  bc::Text* record = label(card, "newRecord", "", {0.5f, 0.0f}, {0, 76}, {340, 28}, 22, colors::gold);
  record->gameObject().setActive(false);
  pictureImage(card, "ClockIcon", "Ui/Clock", {0.5f, 0.0f}, {-100, 268}, {38, 38});
  bc::Text* timeLeft = label(card, "timetext", "00:00 min", {0.5f, 0.0f}, {36, 268}, {220, 40}, 28);
  complete.fishListObjective = buildCardTaskEntries(card);
  complete.objectiveTtitle = fishName;
  complete.fishcaught = caughtPicture;
  complete.timetext = timeLeft;
  complete.cardTitle = cardTitle;
  complete.fishWeight = weight;
  complete.newRecord = record;
}

struct TaskCompletePanel {
  GameObject* panel = nullptr;
  bc::Button* replayFight = nullptr;  // opens the black box's plot
};

TaskCompletePanel buildTaskCompletePanel(GameObject* canvas, const Controllers& controllers) {
  GameObject* objectivepanel = belowBanner(canvas, "objectivepanel");
  auto* complete = objectivepanel->addComponent<ObjectiveComplete>();
  buildTaskCard(objectivepanel, *complete);
  // The button sits straight under the panel ("objectivepanel/Continue" in scripts).
  const glm::vec2 size = playfield::kCardSize;
  bc::Button* next = ui::button(objectivepanel, "Continue", "CONTINUE", {1.0f, 0.5f},
                                {-(playfield::kCardMargin + size.x * 0.5f), size.y * 0.5f - 50.0f}, {240, 76}, colors::buttonGreen, 34);
  next->addListener([panel = controllers.panel] {
    if (ObjectiveComplete* p = panel->get()) p->Continue();
  });
  // Left of the card on Continue's row: below the card it would leave a wide phone's screen.
  bc::Button* replayFight = ui::button(objectivepanel, "ReplayFight", "Replay the fight", {1.0f, 0.5f},
                                       {-(playfield::kCardMargin + size.x + 20.0f + 130.0f), size.y * 0.5f - 50.0f}, {260, 56},
                                       colors::buttonBlue, 24);
  objectivepanel->addComponent<PanelWhoosh>();
  bc::addFocusScope(*objectivepanel, next, nullptr);
  objectivepanel->setActive(false);
  *controllers.panel = complete;
  return {objectivepanel, replayFight};
}

struct Modals {
  GameObject* pause = nullptr;
  GameObject* torn = nullptr;
  GameObject* strongerLine = nullptr;
  GameObject* notEnough = nullptr;
  GameObject* oneMinute = nullptr;
  GameObject* notEnough1 = nullptr;
  bc::Button* whatHappened = nullptr;  // on the line-break panel: opens the black box's plot
};

// Pause, line break, stronger line, time up and their not-enough-coins panels.
Modals buildModals(GameObject* canvas, const Controllers& c) {
  Modals m;
  // The pause title in white: the blue of the frame reads poorly as text on the dark window.
  m.pause = modal(canvas, "pausePanel", "PAUSED", nullptr, "The fish waits for nobody...", colors::buttonBlue, colors::text);
  bc::Button* resume = action(m.pause, "Resume", "RESUME", {-150, 150}, colors::buttonGreen, c.call(&GamePlay::Resume));
  bc::addFocusScope(*m.pause, resume, resume);
  action(m.pause, "MainmenuBack", "LEVELS", {150, 150}, colors::button, c.call(&GamePlay::MainmenuBack));
  ui::button(m.pause, "PlayOptions", "Play options", {0.5f, 0.5f}, {-140, 56}, {260, 52}, colors::buttonBlue, 24)->addListener([] {
    PlayOptionsPanel::open();
  });
  ui::button(m.pause, "Controls", "Controls", {0.5f, 0.5f}, {140, 56}, {260, 52}, colors::buttonBlue, 24)->addListener([] {
    ControlsPanel::open();
  });

  m.torn = modal(canvas, "TornPanel", "THE LINE BROKE!", nullptr, "Keep the marker out of the red to spare the line.", colors::buttonRed, colors::buttonRed);
  action(m.torn, "TornedUIReplay", "REPLAY", {-150, 150}, colors::button, c.call(&GamePlay::TornedUIReplay));
  bc::addFocusScope(*m.torn, action(m.torn, "TornedUIContinue", "CONTINUE", {150, 150}, colors::buttonGreen, c.call(&GamePlay::TornedUIContinue)),
                   nullptr);
  m.whatHappened = ui::button(m.torn, "WhatHappened", "What happened?", {0.5f, 0.5f}, {0, 72}, {260, 52}, colors::buttonBlue, 24);

  m.strongerLine = modal(canvas, "BuyNewfishinggRodPanel", "STRONGER LINE", "Ui/Star", "", colors::gold, colors::gold);
  action(m.strongerLine, "MakeStrongRodContinue", "BUY", {-150, 150}, colors::buttonGreen, c.call(&GamePlay::MakeStrongRodContinue));
  action(m.strongerLine, "TornedUIReplay", "REPLAY", {150, 150}, colors::button, c.call(&GamePlay::TornedUIReplay));

  m.notEnough = modal(canvas, "notenoughCoin", "NOT ENOUGH COINS", nullptr, "Get more coins in the shop.", colors::buttonRed, colors::buttonRed);
  action(m.notEnough, "OpenShopPage", "SHOP", {-150, 150}, colors::buttonGreen, c.call(&GamePlay::OpenShopPage));
  action(m.notEnough, "TornedUIReplay", "REPLAY", {150, 150}, colors::button, c.call(&GamePlay::TornedUIReplay));

  m.oneMinute = modal(canvas, "buyOneMinutePanel", "TIME'S UP!", "Ui/Clock", "", colors::gold, colors::gold);
  action(m.oneMinute, "BuyOneMinute", "BUY", {-150, 150}, colors::buttonGreen, c.call(&GamePlay::BuyOneMinute));
  action(m.oneMinute, "LevelFailed", "GIVE UP", {150, 150}, colors::buttonRed, c.call(&GamePlay::LevelFailed));

  m.notEnough1 = modal(canvas, "notenoughCoin1", "NOT ENOUGH COINS", nullptr, "Get more coins in the shop.", colors::buttonRed, colors::buttonRed);
  action(m.notEnough1, "OpenShopPage1", "SHOP", {-150, 150}, colors::buttonGreen, c.call(&GamePlay::OpenShopPage1));
  action(m.notEnough1, "LevelFailed", "GIVE UP", {150, 150}, colors::buttonRed, c.call(&GamePlay::LevelFailed));
  // An offer is answered with one of its buttons: Escape does not pick one for the player.
  for (GameObject* offer : {m.strongerLine, m.notEnough, m.oneMinute, m.notEnough1}) bc::addFocusScope(*offer, nullptr, nullptr);
  return m;
}

// The closing level's announcement.
GameObject* buildComingSoon(GameObject* canvas) {
  bc::Text* comingSoon = label(canvas, "newLevelComingSoonText", "NEW LEVELS COMING SOON!", {0.5f, 0.5f}, {0, -40}, {1100, 140}, 76, colors::gold);
  comingSoon->gameObject().addComponent<bc::Animator>()->addClip("Pop", popClip("", 0.3f));
  comingSoon->gameObject().addComponent<models::PlayOnEnable>()->trigger = "Pop";
  comingSoon->gameObject().setActive(false);
  return &comingSoon->gameObject();
}

// Drops on the lens when the camera comes up out of the water.
GameObject* buildWaterDrops(GameObject* canvas) {
  GameObject* drops = ui::fill(canvas, "cameraWateDrop");
  const vec2 dropSpots[] = {{180, 160}, {420, 520}, {900, 140}, {1080, 460}, {640, 300}, {300, 620}, {1180, 220}};
  for (int i = 0; i < 7; ++i) {
    float s = 60.0f + 25.0f * static_cast<float>(i % 3);
    pictureImage(drops, "Drop", "Ui/Drop", {0.0f, 0.0f}, dropSpots[i], {s * 0.8f, s});
  }
  drops->addComponent<models::FadeImages>()->duration = 2.5f;
  drops->setActive(false);
  return drops;
}

// The black box's plot, over every other panel, opened by the buttons `openers`.
void buildFightReplayPanel(GameObject* canvas, std::initializer_list<bc::Button*> openers) {
  GameObject* root = ui::fill(canvas, "fightReplayPanel");
  ui::panel(root, "Shade", colors::shade, 0.0f, 0.0f);
  bc::Image* window = ui::image(root, "Window", colors::panel, {0.5f, 0.5f}, {0, 0}, {1000, 600}, 36);
  window->outlineColor = colors::buttonBlue;
  window->outlineWidth = 5.0f;
  GameObject* w = &window->gameObject();
  label(w, "Title", "THE LAST 15 SECONDS", {0.5f, 0.0f}, {0, 44}, {900, 56}, 38, colors::gold);
  auto* replay = root->addComponent<FightReplayPanel>();
  root->addComponent<PanelWhoosh>();
  replay->window = root;
  bc::Image* plot = ui::image(w, "Plot", {1, 1, 1, 1}, {0.5f, 0.0f}, {0, 256}, {880, 320});
  plot->raycastTarget = false;
  replay->plot = plot;
  label(w, "IndicatorKey", "marker against the bands", {0.0f, 0.0f}, {200, 90}, {320, 28}, 20);
  label(w, "StrainKey", "strain against its limit", {0.0f, 0.0f}, {200, 330}, {320, 28}, 20);
  label(w, "Then", "15 s ago", {0.0f, 0.0f}, {110, 432}, {160, 28}, 20);
  label(w, "Now", "end", {1.0f, 0.0f}, {-80, 432}, {120, 28}, 20);
  bc::Text* advice = label(w, "Advice", "", {0.5f, 0.0f}, {0, 482}, {900, 56}, 26);
  advice->bold = true;
  replay->advice = advice;
  bc::Ref<FightReplayPanel> ref = replay;
  bc::Button* close = ui::button(w, "CloseFightReplay", "CLOSE", {0.5f, 1.0f}, {0, -44}, {220, 60}, colors::button, 28);
  close->addListener([ref] {
    if (ref) ref->Close();
  });
  bc::addFocusScope(*root, close, close);
  for (bc::Button* opener : openers)
    opener->addListener([ref] {
      if (ref) ref->Open();
    });
  root->setActive(false);
}

struct Panels {
  GameObject* objectivepanel = nullptr;
  Modals modals;
  GameObject* comingSoon = nullptr;
  GameObject* waterDrops = nullptr;
};

Panels buildPanels(GameObject* canvas, const Controllers& controllers) {
  Panels panels;
  const TaskCompletePanel taskComplete = buildTaskCompletePanel(canvas, controllers);
  panels.objectivepanel = taskComplete.panel;
  panels.modals = buildModals(canvas, controllers);
  panels.comingSoon = buildComingSoon(canvas);
  panels.waterDrops = buildWaterDrops(canvas);
  buildFightReplayPanel(canvas, {panels.modals.whatHappened, taskComplete.replayFight});
  return panels;
}

// --- 13. the controller, wired --------------------------------------------------------------------

struct PlayParts {
  Cameras cameras;
  std::vector<bc::MaterialPtr> skies;
  Line line;
  GameObject* fishingPoleObj = nullptr;
  Effects effects;
  Timer* clock = nullptr;
  GameObject* underwater = nullptr;
  GameObject* teaser = nullptr;
  Widgets widgets;
  Tutorials tutorials;
  Panels panels;
};

void wireWidgets(GamePlay& g, const Widgets& w) {
  g.slider = w.reel;
  g.userslider = &w.reel->gameObject();
  g.holdToReel = w.holdToReel;
  g.caption = w.caption;
  g.catchBar = w.catchBar;
  g.throwButton = &w.throwButton->gameObject();
  g.distance = w.distance;
  g.fishPointer = w.fishPointer;
  g.pointerText = w.pointerText;
  g.healthCounterText = w.multiplier.text;
  g.fillimage = w.multiplier.ring;
  g.fishObjective = w.top.tiles;
}

void wirePanels(GamePlay& g, const PlayParts& p) {
  g.timeUi = p.widgets.top.timeUi;
  g.gameplaypanel = p.widgets.gameplaypanel;
  g.objectivepanel = p.panels.objectivepanel;
  g.pausePanel = p.panels.modals.pause;
  g.pausebutton = &p.widgets.top.pause->gameObject();
  g.handImage = p.widgets.handImage;
  g.TornPanel = p.panels.modals.torn;
  g.BuyNewfishinggRodPanel = p.panels.modals.strongerLine;
  g.notenoughCoin = p.panels.modals.notEnough;
  g.buyOneMinutePanel = p.panels.modals.oneMinute;
  g.notenoughCoin1 = p.panels.modals.notEnough1;
  g.UpperBar = p.widgets.top.bar;
}

// Last, so that everything it sets up already exists.
// The fight's sound cue: three looping sources the play scene pitches and mutes, silent until
// the player turns the cue on.
void buildFightCue(GameObject* controller, GamePlay& g) {
  GameObject* cue = GameObject::create("FightCue", controller);
  const auto source = [cue](const char* name) {
    auto* s = GameObject::create(name, cue)->addComponent<bc::AudioSource>();
    s->clip = SoundBank::clip(name);
    s->setLoop(true);
    s->setMute(true);
    return s;
  };
  g.cueTone = source("CueTone");
  g.cueBand = source("CueBand");
  g.cueStrain = source("CueStrain");
}

// The fight's own sounds, their sources on the controller's own object: the scene's objects, and
// so a run's state hash, stay as they were. Levels set against the cast's splash and the snap,
// which play at full volume.
void buildFightSounds(GameObject* controller, GamePlay& g, GameObject* fanfare) {
  auto* sounds = controller->addComponent<FightSounds>();
  const auto source = [controller](float volume) {
    auto* s = controller->addComponent<bc::AudioSource>();
    s->setVolume(volume);
    return s;
  };
  sounds->play = &g;
  sounds->bite = source(1.0f);
  sounds->creak = source(0.0f);
  sounds->creak->setLoop(true);
  sounds->ratchet[0] = source(0.55f);
  sounds->ratchet[1] = source(0.55f);
  sounds->ratchet[1]->setPitch(0.94f);  // every other tooth a shade lower, as a worn pawl sounds
  sounds->landing = source(0.9f);
  sounds->fanfare = fanfare->getComponent<bc::AudioSource>();
}

GamePlay* buildController(const PlayParts& p, const Controllers& controllers) {
  GameObject* controller = GameObject::create("GamePlay");
  auto* g = controller->addComponent<GamePlay>();
  *controllers.play = g;
  g->fishingPoleObj = p.fishingPoleObj;
  g->rope = p.line.rope;
  g->ropeFirst = p.line.ropeFirst;
  g->ropeAfterTorn = p.line.ropeAfterTorn;
  g->ropeEnd = p.line.ropeEnd;
  g->ropeExtension = p.line.ropeExtension;
  g->blankRopeEnd = p.line.blankRopeEnd;
  g->biatAtStart = p.line.biatAtStart;
  wireWidgets(*g, p.widgets);
  buildFightCue(controller, *g);
  buildFightSounds(controller, *g, p.effects.fanfare);
  g->timerObject = &p.clock->gameObject();
  wirePanels(*g, p);
  g->cameraAnimator = p.cameras.mainMoves;
  g->cameraAnimator2 = p.cameras.nearMoves;
  g->light = p.cameras.light;
  g->rippleEffect = p.effects.ripple;
  g->waterspitEffect = p.effects.waterspit;
  g->cameraWateDrop = p.panels.waterDrops;
  g->lastParicleWhenFishCaught = p.effects.sparkles;
  g->soundForObjectiveComplete = p.effects.fanfare;
  g->underwaterSceneObject = p.underwater;
  g->sharkAnim = p.teaser;
  g->newLevelComingSoonText = p.panels.comingSoon;
  g->skyboxmat = p.skies[2];
  g->skyboxmatList = p.skies;
  g->tutorialController = &p.tutorials.first->gameObject();
  g->secondTutorialController = &p.tutorials.second->gameObject();
  g->minSwipeDist = 5000.0f;
  return g;
}

// The reel's events, bound once the controllers exist; each listener holds only Refs, small
// enough for std::function to keep without the heap when the slider copies its listeners.
void bindReel(bc::Slider& reel, GamePlay* play, const Tutorials& tutorials) {
  bc::Ref<GamePlay> gp = play;
  bc::Ref<TutorialController> t1 = tutorials.first;
  bc::Ref<SecondLevelTutorialController> t2 = tutorials.second;
  reel.onValueChanged.push_back([gp](float v) {
    if (GamePlay* p = gp.get()) p->SliderValueChanged(v);
  });
  reel.onPointerDown.push_back([gp, t1, t2] {
    if (GamePlay* p = gp.get()) p->SliderValueChanged();
    if (TutorialController* t = t1.get()) t->TouchedRottor();
    if (SecondLevelTutorialController* s = t2.get()) s->TouchedRottor();
  });
  reel.onDrag.push_back([gp] {
    if (GamePlay* p = gp.get()) p->RotateRotor();
  });
  reel.onPointerUp.push_back([gp, t1, t2] {
    if (GamePlay* p = gp.get()) p->EndSliderDrag();
    if (TutorialController* t = t1.get()) t->NOtTouchingBar();
    if (SecondLevelTutorialController* s = t2.get()) s->NOtTouchingBar();
  });
}

// --- 14. the fight's looks ------------------------------------------------------------------------

// A splash of droplets; built shown so that it wakes (and makes its mesh) with the scene, not at
// its first use mid-fight. FightLook hides it at once.
GameObject* splash(GameObject* parent, const char* name, int count, float speed, float size, float lifetime) {
  GameObject* o = GameObject::create(name, parent);
  auto* burst = o->addComponent<models::Burst>();
  burst->count = count;
  burst->speed = speed;
  burst->size = size;
  burst->lifetime = lifetime;
  return o;
}

// The float, the circling shadow, the fish seen at the surface and their splashes and rings, the
// hold-still hint and the view's nudge: all look-only, so the state hash does not see them.
void buildFightLooks(const PlayParts& p) {
  GameObject* looks = GameObject::create("FightLooks");
  looks->setLookOnly(true);
  auto* nudge = looks->addComponent<CameraNudge>();
  for (bc::Animator* moves : {p.cameras.mainMoves, p.cameras.nearMoves})
    if (auto* cam = moves ? moves->gameObject().getComponent<bc::Camera>() : nullptr) nudge->cameras.push_back(cam);

  GameObject* floatObject = models::meshObject(looks, "Float", models::floatMesh());
  GameObject* shadow = models::meshObject(looks, "FishShadow", models::fishShadowMesh(), models::vertexTransparent());
  GameObject* fishShow = GameObject::create("FishShow", looks);
  GameObject* lineEnd = GameObject::create("LineEndSeen", looks);
  GameObject* ripples = GameObject::create("ShowRipples", looks);
  auto* rings = ripples->addComponent<models::RippleRings>();
  rings->period = 1.1f;
  rings->maxRadius = 1.8f;
  GameObject* small = splash(looks, "SmallSplash", 16, 2.0f, 0.09f, 0.8f);
  GameObject* big = splash(looks, "BigSplash", 48, 4.2f, 0.13f, 1.3f);

  auto* look = looks->addComponent<FightLook>();
  look->floatObject = floatObject;
  look->shadow = shadow;
  look->fishShow = fishShow;
  look->lineEnd = lineEnd;
  look->ripples = ripples;
  look->smallSplash = small;
  look->bigSplash = big;
  look->nudge = nudge;
  look->waterLevel = playfield::kWaterLevel;

  // In the lesson texts' slot and style; the lessons and this hint never show together.
  GameObject* area = belowBanner(p.widgets.canvas, "HoldStillHintArea");
  area->setLookOnly(true);
  bc::Text* text = label(area, "holdStillHint", "", {0.5f, 0.0f}, {0, 180}, {780, 96}, 32);
  ui::spanWidth(&text->gameObject(), playfield::kTextColumnLeft, playfield::kTextColumnRight);
  area->addComponent<HoldStillHint>()->hint = text;
}

}  // namespace

void buildGamePlayScene(bc::Scene&) {
  Controllers controllers;
  PlayParts parts;
  parts.cameras = buildCameras();
  parts.skies = buildSkies();
  buildJetty();
  parts.line = buildLine();
  parts.fishingPoleObj = buildHandAndHolder();
  parts.effects = buildEffects();
  parts.clock = buildClock();
  parts.underwater = buildUnderwater();
  parts.teaser = buildTeaser();
  parts.widgets = buildWidgets(*parts.clock, controllers);
  parts.tutorials = buildTutorials(parts.widgets);
  parts.panels = buildPanels(parts.widgets.canvas, controllers);
  GamePlay* play = buildController(parts, controllers);
  bindReel(*parts.widgets.reel, play, parts.tutorials);
  buildFightLooks(parts);
}

}  // namespace brine
