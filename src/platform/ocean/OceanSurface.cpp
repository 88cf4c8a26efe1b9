#include "platform/ocean/OceanSurface.h"

#include <kiss_fftnd.h>
#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/geometry/Mesh.h"
#include "platform/ocean/WaveLoop.h"

namespace bc {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGravity = 9.81;
constexpr int kMinGridSize = 16;
constexpr int kMaxGridSize = 256;
constexpr float kMinTileSize = 1.0f;
constexpr float kMaxTileSize = 100000.0f;
// Below this the wind has no direction worth following and the sea is the same every way.
constexpr float kCalmWindSpeed = 1e-3f;
// Even in a calm the water keeps some short ripples; this is the wind speed that stands in.
constexpr double kMinWindSpeed = 0.5;
// Waves running against the wind keep this share of the energy of those running with it.
constexpr double kAgainstWindShare = 0.1;
// Waves much shorter than a cell would only alias; this (in cells) fades them out.
constexpr double kShortWaveCells = 0.5;
// Enough fixed-point steps to settle the displaced lookup on any sea that does not fold over.
constexpr int kDisplacedSteps = 5;
// Positions further out than this many cells have no precision left; they read as the origin
// (this also catches NaN and infinity).
constexpr float kMaxCells = 1e15f;

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

std::string number(float v) {
  std::string s = std::to_string(v);
  // to_string gives six decimals; trim the zeros that carry nothing.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

OceanSettings corrected(const OceanSettings& in) {
  OceanSettings s = in;
  const OceanSettings fallback;
  if (!isPowerOfTwo(s.gridSize) || s.gridSize < kMinGridSize || s.gridSize > kMaxGridSize) {
    logLine("Ocean: grid size " + std::to_string(s.gridSize) + " is not a power of two from " +
            std::to_string(kMinGridSize) + " to " + std::to_string(kMaxGridSize) + "; using " +
            std::to_string(fallback.gridSize));
    s.gridSize = fallback.gridSize;
  }
  if (!(s.tileSize >= kMinTileSize && s.tileSize <= kMaxTileSize)) {
    logLine("Ocean: tile size " + number(s.tileSize) + " is outside " + number(kMinTileSize) +
            " to " + number(kMaxTileSize) + "; using " + number(fallback.tileSize));
    s.tileSize = fallback.tileSize;
  }
  if (!std::isfinite(s.wind.x) || !std::isfinite(s.wind.y)) {
    logLine("Ocean: wind is not a finite vector; using no wind");
    s.wind = glm::vec2(0.0f);
  }
  if (!(s.waveAmplitude >= 0.0f) || !std::isfinite(s.waveAmplitude)) {
    logLine("Ocean: wave amplitude " + number(s.waveAmplitude) + " is not zero or more; using 0");
    s.waveAmplitude = 0.0f;
  }
  if (!(s.choppinessScale >= 0.0f) || !std::isfinite(s.choppinessScale)) {
    logLine("Ocean: choppiness scale " + number(s.choppinessScale) +
            " is not zero or more; using 0");
    s.choppinessScale = 0.0f;
  }
  return s;
}

// Box-Muller on the engine-independent mt19937 stream, so a seed gives the same sea with any
// standard library.
struct GaussianPair {
  double a, b;
};
GaussianPair drawGaussians(std::mt19937& rng) {
  constexpr double kScale = 1.0 / 4294967296.0;
  const double u1 = (static_cast<double>(rng()) + 1.0) * kScale;  // (0, 1]
  const double u2 = static_cast<double>(rng()) * kScale;          // [0, 1)
  const double r = std::sqrt(-2.0 * std::log(u1));
  return {r * std::cos(2.0 * kPi * u2), r * std::sin(2.0 * kPi * u2)};
}

kiss_fft_cpx mul(kiss_fft_cpx a, kiss_fft_cpx b) {
  return {a.r * b.r - a.i * b.i, a.r * b.i + a.i * b.r};
}

}  // namespace

struct OceanSurface::Synthesis {
  // One wave vector k of the tile, in FFT order.
  struct Mode {
    kiss_fft_cpx h0{0.0f, 0.0f};           // initial amplitude of the wave along +k
    kiss_fft_cpx h0MinusConj{0.0f, 0.0f};  // conjugate initial amplitude at -k
    float chopX = 0.0f;                    // choppiness * kx / |k|
    float chopZ = 0.0f;                    // choppiness * kz / |k|
  };

  std::vector<Mode> modes;
  // Each mode's angular frequency as a whole number of turns per repeat period, so that the
  // motion repeats exactly and one table of phases serves every mode.
  std::vector<std::uint16_t> turns;
  std::vector<kiss_fft_cpx> phases;
  kiss_fftnd_cfg inverse = nullptr;
  // height + i * displacementX share one complex transform (each is a real field). The third
  // real field, displacementZ, has a Hermitian spectrum (the Nyquist lines are empty), so it is
  // transformed from its left half: a complex transform down each of the n / 2 + 1 columns,
  // then a real one along each row, about half the work of the complex transform in 2D.
  kiss_fft_cfg inverseColumn = nullptr;
  kiss_fftr_cfg inverseRow = nullptr;
  std::vector<kiss_fft_cpx> spectrumA, spectrumB, fieldA;
  std::vector<kiss_fft_cpx> columns;  // the columns' transforms, one after another
  std::vector<kiss_fft_cpx> row;      // one row of that, gathered
  std::vector<kiss_fft_scalar> fieldB;
  bool choppy = false;

  ~Synthesis() {
    if (inverse) kiss_fft_free(inverse);
    if (inverseColumn) kiss_fft_free(inverseColumn);
    if (inverseRow) kiss_fft_free(inverseRow);
  }
};

OceanSurface::OceanSurface(const OceanSettings& settings) { configure(settings); }
OceanSurface::~OceanSurface() = default;
OceanSurface::OceanSurface(OceanSurface&&) noexcept = default;
OceanSurface& OceanSurface::operator=(OceanSurface&&) noexcept = default;

void OceanSurface::configure(const OceanSettings& requested) {
  settings_ = corrected(requested);
  n_ = settings_.gridSize;
  mask_ = n_ - 1;
  cellSize_ = settings_.tileSize / static_cast<float>(n_);
  cellsPerUnit_ = static_cast<float>(n_) / settings_.tileSize;

  // The spectrum and the transform are made by the first update(): a sea taken only from a
  // wave loop (every game frame) never needs its own.
  synthesis_.reset();
  const auto count = static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_);

  fromLoop_ = false;
  heights_.assign(count, 0.0f);
  displacementsX_.assign(count, 0.0f);
  displacementsZ_.assign(count, 0.0f);
  sampleNormals_.assign(count, glm::vec3(0.0f, 1.0f, 0.0f));
  ++surfaceVersion_;
  normalsVersion_ = surfaceVersion_;
  readiness_[0] = 0;
  lastCoarse_ = 0;
  lastFine_ = {};
}

void OceanSurface::buildSynthesis() {
  const auto count = static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_);
  auto syn = std::make_unique<Synthesis>();
  syn->modes.assign(count, {});
  syn->turns.assign(count, 0);
  syn->spectrumA.assign(count, {0.0f, 0.0f});
  syn->spectrumB.assign(count, {0.0f, 0.0f});
  syn->fieldA.assign(count, {0.0f, 0.0f});
  syn->choppy = settings_.choppinessScale > 0.0f;
  if (syn->choppy) {
    syn->fieldB.assign(count, 0.0f);
    syn->columns.assign(static_cast<std::size_t>(n_ / 2 + 1) * static_cast<std::size_t>(n_), {0.0f, 0.0f});
    syn->row.assign(static_cast<std::size_t>(n_ / 2 + 1), {0.0f, 0.0f});
  }

  // Phillips spectrum: P(k) = exp(-1 / (k L)^2) / k^4 * (k^ . w^)^2, L = V^2 / g the length
  // of the largest waves the wind can raise, with the waves shorter than a cell faded out.
  const double tile = settings_.tileSize;
  const double windSpeed = std::hypot(static_cast<double>(settings_.wind.x), settings_.wind.y);
  const bool directional = windSpeed > kCalmWindSpeed;
  const double windX = directional ? settings_.wind.x / windSpeed : 0.0;
  const double windZ = directional ? settings_.wind.y / windSpeed : 0.0;
  const double largest = std::pow(std::max(windSpeed, kMinWindSpeed), 2.0) / kGravity;
  const double shortest = kShortWaveCells * tile / n_;
  const double omegaStep = 2.0 * kPi / kRepeatSeconds;
  const int half = n_ / 2;

  std::vector<double> power(count, 0.0);
  std::vector<GaussianPair> draws(count);
  std::mt19937 rng(settings_.seed);
  double totalPower = 0.0;
  int maxTurns = 0;
  for (int row = 0; row < n_; ++row) {
    for (int col = 0; col < n_; ++col) {
      const auto idx = static_cast<std::size_t>(row * n_ + col);
      draws[idx] = drawGaussians(rng);
      // The mean level and the Nyquist lines (their own mirror images) carry no wave.
      if (row == half || col == half || (row == 0 && col == 0)) continue;
      const double kx = 2.0 * kPi * (col < half ? col : col - n_) / tile;
      const double kz = 2.0 * kPi * (row < half ? row : row - n_) / tile;
      const double k = std::hypot(kx, kz);
      double spread = 1.0;
      if (directional) {
        const double along = (kx * windX + kz * windZ) / k;
        spread = along * along * (along < 0.0 ? kAgainstWindShare : 1.0);
      }
      const double kl = k * largest;
      power[idx] = std::exp(-1.0 / (kl * kl)) / (k * k * k * k) * spread *
                   std::exp(-(k * shortest) * (k * shortest));
      totalPower += power[idx];

      Synthesis::Mode& mode = syn->modes[idx];
      mode.chopX = static_cast<float>(settings_.choppinessScale * kx / k);
      mode.chopZ = static_cast<float>(settings_.choppinessScale * kz / k);
      const double omega = std::sqrt(kGravity * k);  // deep water
      const double turns = std::clamp(std::round(omega / omegaStep), 1.0, 65535.0);
      syn->turns[idx] = static_cast<std::uint16_t>(turns);
      maxTurns = std::max(maxTurns, static_cast<int>(turns));
    }
  }

  // The height variance is 2 * sum(P) (each k carries its own wave and its mirror's), so this
  // scale makes the expected RMS height the requested amplitude whatever the grid and tile.
  const double scale =
      totalPower > 0.0 ? settings_.waveAmplitude / std::sqrt(2.0 * totalPower) : 0.0;
  for (std::size_t idx = 0; idx < count; ++idx) {
    const double a = std::sqrt(power[idx] * 0.5) * scale;
    syn->modes[idx].h0 = {static_cast<float>(draws[idx].a * a),
                          static_cast<float>(draws[idx].b * a)};
  }
  for (int row = 0; row < n_; ++row) {
    for (int col = 0; col < n_; ++col) {
      const int mirror = ((n_ - row) & mask_) * n_ + ((n_ - col) & mask_);
      const kiss_fft_cpx m = syn->modes[static_cast<std::size_t>(mirror)].h0;
      syn->modes[static_cast<std::size_t>(row * n_ + col)].h0MinusConj = {m.r, -m.i};
    }
  }
  syn->phases.assign(static_cast<std::size_t>(maxTurns) + 1, {1.0f, 0.0f});

  const int dims[2] = {n_, n_};
  syn->inverse = kiss_fftnd_alloc(dims, 2, 1, nullptr, nullptr);
  if (syn->choppy) {
    syn->inverseColumn = kiss_fft_alloc(n_, 1, nullptr, nullptr);
    syn->inverseRow = kiss_fftr_alloc(n_, 1, nullptr, nullptr);
  }
  if (syn->inverse && syn->choppy && !(syn->inverseColumn && syn->inverseRow)) {
    kiss_fft_free(syn->inverse);
    syn->inverse = nullptr;
  }
  if (!syn->inverse) logLine("Ocean: could not set up the wave transform; the sea stays flat");
  synthesis_ = std::move(syn);
}

void OceanSurface::update(float timeSeconds) {
  fromLoop_ = false;
  if (!synthesis_) buildSynthesis();
  Synthesis& syn = *synthesis_;
  const std::size_t count = syn.modes.size();
  if (syn.inverse) {
    double t = std::isfinite(timeSeconds)
                   ? std::fmod(static_cast<double>(timeSeconds), kRepeatSeconds)
                   : 0.0;
    if (t < 0.0) t += kRepeatSeconds;
    // e^(-i w t) for every whole number of turns, by repeated rotation in double precision.
    const std::complex<double> step = std::polar(1.0, -2.0 * kPi * t / kRepeatSeconds);
    std::complex<double> phase(1.0, 0.0);
    for (auto& p : syn.phases) {
      p = {static_cast<float>(phase.real()), static_cast<float>(phase.imag())};
      phase *= step;
    }

    // h(k, t) = h0(k) e^(-iwt) + conj(h0(-k)) e^(iwt): the first runs along +k, so the
    // spectrum's downwind half makes waves that travel with the wind.
    for (std::size_t idx = 0; idx < count; ++idx) {
      const Synthesis::Mode& mode = syn.modes[idx];
      const kiss_fft_cpx e = syn.phases[syn.turns[idx]];
      const kiss_fft_cpx a = mul(mode.h0, e);
      const kiss_fft_cpx b = mul(mode.h0MinusConj, {e.r, -e.i});
      const kiss_fft_cpx h{a.r + b.r, a.i + b.i};
      // Displacement D(k) = i * choppiness * k / |k| * h(k), toward the crests; packed as
      // h + i * Dx = (1 - chopX) * h.
      const float keep = 1.0f - mode.chopX;
      syn.spectrumA[idx] = {h.r * keep, h.i * keep};
      syn.spectrumB[idx] = {-h.i * mode.chopZ, h.r * mode.chopZ};
    }
    kiss_fftnd(syn.inverse, syn.spectrumA.data(), syn.fieldA.data());
    if (syn.choppy) {
      const auto n = static_cast<std::size_t>(n_), kept = n / 2 + 1;
      for (std::size_t col = 0; col < kept; ++col)
        kiss_fft_stride(syn.inverseColumn, syn.spectrumB.data() + col, syn.columns.data() + col * n, static_cast<int>(n));
      for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t col = 0; col < kept; ++col) syn.row[col] = syn.columns[col * n + r];
        kiss_fftri(syn.inverseRow, syn.row.data(), syn.fieldB.data() + r * n);
      }
    }

    for (std::size_t idx = 0; idx < count; ++idx) {
      heights_[idx] = syn.fieldA[idx].r;
      displacementsX_[idx] = syn.choppy ? syn.fieldA[idx].i : 0.0f;
      displacementsZ_[idx] = syn.choppy ? syn.fieldB[idx] : 0.0f;
    }
  }
  ++surfaceVersion_;
  readiness_[0] = 1;
}

void OceanSurface::sample(const WaveLoop& loop, double timeSeconds) {
  if (loop.samplesPerFrame() == static_cast<int>(heights_.size())) {
    loopBlend_ = loop.blendAt(timeSeconds);
    fromLoop_ = true;
  }
  ++surfaceVersion_;
  readiness_[0] = 1;
}

void OceanSurface::fillNow() const {
  loopBlend_.fill(heights_.size(), heights_.data(), displacementsX_.data(), displacementsZ_.data());
  fromLoop_ = false;
}

int OceanSurface::nearestSample(float x, float z) const {
  float u = x * cellsPerUnit_;
  float v = z * cellsPerUnit_;
  if (!(std::fabs(u) < kMaxCells)) u = 0.0f;
  if (!(std::fabs(v) < kMaxCells)) v = 0.0f;
  const auto i = static_cast<std::int64_t>(std::floor(u + 0.5f)) & mask_;
  const auto j = static_cast<std::int64_t>(std::floor(v + 0.5f)) & mask_;
  return static_cast<int>(j * n_ + i);
}

OceanSurface::Bilinear OceanSurface::surrounding(float x, float z) const {
  float u = x * cellsPerUnit_;
  float v = z * cellsPerUnit_;
  if (!(std::fabs(u) < kMaxCells)) u = 0.0f;
  if (!(std::fabs(v) < kMaxCells)) v = 0.0f;
  const float fu = std::floor(u);
  const float fv = std::floor(v);
  const auto i = static_cast<std::int64_t>(fu);
  const auto j = static_cast<std::int64_t>(fv);
  const int i0 = static_cast<int>(i & mask_);
  const int i1 = static_cast<int>((i + 1) & mask_);
  const int r0 = static_cast<int>(j & mask_) * n_;
  const int r1 = static_cast<int>((j + 1) & mask_) * n_;
  return {r0 + i0, r0 + i1, r1 + i0, r1 + i1, u - fu, v - fv};
}

float OceanSurface::blend(Field field, const Bilinear& b) const {
  const float f00 = fieldAt(field, b.i00), f10 = fieldAt(field, b.i10);
  const float f01 = fieldAt(field, b.i01), f11 = fieldAt(field, b.i11);
  const float near = f00 + (f10 - f00) * b.fx;
  const float far = f01 + (f11 - f01) * b.fx;
  return near + (far - near) * b.fz;
}

float OceanSurface::heightCoarse(float x, float z) const {
  lastCoarse_ = nearestSample(x, z);
  return fieldAt(kHeights, lastCoarse_);
}

float OceanSurface::heightFine(float x, float z) const {
  lastFine_ = surrounding(x, z);
  return blend(kHeights, lastFine_);
}

float OceanSurface::displacementXCoarse(float x, float z) const {
  return fieldAt(kDisplacementX, nearestSample(x, z));
}

float OceanSurface::displacementZCoarse(float x, float z) const {
  return fieldAt(kDisplacementZ, nearestSample(x, z));
}

float OceanSurface::displacementXFine(float x, float z) const {
  return blend(kDisplacementX, surrounding(x, z));
}

float OceanSurface::displacementZFine(float x, float z) const {
  return blend(kDisplacementZ, surrounding(x, z));
}

float OceanSurface::displacementXAtLastCoarse() const {
  return fieldAt(kDisplacementX, lastCoarse_);
}

float OceanSurface::displacementZAtLastCoarse() const {
  return fieldAt(kDisplacementZ, lastCoarse_);
}

float OceanSurface::displacementXAtLastFine() const { return blend(kDisplacementX, lastFine_); }

float OceanSurface::displacementZAtLastFine() const { return blend(kDisplacementZ, lastFine_); }

float OceanSurface::displacedHeightFine(float x, float z) const {
  if (settings_.choppinessScale <= 0.0f) return heightFine(x, z);
  // The rest position p drawn at (x, z) solves p = (x, z) - D(p); starting from (x, z) each
  // step shrinks the error by the displacement's slope, well under 1 on a sea that keeps its
  // shape.
  float px = x;
  float pz = z;
  for (int step = 0; step < kDisplacedSteps; ++step) {
    const Bilinear b = surrounding(px, pz);
    px = x - blend(kDisplacementX, b);
    pz = z - blend(kDisplacementZ, b);
  }
  return heightFine(px, pz);
}

void OceanSurface::refreshNormals() {
  if (normalsVersion_ == surfaceVersion_) return;
  fillFromLoop();
  // Central differences of the displaced samples, wrapped, so normals match across tile seams.
  const float span = 2.0f * cellSize_;
  for (int j = 0; j < n_; ++j) {
    const int up = ((j + 1) & mask_) * n_;
    const int down = ((j - 1) & mask_) * n_;
    const int row = j * n_;
    for (int i = 0; i < n_; ++i) {
      const int right = row + ((i + 1) & mask_);
      const int left = row + ((i - 1) & mask_);
      const auto r = static_cast<std::size_t>(right), l = static_cast<std::size_t>(left);
      const auto u = static_cast<std::size_t>(up + i), d = static_cast<std::size_t>(down + i);
      const glm::vec3 alongX(span + displacementsX_[r] - displacementsX_[l],
                             heights_[r] - heights_[l], displacementsZ_[r] - displacementsZ_[l]);
      const glm::vec3 alongZ(displacementsX_[u] - displacementsX_[d], heights_[u] - heights_[d],
                             span + displacementsZ_[u] - displacementsZ_[d]);
      // Left-handed, y up: z cross x points up.
      const glm::vec3 normal = glm::cross(alongZ, alongX);
      const float length = glm::length(normal);
      sampleNormals_[static_cast<std::size_t>(row + i)] =
          length > 1e-12f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
  }
  normalsVersion_ = surfaceVersion_;
}

void OceanSurface::fillMesh(Mesh& out, glm::vec2 centre, int tilesAcross, int coarseness) {
  fillFromLoop();
  refreshNormals();
  const int tiles = std::clamp(tilesAcross, 1, maxMeshTiles());
  const int cells = tiles * n_;
  const int side = cells + 1;
  const auto vertexCount = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);

  float cu = centre.x * cellsPerUnit_;
  float cv = centre.y * cellsPerUnit_;
  if (!(std::fabs(cu) < kMaxCells)) cu = 0.0f;
  if (!(std::fabs(cv) < kMaxCells)) cv = 0.0f;
  const std::int64_t firstI = static_cast<std::int64_t>(std::floor(cu + 0.5f)) - cells / 2;
  const std::int64_t firstJ = static_cast<std::int64_t>(std::floor(cv + 0.5f)) - cells / 2;
  // uvs count tiles from the tile the block starts in, so they stay small and still line up.
  const float uvStep = 1.0f / static_cast<float>(n_);
  const float uvStartU = static_cast<float>(firstI & mask_) * uvStep;
  const float uvStartV = static_cast<float>(firstJ & mask_) * uvStep;

  if (out.name != "Ocean") out.name = "Ocean";
  out.positions.resize(vertexCount);
  out.normals.resize(vertexCount);
  out.uvs.resize(vertexCount);
  out.colors.clear();
  std::size_t v = 0;
  for (int b = 0; b < side; ++b) {
    const std::int64_t j = firstJ + b;
    const float zRest = static_cast<float>(j) * cellSize_;
    const int row = static_cast<int>(j & mask_) * n_;
    const float uvV = uvStartV + static_cast<float>(b) * uvStep;
    for (int a = 0; a < side; ++a, ++v) {
      const std::int64_t i = firstI + a;
      const auto s = static_cast<std::size_t>(row + static_cast<int>(i & mask_));
      out.positions[v] = glm::vec3(static_cast<float>(i) * cellSize_ + displacementsX_[s],
                                   heights_[s], zRest + displacementsZ_[s]);
      out.normals[v] = sampleNormals_[s];
      out.uvs[v] = glm::vec2(uvStartU + static_cast<float>(a) * uvStep, uvV);
    }
  }

  if (out.subMeshes.size() != 1) out.subMeshes.resize(1);
  SubMesh& sub = out.subMeshes[0];
  coarseness = std::clamp(coarseness, 0, kMaxCoarseness);
  const std::size_t indexCount = gridIndices(cells, nullptr, coarseness);
  if (sub.topology != Topology::Triangles || sub.indices.size() != indexCount || filledCoarseness_ != coarseness) {
    sub.topology = Topology::Triangles;
    // Room for the finest grid, so that moving between coarseness levels does not allocate.
    sub.indices.reserve(gridIndices(cells, nullptr, 0));
    sub.indices.resize(indexCount);
    gridIndices(cells, sub.indices.data(), coarseness);
    filledCoarseness_ = coarseness;
  }
  out.markChanged();
}

int OceanSurface::cellStrideAt(int cells, int blockX, int blockZ, int coarseness) {
  if (cells < kDetailedMeshCells) return 1;
  const int half = cells / kLodBlockCells / 2;
  auto away = [half](int b) { return b < half ? half - 1 - b : b - half; };
  const int rings = std::max(away(blockX), away(blockZ));
  // Neighbouring rings differ by at most a factor of two, which the stitching needs.
  switch (std::clamp(coarseness, 0, kMaxCoarseness)) {
    case 0: return rings < kFullDetailBlocks ? 1 : rings < kHalfDetailBlocks ? 2 : 4;
    case 1: return rings < 2 ? 2 : rings < 4 ? 4 : 8;
    default: return rings < 1 ? 2 : rings < 2 ? 4 : rings < 4 ? 8 : kLodBlockCells;
  }
}

std::size_t OceanSurface::gridIndices(int cells, std::uint32_t* out, int coarseness) {
  // Seen from above, +x is right and +z is up, so (x0,z0) (x0,z1) (x1,z1) runs clockwise.
  const auto stride = static_cast<std::uint32_t>(cells + 1);
  std::size_t k = 0;
  auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (out) {
      out[k] = a;
      out[k + 1] = b;
      out[k + 2] = c;
    }
    k += 3;
  };
  auto at = [stride](int x, int z) { return static_cast<std::uint32_t>(z) * stride + static_cast<std::uint32_t>(x); };
  const int blockCells = cells < kDetailedMeshCells ? cells : kLodBlockCells;
  const int blocks = cells / blockCells;
  for (int bz = 0; bz < blocks; ++bz) {
    for (int bx = 0; bx < blocks; ++bx) {
      const int s = cellStrideAt(cells, bx, bz, coarseness);
      // A side that borders a finer block takes that block's middle vertex too, so the two
      // meet without a crack.
      auto finer = [&](int nx, int nz) { return nx >= 0 && nz >= 0 && nx < blocks && nz < blocks && cellStrideAt(cells, nx, nz, coarseness) < s; };
      const bool left = finer(bx - 1, bz), right = finer(bx + 1, bz), down = finer(bx, bz - 1), up = finer(bx, bz + 1);
      const int x0 = bx * blockCells, z0 = bz * blockCells;
      for (int qz = z0; qz < z0 + blockCells; qz += s) {
        for (int qx = x0; qx < x0 + blockCells; qx += s) {
          const bool l = left && qx == x0, r = right && qx + s == x0 + blockCells;
          const bool d = down && qz == z0, u = up && qz + s == z0 + blockCells;
          const std::uint32_t bl = at(qx, qz), br = at(qx + s, qz), tl = at(qx, qz + s), tr = at(qx + s, qz + s);
          if (!l && !r && !d && !u) {
            triangle(bl, tl, tr);
            triangle(bl, tr, br);
            continue;
          }
          // A fan round the quad's centre, walking its rim clockwise from the bottom left.
          const int h = s / 2;
          const std::uint32_t c = at(qx + h, qz + h);
          std::uint32_t rim[8];
          int n = 0;
          rim[n++] = bl;
          if (l) rim[n++] = at(qx, qz + h);
          rim[n++] = tl;
          if (u) rim[n++] = at(qx + h, qz + s);
          rim[n++] = tr;
          if (r) rim[n++] = at(qx + s, qz + h);
          rim[n++] = br;
          if (d) rim[n++] = at(qx + h, qz);
          for (int i = 0; i < n; ++i) triangle(c, rim[i], rim[(i + 1) % n]);
        }
      }
    }
  }
  return k;
}

}  // namespace bc
