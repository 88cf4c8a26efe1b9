#include "platform/render/gles3/GlSceneTarget.h"

namespace bc {
namespace {

// The window's rectangle as a strip; the picture's uv runs 0..1 across it, so each window
// pixel centre samples the picture where a linear blit would.
const char* const kStretchVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// highp: a half-float uv cannot address every pixel of a picture over 1024 wide. The sampler is
// highp too: at its default lowp the fetch is narrowed to half floats, and Mesa's llvmpipe then
// no longer sees a plain texture copy, so it shades every pixel instead of taking its span copy
// (half the cost of the stretch, a fraction of it for a copy at one to one).
const char* const kStretchFragment = R"(
precision highp float;
uniform highp sampler2D uPicture;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace

GlSceneTarget::~GlSceneTarget() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

bool GlSceneTarget::init(bool gles, std::string& error, std::uint64_t& created) {
  gles_ = gles;
  // Desktop GL always takes BGRA pixel data; ES needs the extension for a BGRA texture.
  bgra_ = !gles || epoxy_has_gl_extension("GL_EXT_texture_format_BGRA8888");
  return program_.build("picture stretch", gles, kStretchVertex, kStretchFragment, error, created);
}

void GlSceneTarget::allocateColour(int width, int height) const {
  glBindTexture(GL_TEXTURE_2D, color_);
  if (bgra_)
    glTexImage2D(GL_TEXTURE_2D, 0, gles_ ? GL_BGRA_EXT : GL_RGBA8, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GlSceneTarget::setFilter(bool stretched) {
  const GLint filter = stretched ? GL_LINEAR : GL_NEAREST;
  if (filter_ == filter) return;
  filter_ = filter;
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindTexture(GL_TEXTURE_2D, 0);
}

bool GlSceneTarget::prepare(int width, int height, bool stretched, std::uint64_t& created) {
  if (fbo_ && width_ == width && height_ == height) {
    setFilter(stretched);
    return true;
  }
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
    created += 3;
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  setFilter(stretched);
  // Resized in place (a new size is a new scale, at most every few frames): no new objects.
  allocateColour(width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete && bgra_) {
    // A driver that samples BGRA but cannot draw into it: plain RGBA from now on.
    bgra_ = false;
    allocateColour(width, height);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  width_ = complete ? width : 0;
  height_ = complete ? height : 0;
  return complete;
}

}  // namespace bc
