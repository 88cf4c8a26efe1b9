/*
 * Draws a RenderFrame through OpenGL: the camera passes first, then the UI over them. render()
 * frees what was destroyed, lets the sky paint itself, resets the recorded GL state and then runs
 * drawPass() per camera, which sorts its items and sends each through prepareDraw(). Fields such
 * as program_, vao_, texture_ and blend_ mirror GL's state, and the setters skip calls that would
 * change nothing, so code that changes such state directly has to keep the mirror true or run
 * before resetState(). At a reduced scale the passes go to an offscreen target, which
 * stretchScene() spreads over the window before the UI is drawn at full resolution.
 */
#include "platform/render/gles3/Gles3Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Frustum.h"
#include "platform/render/gles3/GlShaders.h"
#include "platform/render/gles3/SoftwareRasteriser.h"

namespace bc {
namespace {

// Size of the ring arrays and number of property sets read from a water material. The last entry
// of kRippleVariants must be at least this, or programFor() would pick a program holding too few
// rings.
constexpr int kRippleSlots = 8;
constexpr float kDefaultSwell = 0.15f;
// Ring counts the water programs are built for; a draw takes the smallest that holds its rings.
constexpr std::array<int, 5> kRippleVariants = {0, 1, 2, 4, 8};
constexpr float kVignetteStrength = 0.6f;
// GL gives out no such name in practice, so the first bind after resetState() reaches GL whatever
// it binds.
constexpr GLuint kUnbound = ~0u;
// Counted over the renderer's whole life, not per frame, so a lasting error does not fill the log.
constexpr int kMaxLoggedGlErrors = 5;

// What a mesh program variant compiles in (see kMeshFragment), as bits of its index.
constexpr unsigned kMeshTextured = 1, kMeshCutoff = 2, kMeshLit = 4, kMeshGloss = 8, kMeshVertexLight = 16;

// Turns the index of a mesh program into the lines put ahead of its source: 5 is 1 + 4 and gives
// TEXTURED and LIT.
std::string meshVariantDefines(unsigned features) {
  std::string d;
  if (features & kMeshTextured) d += "#define TEXTURED\n";
  if (features & kMeshCutoff) d += "#define CUTOFF\n";
  if (features & kMeshLit) d += "#define LIT\n";
  if (features & kMeshGloss) d += "#define GLOSS\n";
  if (features & kMeshVertexLight) d += "#define VERTEX_LIGHT\n";
  return d;
}

// The water's per-ring property names, made once.
struct RippleNames {
  std::array<std::string, kRippleSlots> amplitude, distance, x, z, offsetX, offsetZ;
  RippleNames() {
    for (int i = 0; i < kRippleSlots; ++i) {
      // Slots count from 0 and property names from 1, so slot 0 reads "_WaveAmplitude1".
      std::string n = std::to_string(i + 1);
      auto slot = static_cast<std::size_t>(i);
      amplitude[slot] = "_WaveAmplitude" + n;
      distance[slot] = "_Distance" + n;
      x[slot] = "_xImpact" + n;
      z[slot] = "_zImpact" + n;
      offsetX[slot] = "_OffsetX" + n;
      offsetZ[slot] = "_OffsetZ" + n;
    }
  }
};
// Built on the first call, so gatherRipples() puts no strings together while drawing.
const RippleNames& rippleNames() {
  static const RippleNames names;
  return names;
}

// The colour the sky shader gives the horizon, for the water to reflect.
glm::vec3 skyHorizon(const Material& sky) {
  // Doubled as in the sky's painting, so the default tint of 0.5 leaves the horizon colour below
  // unchanged.
  glm::vec3 tint = glm::vec3(sky.getColor("_SkyTint", glm::vec4(0.5f))) * 2.0f;
  return glm::vec3(0.72f, 0.84f, 0.96f) * tint * sky.getFloat("_Exposure", 1.0f);
}

// The world box around a box of a mesh placed by `model`.
Bounds worldBounds(const glm::vec3& min, const glm::vec3& max, const glm::mat4& model) {
  const glm::vec3 centre = glm::vec3(model * glm::vec4((min + max) * 0.5f, 1.0f));
  const glm::vec3 e = (max - min) * 0.5f;
  const glm::mat3 m(model);
  // Each column of the matrix is one axis of the box in world space; adding their absolute parts
  // gives the extent along the world's axes. A cube of half size 1 turned 45 degrees about y gets
  // 0.71 + 0.71, about 1.41, along x and z.
  const glm::vec3 half = glm::abs(m[0]) * e.x + glm::abs(m[1]) * e.y + glm::abs(m[2]) * e.z;
  return {centre - half, centre + half};
}

// Whether a ring (amplitude, radius, x, z) that reaches `reach` beyond its radius touches a
// world box seen from above.
bool ringReaches(const glm::vec4& ring, float reach, const Bounds& box) {
  // Tests the square around the ring, not the circle, so a box near a corner may count as touched
  // without being so; that costs some shading but misses no ring. A radius of 2 with a reach of
  // 1.8 covers 3.8 to each side of the centre.
  const float outer = ring.y + reach;
  return ring.z + outer >= box.min.x && ring.z - outer <= box.max.x && ring.w + outer >= box.min.z &&
         ring.w - outer <= box.max.z;
}

// Three ring widths, 1.8 at the default of 0.6. The lower bound on the width is the one
// bindMaterial() gives the shader, so the two must change together.
float rippleReach(const Material& m) { return 3.0f * std::max(m.getFloat("_RippleWidth", 0.6f), 0.01f); }

glm::vec3 towardLight(const DirectionalLight& light) {
  // A direction without a usable length, NaN included, counts as light from straight above instead
  // of being divided by nearly nothing.
  float len = glm::length(light.direction);
  return len > 1e-6f ? -light.direction / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

// A light switched off counts as black, so the shaders and the sky need no separate case for it.
glm::vec3 lightColor(const DirectionalLight& light) {
  return light.enabled ? glm::vec3(light.color) * light.intensity : glm::vec3(0.0f);
}

// With a buffer bound, GL reads these pointer arguments as byte offsets into it.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

// Storage for `bytes`, rounded up so a growing UI settles after a few frames.
GLsizeiptr roomFor(GLsizeiptr bytes) {
  // Doubles from 4096: 5000 bytes get 8192, and 0 bytes still get 4096.
  GLsizeiptr room = 4096;
  while (room < bytes) room *= 2;
  return room;
}

}  // namespace

std::unique_ptr<Gles3Renderer> Gles3Renderer::create(std::string& error) {
  std::unique_ptr<Gles3Renderer> r(new Gles3Renderer());
  // On failure the partly built renderer is destroyed here, and `error` tells the caller why.
  if (!r->init(error)) return nullptr;
  return r;
}

bool Gles3Renderer::init(std::string& error) {
  gles_ = !epoxy_is_desktop_gl();
  using namespace GlShaders;
  // The common variant up front: a shader that does not build shows at start-up.
  if (!buildMeshProgram(kMeshLit | kMeshGloss, error) || !sky_.init(gles_, error, objectsCreated_) ||
      !sceneTarget_.init(gles_, error, objectsCreated_) ||
      !vignetteProgram_.build("vignette", gles_, kFullScreenVertex, kVignetteFragment, error, objectsCreated_) ||
      !uiProgram_.build("ui", gles_, kUiVertex, kUiFragment, error, objectsCreated_) ||
      !uiPictureProgram_.build("ui picture", gles_, kUiVertex, kUiPictureFragment, error, objectsCreated_) ||
      !uiColourProgram_.build("ui colour", gles_, kUiVertex, kUiColourFragment, error, objectsCreated_))
    return false;
  // Ten programs, with and without swell for each of the five ring counts. They are built now
  // rather than on first use, so programFor() can hand out a water program without checking it.
  for (std::size_t swell = 0; swell < 2; ++swell)
    for (std::size_t v = 0; v < kRippleVariants.size(); ++v) {
      const std::string rings = std::to_string(kRippleVariants[v]);
      // The defines go ahead of kWaterCommon because both stages are compiled from it; swell with
      // four rings gives "#define SWELL" and then "#define RIPPLES 4".
      const std::string defines = std::string(swell ? "#define SWELL\n" : "") + "#define RIPPLES " + rings + "\n";
      const std::string vertex = defines + kWaterCommon + kWaterVertex;
      const std::string fragment = "precision highp float;\n" + defines + kWaterCommon + kWaterFragment;
      const std::string name = std::string(swell ? "water with swell, " : "water, ") + rings + " rings,";
      if (!waterPrograms_[swell][v].build(name.c_str(), gles_, vertex.c_str(), fragment.c_str(), error,
                                          objectsCreated_))
        return false;
    }

  meshes_ = std::make_unique<GlMeshCache>(objectsCreated_);
  textures_ = std::make_unique<GlTextureCache>(objectsCreated_);

  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVertexBuffer_);
  glGenBuffers(1, &uiIndexBuffer_);
  objectsCreated_ += 4;
  // The vertex array records the attribute layout and the index buffer, so binding it in drawUi()
  // brings both back. The GL_ARRAY_BUFFER binding is not recorded, which is why drawUi() binds
  // that one again.
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  // A multisampled window is kept at full scale: allowLowerResolution() and setRenderScale() both
  // check this.
  windowMultisampled_ = sampleBuffers > 0;
  GLint depthType = GL_NONE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
  // The window's own framebuffer must be bound for this query. If it has no depth buffer, the
  // camera passes go through the offscreen target even at full scale, since they rely on the depth
  // test.
  targetAtFullScale_ = depthType == GL_NONE;
  const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  handsOverParts_ = isSoftwareRasteriser(rendererName ? rendererName : "");

  // Starts at 1 so that the limit stays usable if the query writes nothing.
  GLfloat range[2] = {1.0f, 1.0f};
  glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
  lineWidthMax_ = std::max(1.0f, range[1]);
  // Start counting errors from here (a lost context keeps reporting, hence the bound).
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  return true;
}

// The caches own GL objects as well, so the context must still be current here.
Gles3Renderer::~Gles3Renderer() {
  meshes_.reset();
  textures_.reset();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
  if (uiVertexBuffer_) glDeleteBuffers(1, &uiVertexBuffer_);
  if (uiIndexBuffer_) glDeleteBuffers(1, &uiIndexBuffer_);
}

// --- Dynamic resolution ---------------------------------------------------------------------

void Gles3Renderer::allowLowerResolution(bool allow) {
  // Refusing also returns to full resolution at once, because frameShown() no longer adjusts the
  // scale from then on.
  scaleAllowed_ = allow && !windowMultisampled_;
  if (!scaleAllowed_) scale_ = 1.0f;
}

void Gles3Renderer::setRenderScale(float scale) {
  // A scale that is not finite becomes 1 and 1.7 is cut to 1. The value holds until frameShown()
  // next asks the governor, which happens only while lower resolutions are allowed.
  scale_ = windowMultisampled_ ? 1.0f : std::clamp(std::isfinite(scale) ? scale : 1.0f, kMinRenderScale, 1.0f);
  governor_.restart();
}

void Gles3Renderer::frameShown(double seconds) {
  if (scaleAllowed_) scale_ = governor_.next(scale_, seconds);
}

bool Gles3Renderer::prepareSceneTarget(int width, int height, bool stretched) {
  if (sceneTarget_.prepare(width, height, stretched, objectsCreated_)) return true;
  logLine("The offscreen 3D target cannot be made; drawing at the window's full resolution");
  // Clearing both flags and the scale stops render() from asking for the target again next frame
  // and logging the same failure; the current frame goes straight to the window.
  scaleAllowed_ = false;
  targetAtFullScale_ = false;
  scale_ = 1.0f;
  return false;
}

// Leaves the window's framebuffer bound, which drawUi() and readPixels() count on. It has to run
// after the last camera pass and before the UI, which it would otherwise cover.
void Gles3Renderer::stretchScene(int windowWidth, int windowHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  useProgram(sceneTarget_.program());
  bindVao(emptyVao_);
  bindTexture(sceneTarget_.picture());
  setBlend(false);
  setDepth(false, false);
  setCull(0);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, GlSceneTarget::kStretchVertices);
}

// --- GL state ---------------------------------------------------------------------------

void Gles3Renderer::resetState() {
  // Values that no setter is asked for, so the first call of each one reaches GL. This is needed
  // because painting the sky and filling the caches bind objects without going through the
  // setters.
  program_ = vao_ = texture_ = kUnbound;
  blend_ = depthTest_ = depthWrite_ = cull_ = -1;
  lineWidth_ = -1.0f;
  // Forgets which programs have their pass uniforms, so each one gets them again in the new frame.
  programPasses_.clear();
  glActiveTexture(GL_TEXTURE0);
  // Triangles wind clockwise seen from the front in the left-handed world; the left-handed
  // projection keeps that winding on screen.
  glFrontFace(GL_CW);
  glDepthFunc(GL_LEQUAL);
  // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 =
  // 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_SCISSOR_TEST);
}

void Gles3Renderer::useProgram(GLuint id) {
  if (program_ != id) glUseProgram(program_ = id);
}
void Gles3Renderer::bindVao(GLuint vao) {
  if (vao_ != vao) glBindVertexArray(vao_ = vao);
}
// GlTextureCache::get() may bind a texture behind this record while uploading. The record stays
// right because callers pass the name that get() returns straight on to this method.
void Gles3Renderer::bindTexture(GLuint texture) {
  if (texture_ != texture) glBindTexture(GL_TEXTURE_2D, texture_ = texture);
}
void Gles3Renderer::setBlend(bool on) {
  if (blend_ == static_cast<int>(on)) return;
  blend_ = on;
  if (on)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
}
void Gles3Renderer::setDepth(bool test, bool write) {
  if (depthTest_ != static_cast<int>(test)) {
    depthTest_ = test;
    if (test)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
  }
  // The mask also governs glClear(), so writing has to be on before the depth buffer is cleared.
  if (depthWrite_ != static_cast<int>(write)) {
    depthWrite_ = write;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
  }
}
void Gles3Renderer::setCull(int mode) {
  // 0 draws both sides, 1 culls front faces and 2 culls back faces; a material's number outside
  // that range is moved to the nearer end.
  mode = std::clamp(mode, 0, 2);
  if (cull_ == mode) return;
  cull_ = mode;
  if (mode == 0) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(mode == 1 ? GL_FRONT : GL_BACK);
}

// --- frame ------------------------------------------------------------------------------

void Gles3Renderer::profileSwitch(FrameProfiler::Part next) {
  // Passes after the first are timed together as one part; the UI, setup and upscaling belong to
  // the whole frame and keep their own.
  if (profiledPass_ > 0 && next != FrameProfiler::Ui && next != FrameProfiler::Setup && next != FrameProfiler::Upscale)
    next = FrameProfiler::LaterPasses;
  if (next == profiledPart_) return;
  // Marks the part being left, so it has to come before the new one is stored.
  profiler_.mark(profiledPart_);
  profiledPart_ = next;
}

void Gles3Renderer::render(const RenderFrame& frame) {
  profiler_.beginFrame();
  // Only when parts are timed; otherwise meshes are uploaded as drawItems() comes to them.
  if (profiler_.timesParts()) {
    profiledPart_ = FrameProfiler::Setup;
    profiledPass_ = 0;
    // Uploads apart from drawing, so that a mesh refilled every frame shows as such.
    for (std::size_t i = 0; i < frame.cameraCount && i < frame.cameras.size(); ++i)
      for (const DrawItem& item : frame.cameras[i].items)
        if (item.mesh) meshes_->get(*item.mesh);
  }
  meshes_->releaseDestroyed();
  textures_->releaseDestroyed();
  stats_ = {};
  skyReady_ = false;
  // Prepared at most once a frame, and only if some camera shows the sky. It has to precede
  // resetState() because painting changes the framebuffer, program and other state directly.
  if (frame.sky)
    for (std::size_t i = 0; i < frame.cameraCount && i < frame.cameras.size(); ++i)
      if (frame.cameras[i].drawSky) {
        skyReady_ = sky_.prepare(*frame.sky, towardLight(frame.light), lightColor(frame.light));
        break;
      }
  resetState();
  // A minimised window may report a size of 0; one pixel keeps the divisions and the target's size
  // valid.
  const int w = std::max(frame.width, 1), h = std::max(frame.height, 1);
  // At a scale below 1 the camera passes draw into the offscreen target, made at their size; a
  // window without a depth buffer gets them through the target at every scale.
  const int scaledWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale_)));
  // At a scale of 0.75 a window of 1280 by 720 gives 960 by 540.
  const int scaledHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale_)));
  // Compares sizes and not the scale, because rounding can bring a tiny window back to its own
  // size, and then nothing needs stretching.
  const bool stretched = scaledWidth != w || scaledHeight != h;
  const bool offscreen = frame.cameraCount > 0 && (stretched || targetAtFullScale_) &&
                         prepareSceneTarget(scaledWidth, scaledHeight, stretched);
  passWidth_ = offscreen ? scaledWidth : w;
  passHeight_ = offscreen ? scaledHeight : h;
  glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? sceneTarget_.framebuffer() : 0);
  glViewport(0, 0, passWidth_, passHeight_);
  // Cheaper shading and coarser meshes go with a truly smaller picture; a target used only for its
  // depth buffer keeps full quality.
  reducedShading_ = offscreen && stretched;
  setDepth(true, true);
  if (frame.cameraCount == 0) {
    // Nothing looks at the world: a black screen under the UI.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (std::size_t i = 0; i < frame.cameraCount && i < frame.cameras.size(); ++i) {
    profiledPass_ = static_cast<int>(i);
    drawPass(frame, frame.cameras[i]);
  }
  if (offscreen) {
    if (profiler_.timesParts()) profileSwitch(FrameProfiler::Upscale);
    stretchScene(w, h);
    handOver();
  }
  drawUi(frame);
  if (profiler_.timesParts()) profileSwitch(FrameProfiler::Setup);
  profiler_.endFrame();

  // Reads a bounded number of errors, since a lost context would keep reporting them without end.
  GLenum e = glGetError();
  for (int i = 0; i < 16 && e != GL_NO_ERROR; ++i, e = glGetError()) {
    if (glErrors_++ < kMaxLoggedGlErrors) {
      char text[48];
      std::snprintf(text, sizeof(text), "GL error 0x%04X during a frame", e);
      logLine(text);
    }
  }
  // Kept for readPixels(), which may be called when no frame is at hand.
  lastWidth_ = w;
  lastHeight_ = h;
  drewFrame_ = true;
}

void Gles3Renderer::drawPass(const RenderFrame& frame, const CameraPass& pass) {
  const float fw = static_cast<float>(passWidth_), fh = static_cast<float>(passHeight_);
  auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  // Edges are rounded rather than sizes, so passes that share an edge leave neither gap nor
  // overlap: in a width of 1001, an edge at 0.5 becomes pixel 501 for both neighbours.
  int x0 = static_cast<int>(std::lround(unit(pass.viewport.x) * fw));
  int y0 = static_cast<int>(std::lround(unit(pass.viewport.y) * fh));
  int x1 = static_cast<int>(std::lround(unit(pass.viewport.x + pass.viewport.z) * fw));
  int y1 = static_cast<int>(std::lround(unit(pass.viewport.y + pass.viewport.w) * fh));
  // An empty viewport ends the pass before anything is cleared.
  if (x1 <= x0 || y1 <= y0) return;
  glViewport(x0, y0, x1 - x0, y1 - y0);
  // Only the part of the viewport the pass can change is cleared and shaded; a pixel of margin
  // each side covers rasterisation's rounding at the box's edges.
  const glm::vec4 area = pass.drawArea;
  const float vw = static_cast<float>(x1 - x0), vh = static_cast<float>(y1 - y0);
  // For a viewport 800 wide with an area from 0.25 to 0.75, the box runs from 199 to 601 and stays
  // inside the viewport.
  const int sx0 = std::max(x0, x0 + static_cast<int>(std::floor(unit(area.x) * vw)) - 1);
  const int sy0 = std::max(y0, y0 + static_cast<int>(std::floor(unit(area.y) * vh)) - 1);
  const int sx1 = std::min(x1, x0 + static_cast<int>(std::ceil(unit(area.x + area.z) * vw)) + 1);
  const int sy1 = std::min(y1, y0 + static_cast<int>(std::ceil(unit(area.y + area.w) * vh)) + 1);
  // Written as a negation so that a NaN size also ends the pass.
  if (!(area.z > 0.0f && area.w > 0.0f) || sx1 <= sx0 || sy1 <= sy0) return;
  glEnable(GL_SCISSOR_TEST);
  // The viewport does not limit glClear(), only the scissor box does; without it a pass would
  // clear the pictures of the others.
  glScissor(sx0, sy0, sx1 - sx0, sy1 - sy0);
  // Patches of a split mesh are culled against the drawn box's own narrower volume.
  const float ax0 = static_cast<float>(sx0 - x0) / vw * 2.0f - 1.0f, ax1 = static_cast<float>(sx1 - x0) / vw * 2.0f - 1.0f;
  const float ay0 = static_cast<float>(sy0 - y0) / vh * 2.0f - 1.0f, ay1 = static_cast<float>(sy1 - y0) / vh * 2.0f - 1.0f;
  // Stretches the box to the full -1 to 1 range: edges at 0 and 1 give a scale of 2 and a shift of
  // -1. It serves only to cull clusters; drawing itself still uses viewProj_.
  glm::mat4 toArea(1.0f);
  toArea[0][0] = 2.0f / (ax1 - ax0);
  toArea[1][1] = 2.0f / (ay1 - ay0);
  toArea[3][0] = -(ax1 + ax0) / (ax1 - ax0);
  toArea[3][1] = -(ay1 + ay0) / (ay1 - ay0);
  setDepth(true, true);
  glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
  if (profiler_.timesParts()) profileSwitch(FrameProfiler::Clear);
  // Depth is cleared for each pass, so an earlier camera hides nothing in a later one. Colour may
  // be kept, letting a pass draw over what is there.
  glClear(GL_DEPTH_BUFFER_BIT | (pass.clearColorBuffer ? GL_COLOR_BUFFER_BIT : 0));

  viewProj_ = pass.projection * pass.view;
  areaViewProj_ = toArea * viewProj_;
  // A new number makes bindPassUniforms() send camera and light again to each program this pass
  // uses.
  ++passSerial_;
  // What the water reflects; without a sky it takes the pass's clear colour, which is what shows
  // behind the scene.
  skyColor_ = frame.sky ? skyHorizon(*frame.sky) : glm::vec3(pass.clearColor);
  drawItems(frame, pass);
  if (pass.vignette) drawVignette();
  // The stretching of the scene and the first UI batches would otherwise be cut to this pass's
  // box.
  glDisable(GL_SCISSOR_TEST);
}

void Gles3Renderer::handOver() {
  // Flushing sends the recorded commands on, so a software rasteriser's threads can start on them
  // while the rest of the frame is recorded.
  if (handsOverParts_) glFlush();
}

void Gles3Renderer::drawSky(const RenderFrame& frame, const CameraPass& pass) {
  if (profiler_.timesParts()) profileSwitch(FrameProfiler::Sky);
  // The cheaper program without the sun is used when neither disc nor glow can show in this view.
  const bool sun = GlSkyCube::sunInView(*frame.sky, pass.view, pass.projection, towardLight(frame.light),
                                        lightColor(frame.light));
  // Must precede sky_.draw(), whose uniforms go to whichever program is current.
  useProgram(sky_.program(sun));
  bindVao(emptyVao_);
  setBlend(false);
  setDepth(true, false);  // only where no opaque item was drawn
  setCull(0);
  // The last column of the inverted view matrix is the camera's position in the world.
  const glm::vec3 eye = glm::vec3(glm::inverse(pass.view)[3]);
  sky_.draw(sun, *frame.sky, glm::inverse(viewProj_), eye, towardLight(frame.light), lightColor(frame.light));
  profiler_.countDraws(profiledPart_, 1, 1);
  ++stats_.drawCalls;
}

Gles3Renderer::Kind Gles3Renderer::kindOf(const Material& m) {
  const std::string& s = m.shader;
  if (s == Shaders::Unlit) return Kind::Unlit;
  if (s == Shaders::Transparent) return Kind::Transparent;
  if (s == Shaders::Line) return Kind::Line;
  if (s == Shaders::Water) return Kind::Water;
  // A shader name not known here is drawn as Standard instead of being dropped.
  return Kind::Standard;
}

// Rings are placed per draw: the offsets fallback needs this draw's placement. Rings that cannot
// reach this mesh are left out.
int Gles3Renderer::gatherRipples(const DrawItem& item, const Material& m,
                                 std::array<glm::vec4, kRippleSlots>& rings) const {
  const RippleNames& names = rippleNames();
  int count = 0;
  const Bounds& local = item.mesh->bounds();
  const glm::vec3 size = local.max - local.min;
  const Bounds box = worldBounds(local.min, local.max, item.model);
  const float reach = rippleReach(m);
  for (std::size_t i = 0; i < kRippleSlots; ++i) {
    float amplitude = m.getFloat(names.amplitude[i], 0.0f);
    // Skips rings with zero, negative or NaN amplitude.
    if (!(amplitude > 0.0f)) continue;
    float x = 0.0f, z = 0.0f;
    // An impact position given in world units wins over the offsets, even if only one of its two
    // coordinates is set.
    if (m.hasFloat(names.x[i]) || m.hasFloat(names.z[i])) {
      x = m.getFloat(names.x[i]);
      z = m.getFloat(names.z[i]);
    } else {
      // Offsets are measured from the item's origin in fractions of the mesh's own size: 0.5 on a
      // mesh 10 wide puts the ring 0.5 * 10 / 2.5 = 2 units towards negative x.
      x = item.model[3].x - m.getFloat(names.offsetX[i]) * size.x / 2.5f;
      z = item.model[3].z - m.getFloat(names.offsetZ[i]) * size.z / 2.5f;
    }
    const glm::vec4 ring{amplitude, std::max(m.getFloat(names.distance[i]), 0.0f), x, z};
    // Kept rings are packed to the front: if only slots 2 and 5 count, they land in rings[0] and
    // rings[1], and the rest keeps the zeros the caller put there.
    if (ringReaches(ring, reach, box)) rings[static_cast<std::size_t>(count++)] = ring;
  }
  return count;
}

bool Gles3Renderer::buildMeshProgram(unsigned features, std::string& error) {
  // Marked before building, so meshProgram() does not compile a failed variant again for each
  // item.
  meshTried_[features] = true;
  const std::string defines = meshVariantDefines(features);
  const std::string fragment = "precision highp float;\n" + defines + GlShaders::kMeshFragment;
  // Only vertex lighting needs its own vertex stage; the others share one.
  const std::string vertex = (features & kMeshVertexLight ? defines : std::string()) + GlShaders::kMeshVertex;
  return meshPrograms_[features].build("mesh", gles_, vertex.c_str(), fragment.c_str(), error, objectsCreated_);
}

// Builds a variant the first time an item needs it. Null means it did not build, and the caller
// has to skip the item.
const GlProgram* Gles3Renderer::meshProgram(unsigned features) {
  if (!meshTried_[features]) {
    std::string error;
    if (!buildMeshProgram(features, error))
      logLine("A mesh program cannot be built (" + error + "); the items that need it are not drawn");
  }
  return meshPrograms_[features].id() ? &meshPrograms_[features] : nullptr;
}

const GlProgram* Gles3Renderer::programFor(Kind kind, const Material& m, int rings) {
  if (kind != Kind::Water) {
    // Features are switched on only where the material uses them, so plain items run the shortest
    // shader. Lines ignore any texture, and light and gloss are for Standard alone.
    unsigned features = 0;
    if (kind != Kind::Line && m.getTexture("_MainTex")) features |= kMeshTextured;
    if (m.getFloat("_Cutoff", 0.0f) > 0.0f) features |= kMeshCutoff;
    if (kind == Kind::Standard) {
      features |= kMeshLit;
      if (std::clamp(m.getFloat("_Glossiness", 0.2f), 0.0f, 1.0f) > 0.0f) features |= kMeshGloss;
      // Below full resolution light is worked out per vertex, where only front faces are drawn.
      if (reducedShading_ && std::lround(m.getFloat("_Cull", 2.0f)) == 2) features |= kMeshVertexLight;
    }
    return meshProgram(features);
  }
  // Walks up to the smallest count that holds the rings: 3 rings pass over 0, 1 and 2 and take the
  // program for 4.
  std::size_t variant = 0;
  while (variant + 1 < kRippleVariants.size() && kRippleVariants[variant] < rings) ++variant;
  // A swell height of exactly 0 takes the program compiled without swell.
  return &waterPrograms_[m.getFloat("_SwellHeight", kDefaultSwell) != 0.0f ? 1 : 0][variant];
}

void Gles3Renderer::bindPassUniforms(const GlProgram& program, const RenderFrame& frame, const CameraPass& pass) {
  // Uniform values belong to a program object, so each program needs them once per pass, not once
  // per draw. The list stays short, as it holds one entry per program used in the frame.
  auto known = std::find_if(programPasses_.begin(), programPasses_.end(),
                            [&](const ProgramPass& p) { return p.program == program.id(); });
  if (known == programPasses_.end())
    programPasses_.push_back({program.id(), passSerial_});
  else if (known->serial == passSerial_)
    return;
  else
    known->serial = passSerial_;
  const GlUniforms& u = program.uniforms();
  glm::vec3 eye = glm::vec3(glm::inverse(pass.view)[3]);
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
  glUniform3fv(u.cameraPos, 1, glm::value_ptr(eye));
  glUniform3fv(u.lightDir, 1, glm::value_ptr(towardLight(frame.light)));
  glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor(frame.light)));
  glUniform3fv(u.ambient, 1, glm::value_ptr(glm::vec3(frame.light.ambient)));
  // Mesh and water programs do not use all the same uniforms; a location below 0 marks one that
  // this program lacks.
  if (u.time >= 0) glUniform1f(u.time, frame.time);
  if (u.skyColor >= 0) glUniform3fv(u.skyColor, 1, glm::value_ptr(skyColor_));
}

void Gles3Renderer::bindMaterial(const GlProgram& program, Kind kind, const Material& m) {
  const GlUniforms& u = program.uniforms();
  // Without the property, back faces are culled.
  setCull(static_cast<int>(std::lround(m.getFloat("_Cull", 2.0f))));
  if (kind == Kind::Water) {
    glUniform4fv(u.color, 1, glm::value_ptr(m.getColor("_Color", glm::vec4(0.20f, 0.47f, 0.56f, 0.9f))));
    glUniform4fv(u.deepColor, 1, glm::value_ptr(m.getColor("_DeepColor", glm::vec4(0.02f, 0.13f, 0.22f, 1.0f))));
    glUniform1f(u.swell, m.getFloat("_SwellHeight", kDefaultSwell));
    glUniform1f(u.rippleWidth, std::max(m.getFloat("_RippleWidth", 0.6f), 0.01f));
    glUniform1f(u.wavelets, 0.035f * std::clamp(m.getFloat("_Wavelets", 1.0f), 0.0f, 1.0f));
    return;
  }
  glUniform4fv(u.color, 1, glm::value_ptr(m.getColor("_Color", glm::vec4(1.0f))));
  glUniform3fv(u.emission, 1, glm::value_ptr(glm::vec3(m.getColor("_EmissionColor", glm::vec4(0.0f)))));
  glUniform4fv(u.mainTexST, 1, glm::value_ptr(m.getColor("_MainTex_ST", glm::vec4(1.0f, 1.0f, 0.0f, 0.0f))));
  glUniform1f(u.cutoff, m.getFloat("_Cutoff", 0.0f));
  glUniform1f(u.gloss, std::clamp(m.getFloat("_Glossiness", 0.2f), 0.0f, 1.0f));
  // Programs without a texture have no such uniform, and skipping them spares a needless lookup
  // and bind. Meshes ask for mipmaps because they are seen at a distance.
  if (u.mainTex >= 0) bindTexture(textures_->get(m.getTexture("_MainTex"), true));
}

void Gles3Renderer::drawItems(const RenderFrame& frame, const CameraPass& pass) {
  sorted_.clear();
  // Distance along the view's axis (the view matrix's third row).
  const glm::vec3 axis(pass.view[0][2], pass.view[1][2], pass.view[2][2]);
  for (const DrawItem& item : pass.items) {
    if (!item.mesh || !item.material) continue;
    Kind kind = kindOf(*item.material);
    // The render queue alone can make an item blended, so water or Standard items placed in the
    // transparent range are blended too.
    bool blended = kind == Kind::Transparent || item.material->renderQueue >= RenderQueue::Transparent;
    float depth = item.viewDepth;
    if (!blended) {
      // Opaque items go nearest first by the nearest point of their box, so what they hide is
      // turned away by the depth test before it is shaded.
      const Bounds& local = item.mesh->bounds();
      const Bounds box = worldBounds(local.min, local.max, item.model);
      const glm::vec3 centre = box.center(), half = (box.max - box.min) * 0.5f;
      // Depth of the centre less the box's half extent along the view axis: a centre 10 away with
      // a half size of 1 along that axis gives 9.
      depth = glm::dot(axis, centre) + pass.view[3][2] - glm::dot(glm::abs(axis), half);
    }
    sorted_.push_back({&item, item.material, item.material->renderQueue, kind, blended, depth});
  }
  // The queue rules first, and within a queue opaque items precede blended ones. Blended items go
  // farthest first, because each mixes with what is already behind it. Opaque ones are grouped by
  // kind, which saves program changes, then go nearest first, with the material's id settling
  // ties.
  std::sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.blended != b.blended) return !a.blended;
    if (a.blended) return a.depth > b.depth;
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.material->id() < b.material->id();
  });

  // Starts each pass without a remembered material, since a sky or vignette drawn in between has
  // changed the program, blending and depth state.
  lastMaterial_ = nullptr;
  lastProgram_ = kUnbound;
  // The sky goes behind everything but is drawn after the opaque items, so the pixels they
  // cover are not shaded twice; blended items need it underneath, so it comes before them.
  bool skyPending = pass.drawSky && frame.sky && skyReady_;
  int lastGroup = -1;
  int drawnInGroup = 0;
  for (const Sorted& s : sorted_) {
    // Each group goes to the rasteriser's threads once recorded (the sky with the blended one),
    // and a long one also after its first few items: at the start of a frame the threads have
    // nothing else to shade, and so start on the nearest opaque items while the rest are recorded.
    const int group = s.blended ? 0 : static_cast<int>(s.kind) + 1;
    // The first item has no group before it, so there is nothing to hand over yet.
    if (group != lastGroup && lastGroup >= 0) {
      handOver();
      drawnInGroup = 0;
    } else if (drawnInGroup == kEarlyHandOver) {
      handOver();
    }
    ++drawnInGroup;
    lastGroup = group;
    // The first blended item brings the sky on.
    if (skyPending && s.blended) {
      drawSky(frame, pass);
      skyPending = false;
      // drawSky() switched program, culling and depth writing, so prepareDraw() must not take the
      // last material's state as still set.
      lastMaterial_ = nullptr;
      lastProgram_ = kUnbound;
    }
    const DrawItem& item = *s.item;
    // At reduced resolution the coarser mesh stands in if there is one. The check of the sub-mesh
    // index below is made against the mesh that is really drawn.
    const Mesh& drawn = reducedShading_ && item.mesh->coarser ? *item.mesh->coarser : *item.mesh;
    const GpuMesh* gpu = meshes_->get(drawn);
    if (!gpu || item.subMesh < 0 || item.subMesh >= static_cast<int>(gpu->subMeshes.size())) continue;
    const GpuSubMesh& sub = gpu->subMeshes[static_cast<std::size_t>(item.subMesh)];
    if (sub.indexCount == 0) continue;

    FrameProfiler::Part part = s.blended                  ? FrameProfiler::Blended
                               : s.kind == Kind::Water    ? FrameProfiler::Water
                               : sub.mode != GL_TRIANGLES ? FrameProfiler::Lines
                                                          : FrameProfiler::Opaque;
    if (profiler_.timesParts()) profileSwitch(part);
    const int drawsBefore = stats_.drawCalls, trianglesBefore = stats_.triangles;
    std::array<glm::vec4, kRippleSlots> rings{};
    const int ringCount = s.kind == Kind::Water ? gatherRipples(item, *s.material, rings) : 0;
    bindVao(gpu->vao);
    if (sub.mode != GL_TRIANGLES) {
      // Kept between 1 and the widest line the driver offers, as GL limits what it can draw.
      float width = std::clamp(s.material->getFloat("_LineWidth", 2.0f), 1.0f, lineWidthMax_);
      if (width != lineWidth_) glLineWidth(lineWidth_ = width);
    }
    const GlProgram* program = programFor(s.kind, *s.material, ringCount);
    if (!program) continue;
    // Blended sub-meshes are drawn whole in index order; splitting them into two sets of clusters
    // would change the order in which their triangles mix.
    if (s.blended || sub.clusters.empty()) {
      prepareDraw(*program, s, frame, pass, rings);
      glDrawElements(sub.mode, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                     byteOffset(sub.firstIndex * sizeof(std::uint32_t)));
      ++stats_.drawCalls;
      if (sub.mode == GL_TRIANGLES) stats_.triangles += static_cast<int>(sub.indexCount / 3);
    } else {
      // Only the clusters in view; and where no ring reaches, the water draws without rings (a
      // ring adds nothing there), which is most of the sea.
      classifyClusters(sub, s, rings, ringCount);
      // Cannot be null: outside water the ring count is ignored, so this is the program already
      // checked above, and for water programFor() returns a program built in init().
      prepareDraw(*programFor(s.kind, *s.material, 0), s, frame, pass, rings);
      drawClusters(sub, ClusterSeen::Plain);
      // Without rings classifyClusters() marks nothing as Rippled, so a second round would only
      // change state for no draw.
      if (ringCount > 0) {
        prepareDraw(*program, s, frame, pass, rings);
        drawClusters(sub, ClusterSeen::Rippled);
      }
    }
    // Takes the difference of the counters, so whole draws and runs of clusters are reported the
    // same way.
    profiler_.countDraws(profiledPart_, stats_.drawCalls - drawsBefore, stats_.triangles - trianglesBefore);
  }
  // No blended item came up, so the sky is drawn last.
  if (skyPending) drawSky(frame, pass);
}

void Gles3Renderer::prepareDraw(const GlProgram& program, const Sorted& s, const RenderFrame& frame,
                                const CameraPass& pass, const std::array<glm::vec4, kRippleSlots>& rings) {
  const GlUniforms& u = program.uniforms();
  // Has to come first, because every uniform set below goes to the current program.
  useProgram(program.id());
  bindPassUniforms(program, frame, pass);
  // Sorting puts equal materials side by side where it can, and this check then saves setting
  // their colours, textures and state again.
  if (s.material != lastMaterial_ || program.id() != lastProgram_ || s.blended != lastBlended_) {
    bindMaterial(program, s.kind, *s.material);
    setBlend(s.blended);
    // Blended items are hidden by what is in front of them but write no depth themselves, so they
    // do not block others drawn later.
    setDepth(true, !s.blended);
    lastMaterial_ = s.material;
    lastProgram_ = program.id();
    lastBlended_ = s.blended;
  }
  // Sent on each draw, because rings depend on the item's placement and not only on its material.
  if (s.kind == Kind::Water) glUniform4fv(u.ripples, kRippleSlots, glm::value_ptr(rings[0]));
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(s.item->model));
  // The inverse transpose keeps normals at right angles to a surface under uneven scaling: a scale
  // of 2 along x halves the normal's x.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(s.item->model)));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
}

void Gles3Renderer::classifyClusters(const GpuSubMesh& sub, const Sorted& s,
                                     const std::array<glm::vec4, kRippleSlots>& rings, int ringCount) {
  const Material& m = *s.material;
  const glm::mat4& model = s.item->model;
  // The water shader lifts vertices by its swell and rings: at most the swell height (the
  // three waves' amplitudes add up to 1) plus every ring's amplitude.
  float lift = 0.0f;
  if (s.kind == Kind::Water) {
    lift = std::fabs(m.getFloat("_SwellHeight", kDefaultSwell));
    // With a swell of 0.15 and one ring of 0.2, boxes grow by 0.35 up and down. A smaller margin
    // would drop clusters whose waves still reach into view.
    for (int r = 0; r < ringCount; ++r) lift += rings[static_cast<std::size_t>(r)].x;
  }
  const float reach = rippleReach(m);
  // Uses the drawn box's volume, so clusters that the scissor would cut away entirely are not
  // sent.
  const Frustum frustum(areaViewProj_);
  const auto& clusters = sub.clusters.clusters();
  // Holds the result for the drawClusters() calls that follow, and only until the next sub-mesh is
  // classified.
  clusterSeen_.resize(clusters.size());
  for (std::size_t c = 0; c < clusters.size(); ++c) {
    Bounds box = worldBounds(clusters[c].min, clusters[c].max, model);
    box.min.y -= lift;
    box.max.y += lift;
    ClusterSeen seen = ClusterSeen::Hidden;
    if (frustum.overlaps(box.min, box.max)) {
      seen = ClusterSeen::Plain;
      // One ring is enough, so the search ends at the first that reaches the box.
      for (int r = 0; r < ringCount && seen == ClusterSeen::Plain; ++r)
        if (ringReaches(rings[static_cast<std::size_t>(r)], reach, box)) seen = ClusterSeen::Rippled;
    }
    clusterSeen_[c] = seen;
  }
}

// Clusters follow each other in the index buffer, so neighbours drawn alike go as one draw.
void Gles3Renderer::drawClusters(const GpuSubMesh& sub, ClusterSeen which) {
  std::uint32_t runStart = 0, runEnd = 0;
  // Draws the run gathered so far; an empty one, as before the first match, does nothing.
  auto flush = [&] {
    if (runEnd == runStart) return;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(runEnd - runStart), GL_UNSIGNED_INT,
                   byteOffset(runStart * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>((runEnd - runStart) / 3);
  };
  const auto& clusters = sub.clusters.clusters();
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    if (clusterSeen_[i] != which) continue;
    const MeshCluster& c = clusters[i];
    // A gap in the indices ends the run. Clusters covering 0 to 300 and 300 to 600 make one draw
    // of 600 indices, and one starting at 900 begins another.
    if (c.firstIndex != runEnd) {
      flush();
      runStart = c.firstIndex;
    }
    runEnd = c.firstIndex + c.indexCount;
  }
  // The last run has no later cluster to end it.
  flush();
}

void Gles3Renderer::drawVignette() {
  if (profiler_.timesParts()) profileSwitch(FrameProfiler::Vignette);
  useProgram(vignetteProgram_.id());
  bindVao(emptyVao_);
  // Darkens what the pass has drawn, so it blends without testing depth; the pass's scissor box is
  // still on and keeps it to that area.
  setBlend(true);
  setDepth(false, false);
  setCull(0);
  glUniform1f(vignetteProgram_.uniforms().strength, kVignetteStrength);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  profiler_.countDraws(profiledPart_, 1, 1);
  ++stats_.drawCalls;
}

void Gles3Renderer::drawUi(const RenderFrame& frame) {
  const auto& vertices = frame.uiVertices;
  const auto& indices = frame.uiIndices;
  if (frame.uiBatches.empty() || vertices.empty() || indices.empty()) return;
  std::uint32_t highest = 0;
  // An index past the vertices would make GL read outside the buffer, so the whole UI is checked
  // before anything is drawn.
  for (std::uint32_t i : indices) highest = std::max(highest, i);
  if (highest >= vertices.size()) {
    if (!uiWarned_)
      logLine("UI geometry refers to vertex " + std::to_string(highest) + " of " + std::to_string(vertices.size()) +
              "; UI not drawn");
    uiWarned_ = true;
    return;
  }
  if (profiler_.timesParts()) profileSwitch(FrameProfiler::Ui);
  const int w = std::max(frame.width, 1), h = std::max(frame.height, 1);
  glViewport(0, 0, w, h);
  setDepth(false, false);
  setBlend(true);
  setCull(0);
  const float sw = static_cast<float>(w), sh = static_cast<float>(h);
  // Runs switch between the three programs in the middle of a batch, so all of them get the screen
  // size up front.
  for (const GlProgram* program : {&uiColourProgram_, &uiPictureProgram_, &uiProgram_}) {
    useProgram(program->id());
    glUniform2f(program->uniforms().screen, sw, sh);
  }
  // Has to be bound before the index data is uploaded, because the element buffer filled below is
  // the one this vertex array holds.
  bindVao(uiVao_);

  // Orphan the old storage so the driver need not wait for last frame's draws, then refill.
  auto vertexBytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex));
  auto indexBytes = static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t));
  // Room only grows, so a UI that shrinks for a moment does not change the buffer's size back and
  // forth.
  uiVertexBytes_ = std::max(uiVertexBytes_, roomFor(vertexBytes));
  uiIndexBytes_ = std::max(uiIndexBytes_, roomFor(indexBytes));
  glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, uiVertexBytes_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices.data());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, uiIndexBytes_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices.data());

  bool scissor = false;
  auto drawRun = [&](std::uint32_t first, std::uint32_t count, const GlProgram& program) {
    if (count == 0) return;
    useProgram(program.id());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, byteOffset(first * sizeof(std::uint32_t)));
    ++stats_.uiDrawCalls;
    profiler_.countDraws(profiledPart_, 1, static_cast<int>(count / 3));
  };
  for (const UiBatch& b : frame.uiBatches) {
    // The sum is made in size_t, so a large firstIndex cannot wrap round and pass the test.
    if (b.indexCount == 0 || static_cast<std::size_t>(b.firstIndex) + b.indexCount > indices.size()) continue;
    bindTexture(textures_->get(b.texture, false));
    // A clip box without width means the batch is not clipped.
    if (b.clip.z > 0) {
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      // Clip boxes count from the top and GL from the bottom: in a window 720 high, a box at y 100
      // with height 50 starts at 570.
      glScissor(b.clip.x, h - (b.clip.y + b.clip.w), b.clip.z, std::max(b.clip.w, 0));
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    // Pictures use one program for the whole batch; only text batches are split into runs.
    if (!b.isText) {
      drawRun(b.firstIndex, b.indexCount, uiPictureProgram_);
      continue;
    }
    // Panels and text share a batch; runs of plain-colour triangles in it are drawn with the
    // plain program, in the same order, so the picture is the same.
    std::uint32_t runStart = b.firstIndex;
    bool runColour = false;
    // Steps by whole triangles; a triangle counts as plain colour only if all three corners have
    // the plain-colour uv.
    for (std::uint32_t t = b.firstIndex; t + 2 < b.firstIndex + b.indexCount; t += 3) {
      const bool colour = vertices[indices[t]].uv == frame.uiColourUv && vertices[indices[t + 1]].uv == frame.uiColourUv &&
                          vertices[indices[t + 2]].uv == frame.uiColourUv;
      // The first triangle decides the kind of the first run, so no empty run is drawn at the
      // start.
      if (t == b.firstIndex) runColour = colour;
      if (colour == runColour) continue;
      drawRun(runStart, t - runStart, runColour ? uiColourProgram_ : uiProgram_);
      runStart = t;
      runColour = colour;
    }
    // Draws what is left after the last change of kind, or the whole batch if there was none.
    drawRun(runStart, b.firstIndex + b.indexCount - runStart, runColour ? uiColourProgram_ : uiProgram_);
  }
  if (scissor) glDisable(GL_SCISSOR_TEST);
}

bool Gles3Renderer::readPixels(int& width, int& height, std::vector<std::uint8_t>& rgb) {
  // Before the first frame there is neither a size nor a picture. Call it after render() and
  // before the buffers are swapped, as a swap leaves the back buffer's contents undefined.
  if (!drewFrame_) return false;
  width = lastWidth_;
  height = lastHeight_;
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  readback_.resize(w * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Reads four channels because OpenGL ES guarantees that format for reading back; alpha is
  // dropped in the copy below.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
  rgb.resize(w * h * 3);
  for (std::size_t y = 0; y < h; ++y) {
    // GL's first row is the bottom one and the result starts at the top: with a height of 720, row
    // 0 is taken from row 719.
    const std::uint8_t* src = readback_.data() + (h - 1 - y) * w * 4;
    std::uint8_t* dst = rgb.data() + y * w * 3;
    for (std::size_t x = 0; x < w; ++x) {
      dst[x * 3 + 0] = src[x * 4 + 0];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  return true;
}

}  // namespace bc
