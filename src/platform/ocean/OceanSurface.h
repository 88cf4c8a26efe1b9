#pragma once
// The animated sea: a square tile of wave samples synthesised by inverse FFT from a wind-driven
// Phillips spectrum, repeated endlessly in x and z. Floating things ask it for the height and
// the horizontal displacement under a world position; the renderer draws the same samples
// through fillMesh, so what floats and what is seen agree.
//
// Samples sit on the corners of the grid: sample (i, j) is at world (i, j) * cellSize() plus any
// multiple of tileSize(). A surface point that rests at sample p is drawn at
// p + (displacementX, 0, displacementZ) at the sample's height. The displacement leans every
// point toward the nearest crest, which sharpens crests and widens troughs as in real water;
// choppinessScale() 0 leaves the points straight above their rest positions.
//
// Coarse queries answer from the nearest sample (the cell around it); fine queries interpolate
// bilinearly between the four samples around the position and are continuous everywhere.
// Before the first update() every query answers a flat, still sea (all zeros).
//
// Not thread-safe; queries are cheap and allocate nothing.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/ocean/OceanSettings.h"
#include "platform/ocean/WaveLoop.h"

namespace bc {

class Mesh;

class OceanSurface {
 public:
  // Most cells along a side of the mesh fillMesh builds (about a million vertices).
  static constexpr int kMaxMeshCells = 1024;

  explicit OceanSurface(const OceanSettings& settings = OceanSettings());
  ~OceanSurface();
  // A moved-from surface may only be destroyed or assigned to.
  OceanSurface(OceanSurface&&) noexcept;
  OceanSurface& operator=(OceanSurface&&) noexcept;
  OceanSurface(const OceanSurface&) = delete;
  OceanSurface& operator=(const OceanSurface&) = delete;

  // Rebuilds the spectrum for new settings (allocates; not for every frame). Values out of range
  // are replaced by safe ones, each with a log line. The surface is not ready again until the
  // next update().
  void configure(const OceanSettings& settings);
  // The settings in use, after any correction.
  const OceanSettings& settings() const { return settings_; }

  // Synthesises the surface at this time, in seconds (an inverse FFT: about a millisecond at
  // 128 a side). The wave motion repeats after kRepeatSeconds, so a long session keeps full
  // precision and one period can be made ahead (WaveLoop).
  void update(float timeSeconds);
  static constexpr double kRepeatSeconds = 16.0;
  // Takes the surface at this time from a loop made for these settings (blending its
  // snapshots; waits for the loop's worker if it has not got there yet). Allocates nothing.
  // The loop must outlive the next sample(), update() or configure(): the whole field is
  // blended only when something reads it whole (the drawn mesh); a query blends its samples.
  void sample(const WaveLoop& loop, double timeSeconds);

  // Element 0 is 1 once update() has produced the surface; 0 before.
  const std::array<std::uint8_t, 1>& readiness() const { return readiness_; }
  bool ready() const { return readiness_[0] == 1; }

  float choppinessScale() const { return settings_.choppinessScale; }
  // The wind's (x, z) components.
  glm::vec2 wind() const { return settings_.wind; }
  int gridSize() const { return n_; }
  float tileSize() const { return settings_.tileSize; }
  float cellSize() const { return cellSize_; }

  // Heights and displacements at a world position (x, z). The height queries also remember
  // where they sampled, for the *AtLast* queries below.
  float heightCoarse(float x, float z) const;
  float heightFine(float x, float z) const;
  float displacementXCoarse(float x, float z) const;
  float displacementZCoarse(float x, float z) const;
  float displacementXFine(float x, float z) const;
  float displacementZFine(float x, float z) const;
  // Displacement of the sample used by the most recent heightCoarse() call.
  float displacementXAtLastCoarse() const;
  float displacementZAtLastCoarse() const;
  // Displacement where the most recent heightFine() or displacedHeightFine() sampled height.
  float displacementXAtLastFine() const;
  float displacementZAtLastFine() const;
  // Height of the surface point that is drawn above (x, z): the rest position p with
  // p + displacement(p) = (x, z), found by a few fixed-point steps, then the fine height there.
  float displacedHeightFine(float x, float z) const;

  // The samples of one tile, row by row: sample (i, j) is at index j * gridSize() + i.
  const std::vector<float>& heights() const {
    fillFromLoop();
    return heights_;
  }
  const std::vector<float>& displacementsX() const {
    fillFromLoop();
    return displacementsX_;
  }
  const std::vector<float>& displacementsZ() const {
    fillFromLoop();
    return displacementsZ_;
  }

  // Fills a caller-owned mesh with the displaced surface of tilesAcross x tilesAcross tiles,
  // in world coordinates, centred on the sample nearest to centre (x, z). Positions, normals
  // and uvs (1 per tile, continuous across tiles) and one triangle sub-mesh; markChanged() is
  // called. A mesh refilled with the same block size reuses its buffers and keeps its indices.
  // tilesAcross is clamped to 1 ... maxMeshTiles().
  //
  // A block of kDetailedMeshCells cells a side or more gets coarser with distance from its
  // centre: in blocks of kLodBlockCells, every cell within kFullDetailBlocks blocks of the
  // centre, every second one out to kHalfDetailBlocks, every fourth beyond, each side that
  // borders a finer block stitched to it (no cracks). Every vertex is still filled.
  //
  // coarseness (0 ... kMaxCoarseness) thins the large block further, for a picture drawn at a
  // lower resolution, where the full grid's far cells would be thinner than a pixel: 1 starts
  // at every second cell and halves the detail every two blocks; 2 every second cell within one
  // block, then halves it at two and four blocks, out to one quad a block.
  void fillMesh(Mesh& out, glm::vec2 centre = glm::vec2(0.0f), int tilesAcross = 1, int coarseness = 0);
  int maxMeshTiles() const { return n_ >= kMaxMeshCells ? 1 : kMaxMeshCells / n_; }
  static constexpr int kDetailedMeshCells = 128;
  static constexpr int kLodBlockCells = 16;
  static constexpr int kFullDetailBlocks = 3;
  static constexpr int kHalfDetailBlocks = 5;
  static constexpr int kMaxCoarseness = 2;
  // The cell stride of block (blockX, blockZ) of a mesh `cells` a side (1, 2 or 4 at coarseness
  // 0; up to kLodBlockCells when coarser). Out-of-range coarseness is clamped.
  static int cellStrideAt(int cells, int blockX, int blockZ, int coarseness = 0);
  // Writes the triangle indices of a mesh `cells` a side to `out` (when not null); returns how
  // many there are.
  static std::size_t gridIndices(int cells, std::uint32_t* out, int coarseness = 0);

 private:
  // The spectrum, the FFT plan and their buffers (kissfft types stay out of this header).
  struct Synthesis;
  // The four samples around a position and the position's place between them.
  struct Bilinear {
    int i00 = 0, i10 = 0, i01 = 0, i11 = 0;
    float fx = 0.0f, fz = 0.0f;
  };

  enum Field { kHeights = 0, kDisplacementX = 1, kDisplacementZ = 2 };

  int nearestSample(float x, float z) const;
  Bilinear surrounding(float x, float z) const;
  // One sample of a field: from the loop's blend while the fields wait for it, else stored.
  float fieldAt(Field field, int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (fromLoop_) return loopBlend_.at(field, i);
    return field == kHeights ? heights_[i] : field == kDisplacementX ? displacementsX_[i] : displacementsZ_[i];
  }
  float blend(Field field, const Bilinear& b) const;
  // Writes the loop's blend into the fields, for readers of the whole field.
  void fillFromLoop() const {
    if (fromLoop_) fillNow();
  }
  void fillNow() const;
  // The spectrum and the FFT plan for these settings (allocates).
  void buildSynthesis();
  void refreshNormals();

  OceanSettings settings_;
  int n_ = 0;
  int mask_ = 0;
  float cellSize_ = 1.0f;
  float cellsPerUnit_ = 1.0f;

  std::unique_ptr<Synthesis> synthesis_;

  // Filled lazily from loopBlend_ while fromLoop_, hence mutable.
  mutable std::vector<float> heights_, displacementsX_, displacementsZ_;
  LoopBlend loopBlend_;
  mutable bool fromLoop_ = false;
  std::vector<glm::vec3> sampleNormals_;
  std::uint64_t surfaceVersion_ = 0;
  std::uint64_t normalsVersion_ = 0;
  std::array<std::uint8_t, 1> readiness_{{0}};
  int filledCoarseness_ = -1;  // of the indices fillMesh last wrote

  mutable int lastCoarse_ = 0;
  mutable Bilinear lastFine_;
};

}  // namespace bc
