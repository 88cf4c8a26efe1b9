/*
 * Paints the sky described by a material into a cube map and draws it as one triangle over the
 * viewport, looking directions up in that map. init() has to run first: it keeps the flag and the
 * object counter that makePainter() uses later. Each frame prepare() builds a Look from the
 * material and the light and calls paint() only if it differs from the stored one. The caller then
 * asks sunInView() which of the two lookup programs is enough, makes that one current and calls
 * draw().
 */
#include "platform/render/gles3/GlSkyCube.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/gles3/GlShaders.h"

namespace bc {
namespace {

// Doubled so that the default tint of 0.5 becomes 1.0 and leaves the sky's own colours as they
// are.
glm::vec3 tintOf(const Material& sky) { return glm::vec3(sky.getColor("_SkyTint", glm::vec4(0.5f))) * 2.0f; }
glm::vec3 groundOf(const Material& sky) {
  return glm::vec3(sky.getColor("_GroundColor", glm::vec4(0.37f, 0.35f, 0.34f, 1.0f)));
}
// Clamped here rather than in paint(), so lookOf() compares what is really painted: a cover raised
// from 1.0 to 1.7 causes no new painting.
float coverOf(const Material& sky) { return std::clamp(sky.getFloat("_CloudCover", 0.5f), 0.0f, 1.0f); }
float darkOf(const Material& sky) { return std::clamp(sky.getFloat("_CloudDark", 0.0f), 0.0f, 1.0f); }
// An angle that is not finite counts as no turn, which keeps NaN out of the sines and cosines made
// from it.
float turnOf(const Material& sky) {
  const float degrees = sky.getFloat("_Rotation", 0.0f);
  return std::isfinite(degrees) ? glm::radians(degrees) : 0.0f;
}

// Into the clouds' frame: the turn the draw applies to every direction before the lookup.
glm::vec3 turned(glm::vec3 d, float angle) {
  // A rotation about the vertical axis, so height is kept: at 90 degrees c is 0 and s is 1, and
  // (1, 0, 0) becomes (0, 0, -1).
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * d.x + s * d.z, d.y, -s * d.x + c * d.z};
}

}  // namespace

// Needs the GL context to be current. The names are still 0 if makePainter() never got as far as
// making them.
GlSkyCube::~GlSkyCube() {
  if (cube_) glDeleteTextures(1, &cube_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlSkyCube::init(bool gles, std::string& error, std::uint64_t& created) {
  gles_ = gles;
  // Kept as a pointer because makePainter() adds to the count long after this call, so the counter
  // must live as long as this object is used.
  created_ = &created;
  for (int sun = 0; sun < 2; ++sun) {
    Lookup& l = lookups_[sun];
    if (!l.program.build(sun ? "sky" : "sky without the sun", gles, GlShaders::kSkyVertex,
                         sun ? GlShaders::kSkyFragment : GlShaders::kSkyPlainFragment, error, created))
      return false;
    const GLuint draw = l.program.id();
    // A uniform that a program lacks gets location -1, and GL ignores values set there. That lets
    // draw() set the same list for both programs.
    l.invViewProj = glGetUniformLocation(draw, "uInvViewProj");
    l.eye = glGetUniformLocation(draw, "uCameraPos");
    l.turn = glGetUniformLocation(draw, "uTurn");
    l.sun = glGetUniformLocation(draw, "uSunDir");
    l.sunColor = glGetUniformLocation(draw, "uSunColor");
    l.disc = glGetUniformLocation(draw, "uSunDisc");
    // A sampler's unit is part of the program's state and can only be set while the program is
    // current; set once here, it holds for later draws.
    glUseProgram(draw);
    glUniform1i(glGetUniformLocation(draw, "uSky"), 0);
  }
  glUseProgram(0);
  return true;
}

bool GlSkyCube::makePainter() {
  if (painterTried_) return bakeProgram_.id() != 0;
  // Set before the build, so a failure is logged once and later calls answer from the program's id
  // instead of compiling again each frame.
  painterTried_ = true;
  std::string error;
  if (!bakeProgram_.build("sky painting", gles_, GlShaders::kFullScreenVertex, GlShaders::kSkyBakeFragment, error,
                          *created_)) {
    logLine("The sky cannot be painted (" + error + "); the clear colour shows instead");
    return false;
  }
  const GLuint bake = bakeProgram_.id();
  face_ = glGetUniformLocation(bake, "uFace");
  bakeSun_ = glGetUniformLocation(bake, "uSunDir");
  bakeSunColor_ = glGetUniformLocation(bake, "uSunColor");
  bakeTint_ = glGetUniformLocation(bake, "uTint");
  bakeGround_ = glGetUniformLocation(bake, "uGround");
  bakeExposure_ = glGetUniformLocation(bake, "uExposure");
  bakeCover_ = glGetUniformLocation(bake, "uCloudCover");
  bakeDark_ = glGetUniformLocation(bake, "uCloudDark");
  bakeSeed_ = glGetUniformLocation(bake, "uSeed");

  glGenTextures(1, &cube_);
  glGenFramebuffers(1, &fbo_);
  glGenVertexArrays(1, &vao_);
  *created_ += 3;
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube_);
  // The six face targets have consecutive values starting at POSITIVE_X, so adding f reaches each
  // of them. No pixels are given, as paint() fills all six.
  for (int f = 0; f < 6; ++f)
    glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, GL_RGBA8, kFaceSize, kFaceSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists. The default minifying filter expects a mip chain and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  // ES 3 always filters across a cube's edges; a desktop context must be asked to.
  if (!gles_) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  return true;
}

// The key of a painting: 16 values that paint() depends on and two zeros to fill the array. A new
// input to paint() has to be added here too, or changing it would leave the old picture in use.
GlSkyCube::Look GlSkyCube::lookOf(const Material& sky, glm::vec3 towardSun, glm::vec3 sunColor) {
  const glm::vec3 tint = tintOf(sky), ground = groundOf(sky);
  // Not the turn: a sky turning slowly keeps the cloud shading it was painted with rather than
  // being painted again every frame.
  return {{tint.r, tint.g, tint.b, ground.r, ground.g, ground.b, sky.getFloat("_Exposure", 1.0f), coverOf(sky),
           darkOf(sky), sky.getFloat("_CloudSeed", 0.0f), sunColor.r, sunColor.g, sunColor.b, towardSun.x, towardSun.y,
           towardSun.z, 0.0f, 0.0f}};
}

bool GlSkyCube::prepare(const Material& sky, glm::vec3 towardSun, glm::vec3 sunColor) {
  const Look look = lookOf(sky, towardSun, sunColor);
  if (painted_ && look == paintedLook_) return true;
  if (!makePainter()) return false;
  paint(sky, towardSun, sunColor);
  // Stored only after painting, so a failed makePainter() leaves the record of the last real
  // painting alone.
  paintedLook_ = look;
  painted_ = true;
  return true;
}

void GlSkyCube::paint(const Material& sky, glm::vec3 towardSun, glm::vec3 sunColor) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kFaceSize, kFaceSize);
  // A scissor box, blending, depth test or culling left over from the previous frame could cut or
  // mix the faces.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glUseProgram(bakeProgram_.id());
  glBindVertexArray(vao_);
  // The clouds are painted unturned and turned at lookup, so the sun is brought into their frame
  // to light them from the right side.
  const glm::vec3 sun = turned(towardSun, turnOf(sky));
  glUniform3fv(bakeSun_, 1, glm::value_ptr(sun));
  glUniform3fv(bakeSunColor_, 1, glm::value_ptr(sunColor));
  glUniform3fv(bakeTint_, 1, glm::value_ptr(tintOf(sky)));
  glUniform3fv(bakeGround_, 1, glm::value_ptr(groundOf(sky)));
  glUniform1f(bakeExposure_, sky.getFloat("_Exposure", 1.0f));
  glUniform1f(bakeCover_, coverOf(sky));
  glUniform1f(bakeDark_, darkOf(sky));
  // Whole seeds far apart in the noise's plane; the hash wants moderate coordinates.
  glUniform1f(bakeSeed_, std::fmod(std::fabs(sky.getFloat("_CloudSeed", 0.0f)) * 3.7f, 97.0f));
  for (int f = 0; f < 6; ++f) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f),
                           cube_, 0);
    glUniform1i(face_, f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  // Lets go of the last face, so the cube map is no framebuffer's target while draw() samples it.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ++paints_;
}

bool GlSkyCube::sunInView(const Material& sky, const glm::mat4& view, const glm::mat4& projection,
                          glm::vec3 towardSun, glm::vec3 sunColor) {
  // The smallest angle from a direction in view to the sun: the view's directions lie within the
  // cone around its axis through the far plane's corners.
  const float len = glm::length(towardSun);
  // When in doubt the answer is yes, which costs time but not correctness. The comparisons are
  // negated so that NaN ends up here too.
  if (!(len > 1e-6f) || !(std::fabs(projection[0][0]) > 1e-6f && std::fabs(projection[1][1]) > 1e-6f)) return true;
  const glm::vec3 forward = glm::normalize(glm::vec3(view[0][2], view[1][2], view[2][2]));
  // Tangent of the widest angle to either side; the third column's term widens it for an
  // off-centre projection. With both scales at 1 and no offset, tx and ty are 1 and halfView is
  // about 54.7 degrees.
  const float tx = (1.0f + std::fabs(projection[2][0])) / std::fabs(projection[0][0]);
  const float ty = (1.0f + std::fabs(projection[2][1])) / std::fabs(projection[1][1]);
  const float halfView = std::atan(std::sqrt(tx * tx + ty * ty));
  // Negative when the sun lies inside the cone, which the next test takes as in view.
  const float nearest = std::acos(std::clamp(glm::dot(forward, towardSun / len), -1.0f, 1.0f)) - halfView;
  if (!std::isfinite(nearest) || nearest <= std::max(sky.getFloat("_SunSize", 0.035f), 0.001f)) return true;
  // The glow adds at most brightest * (0.18 s^8 + 0.35 s^64) for s the cosine to the sun: below
  // a tenth of a colour step it cannot change a pixel's value.
  const float brightest = std::max({sunColor.r, sunColor.g, sunColor.b, 0.0f}) * sky.getFloat("_Exposure", 1.0f);
  if (!(brightest > 0.0f)) return false;
  if (!std::isfinite(brightest)) return true;
  // As s is at most 1, s^64 is no more than s^8, so the glow stays below 0.53 * brightest * s^8;
  // hence the eighth root below. For a brightness of 1 the limit is about 0.00074 and its root
  // 0.406, so a sun more than about 66 degrees outside the view is left out.
  const float limit = 0.1f / 255.0f / (0.53f * brightest);
  return limit < 1.0f && std::cos(std::min(nearest, 3.14159265f)) > std::pow(limit, 1.0f / 8.0f);
}

void GlSkyCube::draw(bool withSun, const Material& sky, const glm::mat4& invViewProj, glm::vec3 eye,
                     glm::vec3 towardSun, glm::vec3 sunColor) const {
  const Lookup& l = lookups_[withSun ? 1 : 0];
  const float turn = turnOf(sky);
  const float exposure = sky.getFloat("_Exposure", 1.0f);
  const float size = std::max(sky.getFloat("_SunSize", 0.035f), 0.001f);
  glUniformMatrix4fv(l.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
  glUniform3fv(l.eye, 1, glm::value_ptr(eye));
  glUniform2f(l.turn, std::cos(turn), std::sin(turn));
  glUniform3fv(l.sun, 1, glm::value_ptr(towardSun));
  glUniform3fv(l.sunColor, 1, glm::value_ptr(sunColor * exposure));
  glUniform2f(l.disc, std::cos(size), std::cos(size * 0.8f));
  // This is the cube map target, which the renderer's own record of the bound 2D texture does not
  // cover, so that record stays right.
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace bc
