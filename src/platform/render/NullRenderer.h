#pragma once
// The headless renderer: draws nothing, counts what a real one would draw. A headless run asks
// for none of the frame (countsDraws false), so no draw list is built and no UI is painted.
#include "platform/render/RenderFrame.h"

namespace bc {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(bool countsDraws = true) : countsDraws_(countsDraws) {}
  bool readsFrame() const override { return countsDraws_; }

  void render(const RenderFrame& frame) override {
    // Nothing is uploaded, but the lists of freed meshes and textures must not grow forever.
    released_.clear();
    takeReleasedMeshIds(released_);
    released_.clear();
    takeReleasedTextureIds(released_);
    stats_ = {};
    for (std::size_t i = 0; i < frame.cameraCount; ++i) {
      stats_.drawCalls += static_cast<int>(frame.cameras[i].items.size());
      for (const auto& item : frame.cameras[i].items)
        if (item.mesh && item.subMesh < static_cast<int>(item.mesh->subMeshes.size()))
          stats_.triangles += static_cast<int>(item.mesh->subMeshes[static_cast<std::size_t>(item.subMesh)].indices.size() / 3);
    }
    stats_.uiDrawCalls = static_cast<int>(frame.uiBatches.size());
    ++frames_;
  }
  bool readPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }
  RenderStats stats() const override { return stats_; }
  long frames() const { return frames_; }

 private:
  bool countsDraws_ = true;
  RenderStats stats_;
  long frames_ = 0;
  std::vector<std::uint64_t> released_;
};

}  // namespace bc
