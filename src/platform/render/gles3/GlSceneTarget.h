#pragma once
// The offscreen picture the camera passes draw into below the window's resolution, and the
// program that stretches it over the window.
//
// The target is always exactly the size the passes draw at (not the window's size with the
// passes in a corner): a pass over the whole target then clears all of it, which Mesa does as a
// plain fill of each tile, while a clear kept to part of a buffer is drawn as a rectangle with
// depth and colour writes (three times the cost on llvmpipe).
//
// The stretch is one textured rectangle sampled bilinearly, the same look as a linear blit, and
// at the window's own size a copy by nearest texels (exactly the pixels drawn). On llvmpipe a
// blit is that same draw done by Mesa's own blitter with more state saved and restored around
// it. The picture is kept in BGRA where the driver has it, and the stretch samples it at highp:
// then, drawn into a window without a depth buffer, llvmpipe copies spans without running a
// shader per pixel. Measured on two cores at 1280x720: the 640x360 stretch ~2.5 ms (~5.4 ms
// shaded), the copy at one to one ~1.3 ms.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

#include "platform/render/gles3/GlProgram.h"

namespace bc {

class GlSceneTarget {
 public:
  GlSceneTarget() = default;
  ~GlSceneTarget();
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;

  // Builds the stretch program; the target itself is made the first time it is needed.
  bool init(bool gles, std::string& error, std::uint64_t& created);
  // Makes the target `width` x `height` (kept while the size stays), sampled bilinearly when
  // `stretched` and by nearest texels when it is copied to a window of its own size. False when
  // the driver cannot render to it. Leaves the framebuffer binding at the window's.
  bool prepare(int width, int height, bool stretched, std::uint64_t& created);
  GLuint framebuffer() const { return fbo_; }
  // What the stretch draws with; its sampler reads texture unit 0. The draw is a strip of four
  // vertices made from gl_VertexID (any vertex array), with blending and depth off.
  GLuint picture() const { return color_; }
  GLuint program() const { return program_.id(); }
  static constexpr GLsizei kStretchVertices = 4;

 private:
  void allocateColour(int width, int height) const;
  void setFilter(bool stretched);

  GlProgram program_;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  GLint filter_ = 0;
  bool gles_ = true;
  bool bgra_ = false;  // the colour texture is BGRA (falls back to RGBA if it cannot be drawn to)
};

}  // namespace bc
