#pragma once
// A linked GLSL program and the uniform locations the renderer sets (-1 where a program does
// not use one). Sources carry no #version line: the same text builds as GLSL ES 3.00 on an ES
// context and as GLSL 3.30 on a desktop one.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

namespace bc {

struct GlUniforms {
  GLint viewProj = -1, model = -1, normalMatrix = -1, cameraPos = -1, time = -1;
  GLint color = -1, emission = -1, mainTex = -1, mainTexST = -1, cutoff = -1, lit = -1, gloss = -1;
  GLint lightDir = -1, lightColor = -1, ambient = -1;
  GLint deepColor = -1, skyColor = -1, swell = -1, ripples = -1, rippleWidth = -1, wavelets = -1;
  GLint invViewProj = -1, sunDir = -1, sunColor = -1, tint = -1, ground = -1, exposure = -1, rotation = -1,
        cloudCover = -1, sunSize = -1;
  GLint screen = -1, strength = -1;
};

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure `error` holds the driver's log and the program stays empty.
  // `created` counts the GL objects made.
  bool build(const char* name, bool gles, const char* vertexSource, const char* fragmentSource, std::string& error,
             std::uint64_t& created);
  GLuint id() const { return id_; }
  const GlUniforms& uniforms() const { return uniforms_; }

 private:
  GLuint id_ = 0;
  GlUniforms uniforms_;
};

}  // namespace bc
