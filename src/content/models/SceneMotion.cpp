/*
 * Moves scenery and effects with small components, each working on its own object. Most store a
 * resting pose, a clock or starting alphas in a first callback, and update then derives the frame
 * from those and game time. Particles and Burst also own a mesh: awake sizes its buffers and
 * writes its indices once, and after that fillMesh rewrites positions and alphas in place and
 * finishes with markChanged. Because those buffers keep their size, the settings they depend on
 * must be in place before awake. Differences between points come from scatter, keyed by the
 * point's index and a salt for each quantity.
 */
#include "content/models/SceneMotion.h"

#include <cmath>

#include "content/models/MeshKit.h"
#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace brine::models {
namespace {
constexpr float kPi = 3.14159265358979f;

// A fixed scatter in [0, 1): the same pattern every run, and no draw from the game's random
// source, so effects never change what the game picks.
float scatter(int i, int salt) {
  // Subtracting the floor, not truncating, keeps negative values in range too: -0.3 becomes 0.7.
  // Another salt gives the same index an unrelated value, so a point's x, y, z and phase do not
  // follow one another.
  float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.5453f;
  return v - std::floor(v);
}

// Index lists for `count` small octahedra (6 points, 8 faces each).
void octahedronIndices(bc::Mesh& mesh, int count) {
  // The faces rely on the point order octahedron() writes: 0 to 3 lie round the middle, 4 is the
  // top and 5 the bottom. Each shape's indices are shifted by six, so the first face of shape 2 is
  // 12, 14, 16.
  static const std::uint32_t faces[24] = {0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, 2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5};
  mesh.subMeshes.resize(1);
  auto& idx = mesh.subMeshes[0].indices;
  idx.clear();
  for (int i = 0; i < count; ++i)
    for (std::uint32_t f : faces) idx.push_back(static_cast<std::uint32_t>(i) * 6 + f);
}

// Writes exactly six points, so `out` must have room for them. Their order is fixed by the face
// table in octahedronIndices.
void octahedron(glm::vec3* out, const glm::vec3& p, float s) {
  out[0] = p + glm::vec3(s, 0, 0);
  out[1] = p + glm::vec3(-s, 0, 0);
  out[2] = p + glm::vec3(0, 0, s);
  out[3] = p + glm::vec3(0, 0, -s);
  out[4] = p + glm::vec3(0, s, 0);
  out[5] = p + glm::vec3(0, -s, 0);
}

void attachMesh(bc::GameObject& o, const std::shared_ptr<bc::Mesh>& mesh) {
  auto* r = o.getComponent<bc::MeshRenderer>();
  if (!r) r = o.addComponent<bc::MeshRenderer>();
  r->mesh = mesh;
  r->materials = {vertexTransparent()};
}
}  // namespace

// --- FloatBob ------------------------------------------------------------------------------------

void FloatBob::start() {
  base_ = transform().localPosition();
  baseEuler_ = transform().localEulerAngles();
  // The starting phase comes from the object's x in tenths, so neighbours do not bob in step: x =
  // 2.37 gives index 23. Objects with the same tenths of x do move together.
  phase_ = scatter(static_cast<int>(base_.x * 10.0f), 3) * 2.0f * kPi;
}

void FloatBob::update() {
  float t = bc::Time::time() * 2.0f * kPi / period + phase_;
  transform().setLocalPosition(base_ + glm::vec3(0.0f, std::sin(t) * height, 0.0f));
  // The roll uses the cosine, so it is greatest as the object passes its middle height and zero at
  // the top and bottom. The tilt about x runs at 0.7 of the rate and half the angle, so the whole
  // motion repeats only after ten periods.
  transform().setLocalEulerAngles(baseEuler_ + glm::vec3(std::sin(t * 0.7f) * roll * 0.5f, 0.0f, std::cos(t) * roll));
}

// --- Drift ---------------------------------------------------------------------------------------

void Drift::start() { base_ = transform().localPosition(); }

void Drift::update() {
  travelled_ += glm::length(velocity) * bc::Time::deltaTime();
  // Subtracting the span instead of resetting to zero keeps the overshoot, so the pace stays even
  // across the jump back.
  if (travelled_ > span) travelled_ -= span;
  float speed = glm::length(velocity);
  // A zero velocity has no direction; the zero vector avoids dividing by zero and leaves the
  // object at its base.
  glm::vec3 dir = speed > 0.0f ? velocity / speed : glm::vec3(0.0f);
  // The path is centred on the starting place: with a span of 400 the object runs from 200 behind
  // it to 200 ahead. It therefore begins at the back end of the path, not where it was placed.
  transform().setLocalPosition(base_ + dir * (travelled_ - span * 0.5f));
}

// --- CloudDeck ---------------------------------------------------------------------------------

void CloudDeck::start() {
  bc::Material* sky = bc::RenderSettings::skybox();
  if (!sky) return;
  // Taking the larger value means a deck can only add cloud or darkness. A sky already at 0.8
  // keeps 0.8 when `cover` is 0.5.
  sky->setFloat("_CloudCover", std::max(sky->getFloat("_CloudCover", 0.5f), cover));
  sky->setFloat("_CloudDark", std::max(sky->getFloat("_CloudDark", 0.0f), dark));
}

// --- Particles -----------------------------------------------------------------------------------

void Particles::awake() {
  // `count` and `kind` must not change after this: fillMesh writes six or four vertices for each
  // point into buffers sized here.
  points_.resize(static_cast<std::size_t>(count));
  phase_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Scatter less one half runs from -0.5 to 0.5, so the points fill the box evenly about its
    // centre, in the object's own space.
    points_[static_cast<std::size_t>(i)] = centre + (glm::vec3(scatter(i, 1), scatter(i, 2), scatter(i, 3)) - 0.5f) * box;
    phase_[static_cast<std::size_t>(i)] = scatter(i, 4);
  }
  mesh_ = std::make_shared<bc::Mesh>();
  mesh_->name = kind == Kind::Snow ? "Snow" : "Wind";
  const int perPoint = kind == Kind::Snow ? 6 : 4;
  mesh_->positions.resize(static_cast<std::size_t>(count * perPoint));
  // Every vertex starts with the full colour; afterwards only alpha is ever changed.
  mesh_->colors.assign(static_cast<std::size_t>(count * perPoint), colour);
  if (kind == Kind::Snow) {
    octahedronIndices(*mesh_, count);
  } else {
    mesh_->subMeshes.resize(1);
    auto& idx = mesh_->subMeshes[0].indices;
    for (int i = 0; i < count; ++i) {
      auto b = static_cast<std::uint32_t>(i * 4);
      // A kite from head (b) over its widest point (b + 1, b + 2) to the tail (b + 3), both
      // faces, so a streak shows from either side; it fades in at the head and out at the tail,
      // so no hard edge is left to flicker.
      idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2, b, b + 2, b + 1, b + 1, b + 2, b + 3});
      mesh_->colors[b].a = 0.0f;
      mesh_->colors[b + 3].a = 0.0f;
    }
  }
  fillMesh();
  attachMesh(gameObject(), mesh_);
}

void Particles::update() {
  // Snow and rain are only seen: a run whose renderer reads no frame (headless) skips them.
  if (const bc::RenderSystem* rs = bc::RenderSystem::current(); rs && !rs->readsFrame()) return;
  const float dt = bc::Time::deltaTime();
  const float time = bc::Time::time();
  for (std::size_t i = 0; i < points_.size(); ++i) {
    glm::vec3& p = points_[i];
    glm::vec3 v = velocity;
    // Flakes sway sideways by up to 0.4 units a second, each at its own phase. Streaks instead
    // blow at a fixed 0.6 to 1.6 times the velocity, so they overtake one another.
    if (kind == Kind::Snow) v.x += std::sin(time * 1.3f + phase_[i] * 6.28f) * 0.4f;
    else v *= 0.6f + phase_[i];
    p += v * dt;
    for (int a = 0; a < 3; ++a) {
      float half = box[a] * 0.5f;
      // A point leaving one side comes back in at the opposite one, which keeps the count and
      // density constant. In a box 40 wide about 0, x = 20.1 becomes -19.9.
      if (p[a] < centre[a] - half) p[a] += box[a];
      if (p[a] > centre[a] + half) p[a] -= box[a];
    }
  }
  fillMesh();
}

void Particles::fillMesh() {
  glm::vec3* out = mesh_->positions.data();
  if (kind == Kind::Snow) {
    for (std::size_t i = 0; i < points_.size(); ++i) octahedron(out + i * 6, points_[i], size * (0.6f + phase_[i] * 0.8f));
  } else {
    float speed = glm::length(velocity);
    glm::vec3 dir = speed > 0.0f ? velocity / speed : glm::vec3(1, 0, 0);
    // A streak thinner than a pixel is drawn as a broken hard white line (no multisampling on
    // a software rasteriser): far streaks are made wider and fainter instead, at least about
    // three pixels at 720 lines, with the same amount of white.
    const bc::Camera* eye = bc::Camera::main();
    const glm::vec3 from = eye ? eye->transform().position() : transform().position();
    // Half the width of three pixels at a distance of one unit. With a 60 degree view it is about
    // 0.0024, so a streak 100 units away gets a half width of at least 0.24. Without a camera it
    // is zero and the streak keeps its own width.
    const float perUnit = eye ? 3.0f * std::tan(glm::radians(eye->verticalFieldOfView()) * 0.5f) / 720.0f : 0.0f;
    const glm::vec3 origin = transform().position();
    for (std::size_t i = 0; i < points_.size(); ++i) {
      float length = 1.5f + phase_[i] * 3.0f;
      glm::vec3 p = points_[i];
      const float thin = size * (0.5f + phase_[i]);
      const float half = std::max(thin, glm::length(origin + p - from) * perUnit);
      glm::vec3 up(0.0f, half, 0.0f);
      // The head sits on the point and the rest trails behind it against the wind, widest three
      // tenths of the way back.
      out[i * 4 + 0] = p;
      out[i * 4 + 1] = p - dir * (length * 0.3f) + up;
      out[i * 4 + 2] = p - dir * (length * 0.3f) - up;
      out[i * 4 + 3] = p - dir * length;
      // Alpha falls as the width grows: a streak widened from 0.06 to 0.24 is drawn at a quarter
      // of its alpha.
      const float alpha = colour.a * thin / half;
      mesh_->colors[i * 4 + 1].a = alpha;
      mesh_->colors[i * 4 + 2].a = alpha;
    }
  }
  mesh_->markChanged();
}

// --- RippleRings ---------------------------------------------------------------------------------

void RippleRings::onEnable() {
  clock_ = 0.0f;
  // The rings are made on the first showing and reused later; only the clock starts again.
  // Children the object already has are taken as the rings instead.
  if (gameObject().childCount() == 0) {
    // One mesh of radius 1 serves every instance, so a ring's scale is also its radius.
    static std::shared_ptr<bc::Mesh> ring = [] {
      MeshKit kit;
      kit.torus({0, 0, 0}, {0, 1, 0}, 1.0f, 0.035f, glm::vec4(1.0f), 40, 4);
      return kit.build("RippleRing");
    }();
    for (int i = 0; i < 3; ++i) {
      bc::GameObject* o = meshObject(&gameObject(), "Ring", ring, vertexTransparent());
      // Nearly invisible until the first update gives the ring its real size.
      o->transform().setLocalScale(glm::vec3(0.01f));
    }
  }
}

void RippleRings::update() {
  clock_ += bc::Time::deltaTime();
  const int n = gameObject().childCount();
  for (int i = 0; i < n; ++i) {
    bc::GameObject* ring = gameObject().child(i);
    // The rings are spread evenly over the period, a third apart when there are three, so one is
    // always starting as another fades.
    float phase = std::fmod(clock_ / period + static_cast<float>(i) / static_cast<float>(n), 1.0f);
    // With the default settings, a ring halfway through has radius 0.2 + 3 * 0.5 = 1.7 and alpha
    // 0.375.
    float r = 0.2f + maxRadius * phase;
    ring->transform().setLocalScale({r, 1.0f + r, r});
    if (auto* renderer = ring->getComponent<bc::MeshRenderer>())
      if (bc::Material* m = renderer->material()) m->setColor("_Color", {0.9f, 0.97f, 1.0f, 0.75f * (1.0f - phase)});
  }
}

// --- Burst ---------------------------------------------------------------------------------------

void Burst::awake() {
  points_.assign(static_cast<std::size_t>(count), glm::vec3(0.0f));
  velocities_.assign(static_cast<std::size_t>(count), glm::vec3(0.0f));
  mesh_ = std::make_shared<bc::Mesh>();
  mesh_->name = sparkle ? "Sparkles" : "Splash";
  mesh_->positions.resize(static_cast<std::size_t>(count * 6));
  mesh_->colors.assign(static_cast<std::size_t>(count * 6), colour);
  octahedronIndices(*mesh_, count);
  attachMesh(gameObject(), mesh_);
}

void Burst::onEnable() {
  if (onShow) {
    play();
    return;
  }
  // Nothing thrown yet: the droplets wait, spent, until play().
  age_ = lifetime;
  fillMesh();
}

void Burst::play(glm::vec3 from) {
  // onEnable and play may restart a burst at any time: the same points are taken back to `from`,
  // so a burst still in the air is cut short.
  if (points_.empty()) return;  // before awake
  age_ = 0.0f;
  for (int i = 0; i < count; ++i) {
    float a = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread round the circle
    // Droplets leave upwards at 0.8 to 1.6 times `speed`, and outwards at 0.3 to 1 times. Sparkles
    // get up to 0.7 times `speed` up or down instead.
    float lift = 0.5f + scatter(i, 7) * 0.5f;
    float out = 0.3f + scatter(i, 8) * 0.7f;
    glm::vec3 v(std::cos(a) * out, sparkle ? (scatter(i, 9) - 0.5f) * 1.4f : lift * 1.6f, std::sin(a) * out);
    velocities_[static_cast<std::size_t>(i)] = v * speed;
    points_[static_cast<std::size_t>(i)] = from;
  }
  fillMesh();
}

void Burst::update() {
  const float dt = bc::Time::deltaTime();
  age_ += dt;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (!sparkle) velocities_[i].y -= gravity * dt;
    else velocities_[i] *= std::max(0.0f, 1.0f - dt * 1.5f);
    points_[i] += velocities_[i] * dt;
  }
  fillMesh();
}

void Burst::fillMesh() {
  // Runs from 1 at the throw to 0 at `lifetime` and stays there, so a spent burst is fully
  // transparent though its points still move. A lifetime of zero counts as spent.
  float life = lifetime > 0.0f ? std::clamp(1.0f - age_ / lifetime, 0.0f, 1.0f) : 0.0f;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    float twinkle = sparkle ? 0.6f + 0.4f * std::sin(age_ * 12.0f + static_cast<float>(i)) : 1.0f;
    // Points shrink to 0.4 of their size, not to nothing; it is the alpha that makes them vanish.
    octahedron(mesh_->positions.data() + i * 6, points_[i], size * (0.4f + 0.6f * life) * twinkle);
    for (int k = 0; k < 6; ++k) mesh_->colors[i * 6 + static_cast<std::size_t>(k)].a = colour.a * life;
  }
  mesh_->markChanged();
}

// --- FadeImages ------------------------------------------------------------------------------------

void FadeImages::onEnable() {
  age_ = 0.0f;
  // The alphas are read only while the list is empty, normally on the first showing. Reading them
  // again later would take the faded values as the originals.
  if (images_.empty()) {
    std::vector<bc::Image*> found;
    gameObject().getComponentsInChildren<bc::Image>(found, true);
    for (bc::Image* image : found) {
      images_.push_back(image);
      alpha_.push_back(image->color.a);
    }
  }
  // Puts the original alphas back before the new fade. An image whose reference has become null is
  // skipped, but keeps its slot so both lists stay in step.
  for (std::size_t i = 0; i < images_.size(); ++i)
    if (bc::Image* image = images_[i].get()) image->color.a = alpha_[i];
}

void FadeImages::update() {
  age_ += bc::Time::deltaTime();
  float k = duration > 0.0f ? std::clamp(1.0f - age_ / duration, 0.0f, 1.0f) : 0.0f;
  for (std::size_t i = 0; i < images_.size(); ++i)
    if (bc::Image* image = images_[i].get()) image->color.a = alpha_[i] * k;
}

// --- PlayOnEnable, UiBounce, UiSpin ----------------------------------------------------------------

void PlayOnEnable::onEnable() {
  if (auto* animator = gameObject().getComponent<bc::Animator>()) animator->setTrigger(trigger);
}

void UiBounce::start() { base_ = transform().localPosition(); }

void UiBounce::update() {
  // Game time: the hints over the play scene freeze with it when time is up.
  float s = std::sin(bc::Time::time() * 2.0f * kPi / period);
  transform().setLocalPosition(base_ + glm::vec3(amplitude * s, 0.0f));
}

// Scaled by the frame time, so the turning rate does not depend on the frame rate: 90 degrees a
// second is 1.5 degrees in a sixtieth.
void UiSpin::update() { transform().rotate({0.0f, 0.0f, degreesPerSecond * bc::Time::deltaTime()}); }

}  // namespace brine::models
