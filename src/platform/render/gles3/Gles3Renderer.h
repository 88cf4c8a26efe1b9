#pragma once
// The OpenGL ES 3.0 renderer (also runs on a desktop GL 3.3 core context).
//
// Each camera pass, in order, inside its viewport: clear (colour unless the pass draws over the
// one before, depth always), then the items: by render queue; inside a queue opaque items
// grouped by shader and nearest first (the nearest point of their box), blended ones (queue
// Transparent and up, or the Transparent shader) back to front without depth writes. The sky
// (when the pass asks for it and the frame has one) lies behind everything: it is drawn at the
// far plane after the opaque items and before the blended ones, so covered pixels are not
// shaded for it, and without the sun's glow where that cannot reach the view. Then the
// vignette when asked. The UI goes last over the whole window, one draw per batch.
//
// What keeps a frame cheap on a software rasteriser (Mesa's llvmpipe, where every vertex,
// triangle and pixel is CPU work) and on a fill-bound phone GPU alike:
//   - Big opaque triangle meshes (the sea) are kept in spatial clusters (MeshClusters) and only
//     the clusters in a pass's view are drawn, so the near camera draws a sliver of the sea and
//     the main camera the part ahead of it.
//   - The water is built in variants by ring count; each draw takes the smallest variant that
//     holds its live rings, and clusters no ring reaches draw with none.
//   - A mesh refreshed with its old indices uploads only its vertices.
//   - The window leaves multisampling off on software rasterisers (SdlGlWindow).
//   - Below full resolution the passes draw into a target of exactly their size, so clearing it
//     is a plain fill, and one textured rectangle stretches it to the window (GlSceneTarget).
//   - Mesh programs come in variants by what a material uses (kMeshFragment); below full
//     resolution, lit meshes seen only from the front are lit per vertex.
// BRINECAST_RENDER_TIMING=rate|parts logs frame timing (FrameProfiler).
//
// Material properties read (anything missing takes the default in brackets):
//   Standard     _Color (white), _MainTex, _MainTex_ST (1,1,0,0: scale xy, offset zw),
//                _EmissionColor (black; negative darkens), _Glossiness (0.2), _Cutoff (0: off)
//   Unlit        as Standard without lighting; Transparent the same, alpha blended
//   Line         _Color times vertex colour, _LineWidth in pixels (2; wide lines where the
//                driver has them)
//   Sky          (the frame's sky material, whatever its shader name) _SkyTint (0.5 grey: a
//                clear blue sky), _GroundColor, _Exposure (1), _Rotation (degrees about y:
//                turns the clouds), _CloudCover (0.5), _SunSize (0.035 radians); the sun sits
//                where the frame's light comes from
//   Water        _Color (seen at a glancing angle), _DeepColor (seen straight down),
//                _SwellHeight (0.15; 0 for meshes that carry their own waves),
//                _RippleWidth (0.6: how far the crest's swell reaches either side),
//                _Wavelets (1: the short shading-only wavelets at full height; 0 flat), and per
//                ring N = 1..8 a crest with a trough each side:
//                  _WaveAmplitudeN  crest height in world units; 0 or less: no ring
//                  _DistanceN       radius of the crest, world units
//                  _xImpactN, _zImpactN  the world point the ring spreads from
//                  _OffsetXN, _OffsetZN  the water's position minus the impact point, over the
//                                        mesh's size and times 2.5; used only to find the
//                                        impact point when _xImpactN / _zImpactN are absent
//   every shader _Cull: 0 draws both faces, 1 hides front faces, 2 (default) hides back faces
// Unknown shader names draw as Standard.
// Mesh uvs have v = 0 at the bottom of a picture; UI uvs have v = 0 at its top row.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/ResolutionGovernor.h"
#include "platform/render/gles3/FrameProfiler.h"
#include "platform/render/gles3/GlMeshCache.h"
#include "platform/render/gles3/GlProgram.h"
#include "platform/render/gles3/GlSceneTarget.h"
#include "platform/render/gles3/GlSkyCube.h"
#include "platform/render/gles3/GlTextureCache.h"

namespace bc {

class Gles3Renderer final : public Renderer {
 public:
  // Needs the GL context current (and current whenever the renderer is used or destroyed).
  // Null with `error` set when a shader does not build.
  static std::unique_ptr<Gles3Renderer> create(std::string& error);
  ~Gles3Renderer() override;

  void render(const RenderFrame& frame) override;
  // Reads the frame just drawn from the back buffer: call after render() and before the
  // window swaps. False before the first frame.
  bool readPixels(int& width, int& height, std::vector<std::uint8_t>& rgb) override;
  // Of the last frame: drawCalls counts every draw of the camera passes (items, sky, vignette),
  // uiDrawCalls the UI's, triangles those of triangle items.
  RenderStats stats() const override { return stats_; }
  void frameShown(double seconds) override;
  void allowLowerResolution(bool allow) override;
  void swapWaitsForDisplay(bool waits) override { governor_.swapWaitsForDisplay(waits); }
  // The share of the window's width and height the 3D picture is drawn at (0.5 to 1); below 1
  // it is drawn offscreen and stretched to the window, and the UI is drawn at full size on top.
  float renderScale() const override { return scale_; }
  // Fixes the share (tests; allowLowerResolution(false) and a window without room set it to 1).
  void setRenderScale(float scale);
  static constexpr float kMinRenderScale = ResolutionGovernor::kMinScale;

  // GL objects (buffers, vertex arrays, textures, shaders, programs) made so far: steady frames
  // add none.
  std::uint64_t glObjectsCreated() const { return objectsCreated_; }
  // GL errors seen at the ends of frames (the first few are logged).
  int glErrorCount() const { return glErrors_; }
  // Meshes and textures with GPU copies.
  std::size_t cachedMeshCount() const { return meshes_->size(); }
  // Index buffers filled so far (refreshes that keep their indices fill none).
  std::uint64_t meshIndexUploads() const { return meshes_->indexUploads(); }
  std::size_t cachedTextureCount() const { return textures_->size(); }
  // Times the sky's cube map was painted (a new sky or light paints it; turning it does not).
  std::uint64_t skyPaintCount() const { return sky_.paintCount(); }
  bool isGles() const { return gles_; }

 private:
  enum class Kind : std::uint8_t { Standard, Unlit, Transparent, Line, Water };
  enum class ClusterSeen : std::uint8_t { Hidden, Plain, Rippled };
  struct Sorted {
    const DrawItem* item;
    const Material* material;
    int queue;
    Kind kind;
    bool blended;
    float depth;
  };

  Gles3Renderer() = default;
  bool init(std::string& error);
  // Readies the offscreen target at the passes' size; false (and no lower scale from then on)
  // when the driver cannot make it.
  bool prepareSceneTarget(int width, int height, bool stretched);
  void stretchScene(int windowWidth, int windowHeight);
  void drawPass(const RenderFrame& frame, const CameraPass& pass);
  void drawSky(const RenderFrame& frame, const CameraPass& pass);
  void drawItems(const RenderFrame& frame, const CameraPass& pass);
  // Makes `program` current with everything the item's draw needs.
  void prepareDraw(const GlProgram& program, const Sorted& s, const RenderFrame& frame, const CameraPass& pass,
                   const std::array<glm::vec4, 8>& rings);
  // Which clusters of a clustered item are in view, and which of them its ripple rings reach.
  void classifyClusters(const GpuSubMesh& sub, const Sorted& s, const std::array<glm::vec4, 8>& rings, int ringCount);
  void drawClusters(const GpuSubMesh& sub, ClusterSeen which);
  void drawVignette();
  void drawUi(const RenderFrame& frame);
  void bindMaterial(const GlProgram& program, Kind kind, const Material& m);
  void bindPassUniforms(const GlProgram& program, const RenderFrame& frame, const CameraPass& pass);
  // `rings`: the water's live ripple rings for this draw. Null when the program cannot be built.
  const GlProgram* programFor(Kind kind, const Material& m, int rings);
  // The mesh program with `features` (bits in Gles3Renderer.cpp), built when first asked for.
  const GlProgram* meshProgram(unsigned features);
  bool buildMeshProgram(unsigned features, std::string& error);
  // The water's rings for one draw, packed first; their count.
  int gatherRipples(const DrawItem& item, const Material& m, std::array<glm::vec4, 8>& rings) const;
  static Kind kindOf(const Material& m);

  void useProgram(GLuint id);
  void bindVao(GLuint vao);
  void bindTexture(GLuint texture);
  void setBlend(bool on);
  void setDepth(bool test, bool write);
  void setCull(int mode);
  void resetState();
  // Timing mode only: charges the GL work since the last switch to the part drawn so far.
  void profileSwitch(FrameProfiler::Part next);
  // On a software rasteriser, hands what has been drawn so far to its threads (see
  // handsOverParts_); elsewhere nothing.
  void handOver();

  bool gles_ = true;
  std::uint64_t objectsCreated_ = 0;
  int glErrors_ = 0;
  RenderStats stats_;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
  bool drewFrame_ = false;

  // Dynamic resolution: off until the game allows it, and never on a multisampled window (a
  // blit cannot resolve into one).
  bool scaleAllowed_ = false;
  bool windowMultisampled_ = false;
  // A window made without a depth buffer (see SdlGlWindow) has its 3D drawn in the offscreen
  // target even at scale 1 and copied over (off if the target cannot be made).
  bool targetAtFullScale_ = false;
  float scale_ = 1.0f;
  ResolutionGovernor governor_;
  GlSceneTarget sceneTarget_;
  // The size the camera passes draw at this frame.
  int passWidth_ = 1, passHeight_ = 1;
  // Drawn below full resolution this frame: cheaper shading that looks the same at that size.
  bool reducedShading_ = false;
  // Mesa's llvmpipe shades nothing until the drawing is flushed, so by default its threads sit
  // idle while this thread records the frame and then all at once at the swap. On a software
  // rasteriser each part of the frame (the opaque items, the water, the blended items, the
  // stretched picture) is handed over as soon as it is recorded, and shaded while the next one
  // is. Not on a GPU: a tiled one would write its tiles out and read them back at every flush.
  bool handsOverParts_ = false;
  static constexpr int kEarlyHandOver = 4;  // items of a group recorded before its first hand-over

  std::unique_ptr<GlMeshCache> meshes_;
  std::unique_ptr<GlTextureCache> textures_;
  static constexpr std::size_t kMeshVariants = 32;
  std::array<GlProgram, kMeshVariants> meshPrograms_;
  std::array<bool, kMeshVariants> meshTried_{};
  GlProgram vignetteProgram_, uiProgram_, uiPictureProgram_, uiColourProgram_;
  GlSkyCube sky_;
  bool skyReady_ = false;  // this frame's sky is painted and can be drawn
  GlProgram waterPrograms_[2][5];  // [without, with swell][ring-count variant]
  GLuint emptyVao_ = 0;
  GLuint uiVao_ = 0, uiVertexBuffer_ = 0, uiIndexBuffer_ = 0;
  GLsizeiptr uiVertexBytes_ = 0, uiIndexBytes_ = 0;
  float lineWidthMax_ = 1.0f;
  float lineWidth_ = -1.0f;
  bool uiWarned_ = false;

  std::vector<Sorted> sorted_;
  std::vector<ClusterSeen> clusterSeen_;  // per cluster of the item being drawn
  const Material* lastMaterial_ = nullptr;    // bound for the pass's items so far
  GLuint lastProgram_ = 0;
  bool lastBlended_ = false;
  std::vector<std::uint8_t> readback_;
  glm::mat4 viewProj_{1.0f};
  glm::mat4 areaViewProj_{1.0f};  // viewProj_ narrowed to the pass's drawn box
  glm::vec3 skyColor_{0.6f, 0.7f, 0.8f};
  std::uint64_t passSerial_ = 0;
  struct ProgramPass {
    GLuint program;
    std::uint64_t serial;
  };
  std::vector<ProgramPass> programPasses_;
  FrameProfiler profiler_;
  FrameProfiler::Part profiledPart_ = FrameProfiler::Setup;
  int profiledPass_ = 0;

  // What GL is set to, so unchanged state is not set again.
  GLuint program_ = 0, vao_ = 0, texture_ = 0;
  int blend_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1;
};

}  // namespace bc
