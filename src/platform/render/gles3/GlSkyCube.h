#pragma once
// The sky as a cube map painted once and looked up every frame. Painting is the costly part
// (layered noise for the clouds and their light): it is done again only when what the picture
// depends on changes (the sky material's colours and clouds, the light), never for a turn of
// the sky, which the lookup applies.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "platform/render/gles3/GlProgram.h"

namespace bc {

class Material;

class GlSkyCube {
 public:
  static constexpr int kFaceSize = 256;

  GlSkyCube() = default;
  ~GlSkyCube();
  GlSkyCube(const GlSkyCube&) = delete;
  GlSkyCube& operator=(const GlSkyCube&) = delete;

  // Builds the lookup program only: the painting program and the cube map are made the first
  // time a sky is needed, so a start whose first screens show no sky does not wait for them.
  bool init(bool gles, std::string& error, std::uint64_t& created);
  // Paints the cube map when `sky` or the light differ from the last painting; false when there
  // is no painting to draw (the painting program would not build: logged once, the passes
  // show their clear colour). Leaves GL's program, framebuffer, viewport and blend/depth/cull
  // state changed: call before the frame sets its own.
  bool prepare(const Material& sky, glm::vec3 towardSun, glm::vec3 sunColor);
  // Draws the sky for the current pass with the program it makes current; vertex array and
  // depth state are the caller's.
  void draw(const Material& sky, const glm::mat4& invViewProj, glm::vec3 eye, glm::vec3 towardSun,
            glm::vec3 sunColor) const;
  GLuint program() const { return drawProgram_.id(); }
  // Paintings so far (each costs six full-face draws).
  std::uint64_t paintCount() const { return paints_; }

 private:
  struct Look {
    std::array<float, 18> values{};
    bool operator==(const Look&) const = default;
  };
  static Look lookOf(const Material& sky, glm::vec3 towardSun, glm::vec3 sunColor);
  void paint(const Material& sky, glm::vec3 towardSun, glm::vec3 sunColor);

  bool makePainter();

  bool gles_ = true;
  std::uint64_t* created_ = nullptr;
  bool painterTried_ = false;
  GlProgram bakeProgram_, drawProgram_;
  GLint face_ = -1, bakeSun_ = -1, bakeSunColor_ = -1, bakeTint_ = -1, bakeGround_ = -1, bakeExposure_ = -1,
        bakeCover_ = -1, bakeDark_ = -1, bakeSeed_ = -1;
  GLint drawInvViewProj_ = -1, drawEye_ = -1, drawTurn_ = -1, drawSun_ = -1, drawSunColor_ = -1, drawDisc_ = -1;
  GLuint cube_ = 0, fbo_ = 0, vao_ = 0;
  bool painted_ = false;
  Look paintedLook_;
  std::uint64_t paints_ = 0;
};

}  // namespace bc
