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
  // Whether any of the view of `viewProj` (its inverse given) can show the sun's disc or glow:
  // where none can, the lookup alone draws the same picture.
  static bool sunInView(const Material& sky, const glm::mat4& view, const glm::mat4& projection,
                        glm::vec3 towardSun, glm::vec3 sunColor);
  // Draws the sky for the current pass with program(withSun), which the caller makes current;
  // vertex array and depth state are the caller's too.
  void draw(bool withSun, const Material& sky, const glm::mat4& invViewProj, glm::vec3 eye, glm::vec3 towardSun,
            glm::vec3 sunColor) const;
  GLuint program(bool withSun) const { return lookups_[withSun ? 1 : 0].program.id(); }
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
  GlProgram bakeProgram_;
  GLint face_ = -1, bakeSun_ = -1, bakeSunColor_ = -1, bakeTint_ = -1, bakeGround_ = -1, bakeExposure_ = -1,
        bakeCover_ = -1, bakeDark_ = -1, bakeSeed_ = -1;
  struct Lookup {
    GlProgram program;
    GLint invViewProj = -1, eye = -1, turn = -1, sun = -1, sunColor = -1, disc = -1;
  };
  Lookup lookups_[2];  // [without, with the sun]
  GLuint cube_ = 0, fbo_ = 0, vao_ = 0;
  bool painted_ = false;
  Look paintedLook_;
  std::uint64_t paints_ = 0;
};

}  // namespace bc
