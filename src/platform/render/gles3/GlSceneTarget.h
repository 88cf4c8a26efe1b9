#pragma once
// The offscreen picture the camera passes draw into below the window's resolution, and the
// program that stretches it over the window.
//
// The target is always exactly the size the passes draw at (not the window's size with the
// passes in a corner): a pass over the whole target then clears all of it, which Mesa does as a
// plain fill of each tile, while a clear kept to part of a buffer is drawn as a rectangle with
// depth and colour writes (three times the cost on llvmpipe).
//
// The stretch is one textured rectangle sampled bilinearly, the same look as a linear blit. On
// llvmpipe a blit is that same draw done by Mesa's own blitter with more state saved and
// restored around it; measured on two cores at 1280x720 it costs ~5.1 ms against ~4.7 ms.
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
  // Makes the target `width` x `height` (kept while the size stays). False when the driver
  // cannot render to it. Leaves the framebuffer binding at the window's.
  bool prepare(int width, int height, std::uint64_t& created);
  GLuint framebuffer() const { return fbo_; }
  // What the stretch draws with; its sampler reads texture unit 0. The draw is a strip of four
  // vertices made from gl_VertexID (any vertex array), with blending and depth off.
  GLuint picture() const { return color_; }
  GLuint program() const { return program_.id(); }
  static constexpr GLsizei kStretchVertices = 4;

 private:
  GlProgram program_;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace bc
