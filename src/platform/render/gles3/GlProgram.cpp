/*
 * Turns a vertex and a fragment source into a linked program, then records its uniform locations.
 * Each stage must compile before the next step starts, and a failure deletes what was made so far
 * and returns the driver's log. The id is stored only after a good link, so a failed first build
 * leaves it 0.
 */
#include "platform/render/gles3/GlProgram.h"

#include <vector>

namespace bc {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminating null in the length, so 1 means an empty log.
  if (length <= 1) return "no log";
  std::vector<char> text(static_cast<std::size_t>(length));
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint compile(GLenum stage, bool gles, const char* source, std::string& error, std::uint64_t& created) {
  // GLSL wants #version ahead of any other code, so it goes in as the first of two strings.
  const char* version = gles ? "#version 300 es\n" : "#version 330 core\n";
  const char* parts[2] = {version, source};
  GLuint shader = glCreateShader(stage);
  // Counted before compiling, so failures count too: a bad vertex shader adds 1, a build that
  // reaches linking adds 3.
  ++created;
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, bool gles, const char* vertexSource, const char* fragmentSource,
                      std::string& error, std::uint64_t& created) {
  std::string log;
  GLuint vs = compile(GL_VERTEX_SHADER, gles, vertexSource, log, created);
  if (!vs) {
    error = std::string(name) + " vertex shader: " + log;
    return false;
  }
  GLuint fs = compile(GL_FRAGMENT_SHADER, gles, fragmentSource, log, created);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " fragment shader: " + log;
    return false;
  }
  GLuint program = glCreateProgram();
  ++created;
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = std::string(name) + " program: " + infoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  id_ = program;
  // Gives -1 for a uniform the linked program does not use, and GL ignores writes to -1.
  auto at = [&](const char* uniform) { return glGetUniformLocation(program, uniform); };
  GlUniforms& u = uniforms_;
  u.viewProj = at("uViewProj");
  u.model = at("uModel");
  u.normalMatrix = at("uNormalMatrix");
  u.cameraPos = at("uCameraPos");
  u.time = at("uTime");
  u.color = at("uColor");
  u.emission = at("uEmission");
  u.mainTex = at("uMainTex");
  u.mainTexST = at("uMainTexST");
  u.cutoff = at("uCutoff");
  u.lit = at("uLit");
  u.gloss = at("uGloss");
  u.lightDir = at("uLightDir");
  u.lightColor = at("uLightColor");
  u.ambient = at("uAmbient");
  u.deepColor = at("uDeepColor");
  u.skyColor = at("uSkyColor");
  u.swell = at("uSwell");
  u.ripples = at("uRipples");
  u.rippleWidth = at("uRippleWidth");
  u.wavelets = at("uWavelets");
  u.invViewProj = at("uInvViewProj");
  u.sunDir = at("uSunDir");
  u.sunColor = at("uSunColor");
  u.tint = at("uTint");
  u.ground = at("uGround");
  u.exposure = at("uExposure");
  u.rotation = at("uRotation");
  u.cloudCover = at("uCloudCover");
  u.sunSize = at("uSunSize");
  u.screen = at("uScreen");
  u.strength = at("uStrength");
  // glUniform writes to the program in use. The sampler's unit stays with the program, so setting
  // it once is enough. Afterwards no program is bound, whatever was bound before.
  glUseProgram(program);
  if (u.mainTex >= 0) glUniform1i(u.mainTex, 0);
  glUseProgram(0);
  return true;
}

}  // namespace bc
