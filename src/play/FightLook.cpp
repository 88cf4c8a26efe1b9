#include "play/FightLook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/models/FishDesigns.h"
#include "content/models/RodBend.h"
#include "data/LevelController.h"
#include "data/PlayOptions.h"
#include "play/GamePlay.h"
#include "play/LineLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/ocean/Ocean.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "shell/AudioController.h"
#include "world/Cable.h"
#include "world/CameraNudge.h"

namespace brine {
namespace {
constexpr float kPi = 3.14159265f;
constexpr float kSeenLarger = 2.5f;
constexpr float kFloatLarger = 5.0f;  // the float likewise, from its true size
// A show's length by kind: swirl, fin, splash, jump.
constexpr float kShowSeconds[] = {1.0f, 1.4f, 1.0f, 1.1f};
// The main line at rest (monofilament, a little green) and at the tear (white).
constexpr glm::vec4 kLineRest{0.70f, 0.79f, 0.76f, 1.0f};
constexpr glm::vec4 kLineTaut{1.0f, 1.0f, 1.0f, 1.0f};

float smooth01(float x) {
  x = bc::clamp01(x);
  return x * x * (3.0f - 2.0f * x);
}

void show(const bc::Ref<bc::GameObject>& o, bool on) {
  if (bc::GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
}

bool drawn(const bc::GameObject* o) {
  const auto* r = o ? o->getComponent<bc::MeshRenderer>() : nullptr;
  return r && r->enabled();
}
}  // namespace

float nibbleDip(float age) {
  constexpr float kLength = 0.4f;
  if (age < 0.0f || age >= kLength) return 0.0f;
  return 0.12f * std::sin(kPi * age / kLength);
}

float nibbleGap(int n) {
  std::uint32_t h = static_cast<std::uint32_t>(n) * 2654435761u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return 1.2f + 1.4f * static_cast<float>(h & 0xffffu) / 65535.0f;
}

float strainShare(float strain, float limit) {
  if (!(limit > 0.0f) || !std::isfinite(limit)) return 0.0f;
  return bc::clamp01(strain / limit);
}

float lineWhiteness(float share) { return smooth01((share - 0.45f) / 0.5f); }

float lineWidthAt(float share) { return 2.0f - smooth01((share - 0.6f) / 0.4f); }

void FightLook::awake() {
  checkWiring("FightLook", {BC_WIRE(floatObject), BC_WIRE(shadow), BC_WIRE(fishShow), BC_WIRE(lineEnd), BC_WIRE(ripples),
                            BC_WIRE(smallSplash), BC_WIRE(bigSplash), BC_WIRE(nudge)});
  // The builder leaves the effects shown so that they make their meshes with the scene.
  for (const auto* o : {&floatObject, &shadow, &fishShow, &ripples, &smallSplash, &bigSplash}) show(*o, false);
}

void FightLook::start() {
  GamePlay* play = GamePlay::instance.get();
  if (!play) return;
  if (bc::GameObject* rope = play->rope.get())
    if (auto* cable = rope->getComponent<Cable>()) lineMaterial_ = cable->cableMatr;
  if (bc::GameObject* rod = play->fishingRodObject.get())
    if (bc::GameObject* blank = rod->child(0)) rod_ = blank->getComponent<models::RodBend>();
  // The drawn line ends where the eye expects it (the float, the fish's mouth), not at the
  // line end the fight moves; only the curve's end changes, the line end stays where it is.
  if (bc::GameObject* end = play->ropeEnd.get()) {
    if (bc::GameObject* look = lineEnd.get()) look->transform().setPosition(end->transform().position());
    setLineEnd(end, 0, lineEnd.get());
  }
  if (bc::GameObject* f = floatObject.get()) f->transform().setLocalScale(glm::vec3(kFloatLarger));
  if (bc::GameObject* pointer = play->fishPointer.get())
    if (auto* image = pointer->getComponent<bc::Image>()) {
      marker_ = image;
      markerColour_ = image->color;
    }
  placeFishCopy();
}

void FightLook::placeFishCopy() {
  GamePlay* play = GamePlay::instance.get();
  const LevelObjective* level = play ? play->level() : nullptr;
  bc::GameObject* holder = fishShow.get();
  if (!level || !holder || play->randomnumber < 0 || play->randomnumber >= static_cast<int>(level->allTask.size())) return;
  const ObjectiveTask& task = level->allTask[static_cast<std::size_t>(play->randomnumber)];
  bc::GameObject* fish = bc::Resources::instantiate("Fish/" + std::to_string(resourceNumber(task.fishtype)), holder);
  if (!fish) return;  // Resources has said why; the fight shows only its rings and splashes
  // Seen from the jetty the fight is some 35 units off, where a fish of its true size is a speck
  // behind the marker: the one shown is drawn larger by the same factor for every kind, so the
  // kinds keep their sizes against each other.
  const float size = task.sizeFoFish * kSeenLarger;
  fish->transform().setLocalScale(fish->transform().localScale() * size);
  const models::FishDesign& design = models::fishDesign(task.fishtype);
  fishLength_ = design.length * size;
  fishHeight_ = design.height * design.length * size;
  if (bc::GameObject* s = shadow.get()) s->transform().setLocalScale(glm::vec3(fishLength_));
  fishPlaced_ = true;
}

float FightLook::seaAt(float x, float z) const {
  bc::Ocean* sea = bc::Ocean::instance();
  if (!sea || sea->readiness()[0] != 1) return waterLevel;
  return sea->heightFine(x, z);
}

bc::Ref<bc::GameObject>& FightLook::effectObject(Effect effect) {
  switch (effect) {
    case Effect::Ripples: return ripples;
    case Effect::SmallSplash: return smallSplash;
    case Effect::BigSplash: break;
  }
  return bigSplash;
}

void FightLook::restart(Effect effect, const glm::vec3& at) {
  bc::GameObject* o = effectObject(effect).get();
  if (!o) return;
  o->transform().setPosition(at);
  o->setActive(false);  // shown again, each effect starts over
  o->setActive(true);
  // Each is hidden once played out, so it costs nothing between shows.
  constexpr float kPlaysFor[] = {1.6f, 0.8f, 1.3f};
  effectUntil_[static_cast<int>(effect)] = time_ + kPlaysFor[static_cast<int>(effect)];
}

void FightLook::hidePlayedOut() {
  for (Effect effect : {Effect::Ripples, Effect::SmallSplash, Effect::BigSplash})
    if (time_ >= effectUntil_[static_cast<int>(effect)]) show(effectObject(effect), false);
}

void FightLook::update() {
  GamePlay* play = GamePlay::instance.get();
  bc::GameObject* end = play ? play->ropeEnd.get() : nullptr;
  if (!end) return;
  time_ = bc::Time::time();
  const glm::vec3 endAt = end->transform().position();
  const float sea = seaAt(endAt.x, endAt.z);
  glm::vec3 lineAt = endAt;

  const bool waiting = play->startfishing && !play->fishfound && drawn(play->rope.get());
  if (waiting) {
    waitFrame(endAt, sea);
    lineAt = floatAt_ + glm::vec3(0.0f, 0.18f * kFloatLarger, 0.0f);
  } else {
    show(shadow, false);
  }

  if (play->fishfound && !biteSeen_) {
    biteSeen_ = true;
    biteAt_ = time_;
    if (!waitStarted_) floatAt_ = {endAt.x, sea, endAt.z};
    restart(Effect::BigSplash, {floatAt_.x, sea, floatAt_.z});
    restart(Effect::Ripples, {floatAt_.x, sea + 0.02f, floatAt_.z});
    if (CameraNudge* n = nudge.get()) n->kick(1.3f);
  }
  const bool diving = biteSeen_ && time_ - biteAt_ < 0.45f;
  if (diving) biteFrame(sea);
  else if (!waiting) show(floatObject, false);

  const bool fighting = play->fishfound && !play->bfishCaught && !play->fishingDone;
  float share = 0.0f;
  if (fighting) {
    const float reel = play->slider ? play->slider->value() : 0.0f;
    const float indicator = play->counterDistannceDummy * 0.5f + reel * 0.5f;
    fightFrame(endAt, sea, play->counterDistannceDummy, indicator);
    if (showing() && !diving) lineAt = placeShow(endAt, sea);
    share = strainShare(play->ropebreaktime, play->ropetornpredefinedTime);
  }
  if (!fighting || !showing()) show(fishShow, false);

  // Reduced motion keeps the picture still: no jolt or tremble of the view, no shaking rod tip.
  const bool calm = motionReduced();
  if (models::RodBend* rod = rod_.get()) {
    rod->strain = share;
    rod->trembles = !calm;
  }
  if (CameraNudge* n = nudge.get()) {
    n->enabled = !calm;
    n->setTremble(fighting ? models::rodTremble(share) : 0.0f);
  }
  lineLooks(share);
  hidePlayedOut();
  // The marker steps back while the fish shows itself (and at the bite's splash), so it does not
  // cover it.
  if (bc::Image* marker = marker_.get()) {
    const bool seen = (showing() && showKind_ != FishShowKind::Swirl) || (biteSeen_ && time_ - biteAt_ < 0.8f);
    const float target = seen ? 0.25f : 1.0f;
    markerFade_ += (target - markerFade_) * std::min(1.0f, bc::Time::deltaTime() * 10.0f);
    marker->color = {markerColour_.r, markerColour_.g, markerColour_.b, markerColour_.a * markerFade_};
  }
  if (bc::GameObject* look = lineEnd.get()) look->transform().setPosition(lineAt);
}

void FightLook::waitFrame(const glm::vec3& end, float sea) {
  if (!waitStarted_) {
    waitStarted_ = true;
    nextNibble_ = time_ + 1.8f;
  }
  // No nibbles while the view is elsewhere (the underwater view switches the cameras off).
  if (time_ >= nextNibble_ && bc::Camera::main()) {
    ++nibbles_;
    nibbleAt_ = time_;
    nextNibble_ = time_ + nibbleGap(nibbles_);
    if (AudioController* audio = AudioController::instance.get()) audio->NibbleSound();
    restart(Effect::Ripples, {end.x, sea + 0.02f, end.z});
  }
  const float dip = nibbleDip(time_ - nibbleAt_);
  floatAt_ = {end.x, sea + 0.02f + 0.02f * std::sin(time_ * 2.3f) - dip, end.z};
  if (bc::GameObject* f = floatObject.get()) {
    show(floatObject, true);
    f->transform().setPosition(floatAt_);
    f->transform().setEulerAngles({6.0f * std::sin(time_ * 1.7f) + dip * 160.0f, 0.0f, 4.0f * std::sin(time_ * 1.3f + 0.6f)});
  }
  if (bc::GameObject* s = shadow.get()) {
    show(shadow, true);
    const float a = time_ * 0.8f;
    const float r = 0.6f + 0.5f * fishLength_;
    s->transform().setPosition({end.x + std::cos(a) * r, sea + 0.015f, end.z + std::sin(a) * r});
    s->transform().setRotation(bc::lookRotation({-std::sin(a), 0.0f, std::cos(a)}));
  }
}

void FightLook::biteFrame(float sea) {
  const float age = time_ - biteAt_;
  if (bc::GameObject* f = floatObject.get()) {
    show(floatObject, true);
    f->transform().setPosition({floatAt_.x, sea - 1.2f * smooth01(age / 0.2f), floatAt_.z});
    f->transform().setEulerAngles({40.0f * smooth01(age / 0.15f), 0.0f, 0.0f});
  }
}

void FightLook::fightFrame(const glm::vec3& end, float sea, float pull, float indicator) {
  // Shows do not overlap: a turn that comes while one runs passes unseen.
  if (turns_.feed(pull) && !showing()) startShow(showKindFor(turnStrength(turns_.turnedAt(), indicator)), {end.x, sea, end.z});
  if (showing())
    if (bc::GameObject* r = ripples.get()) r->transform().setPosition({end.x, sea + 0.02f, end.z});
}

void FightLook::startShow(FishShowKind kind, const glm::vec3& at) {
  showKind_ = kind;
  showStart_ = time_;
  showUntil_ = time_ + kShowSeconds[static_cast<int>(kind)];
  jumpLanded_ = false;
  ++shows_;
  // The fish heads the way the line end is going.
  GamePlay* play = GamePlay::instance.get();
  glm::vec3 heading(-1.0f, 0.0f, 0.0f);
  if (bc::GameObject* end = play ? play->ropeEnd.get() : nullptr) {
    glm::vec3 f = end->transform().forward();
    f.y = 0.0f;
    if (glm::dot(f, f) > 1e-4f) heading = glm::normalize(f);
  }
  showHeading_ = bc::lookRotation(heading);
  restart(Effect::Ripples, at + glm::vec3(0.0f, 0.02f, 0.0f));
  if (kind == FishShowKind::Swirl || kind == FishShowKind::Fin) restart(Effect::SmallSplash, at);
  else restart(Effect::BigSplash, at);
  show(fishShow, fishPlaced_ && kind != FishShowKind::Swirl);
}

glm::vec3 FightLook::placeShow(const glm::vec3& end, float sea) {
  const float length = kShowSeconds[static_cast<int>(showKind_)];
  const float u = bc::clamp01((time_ - showStart_) / length);
  const glm::vec3 ahead = showHeading_ * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 at{end.x, sea, end.z};
  float pitch = 0.0f, roll = 0.0f;
  switch (showKind_) {
    case FishShowKind::Swirl:
      return at;
    case FishShowKind::Fin: {
      // The back and the fin cut the surface, rising in and sinking out.
      const float up = std::min({1.0f, u / 0.2f, (1.0f - u) / 0.2f});
      at += ahead * ((u - 0.5f) * 0.6f * fishLength_);
      at.y = sea - fishHeight_ * (0.3f + 0.9f * (1.0f - up));
      roll = 8.0f * std::sin(time_ * 9.0f);
      break;
    }
    case FishShowKind::Splash:
      // Rolling and slapping at the surface.
      at.y = sea - 0.15f * fishHeight_;
      roll = 70.0f * std::sin(u * kPi * 3.0f);
      pitch = -12.0f * std::sin(u * kPi);
      break;
    case FishShowKind::Jump: {
      // Clear of the water on an arc, nose up out and nose down in.
      const float height = std::min(4.0f, 0.6f + 0.8f * fishLength_);
      const float reach = 1.0f + 1.2f * fishLength_;
      const float arc = 4.0f * u * (1.0f - u);
      at += ahead * ((u - 0.5f) * reach);
      at.y = sea + height * arc - 0.3f * fishHeight_ * (1.0f - arc);
      pitch = -std::atan2(height * 4.0f * (1.0f - 2.0f * u), reach) * 180.0f / kPi;
      roll = 10.0f * std::sin(u * kPi * 2.0f);
      if (u > 0.85f && !jumpLanded_) {
        jumpLanded_ = true;
        restart(Effect::BigSplash, {at.x, sea, at.z});
      }
      break;
    }
  }
  if (bc::GameObject* holder = fishShow.get()) {
    holder->transform().setPosition(at);
    holder->transform().setRotation(showHeading_ * bc::eulerToQuat({pitch, 0.0f, roll}));
  }
  return at;  // the mouth, where the line is tied
}

void FightLook::lineLooks(float share) {
  if (!lineMaterial_) return;
  lineMaterial_->setColor("_Color", glm::mix(kLineRest, kLineTaut, lineWhiteness(share)));
  lineMaterial_->setFloat("_LineWidth", lineWidthAt(share));
}

}  // namespace brine
