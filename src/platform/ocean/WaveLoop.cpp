/*
 * Makes a loop's snapshots on worker threads and reads them back as blends. The constructor sizes
 * the buffers, then starts workers that claim snapshots in build() through one atomic counter, so
 * each snapshot has a single writer and needs no lock. A ready flag per snapshot hands its samples
 * to blendAt(), which waits on the two it needs; sample() expands that blend into whole fields.
 * shared() keeps recent loops in a mutex-guarded list.
 */
#include "platform/ocean/WaveLoop.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/ocean/OceanSurface.h"

namespace bc {
namespace {

// Two seas a session moves between (the calm one and the rough one) stay made.
constexpr std::size_t kCachedLoops = 2;

bool sameSea(const OceanSettings& a, const OceanSettings& b) {
  return a.gridSize == b.gridSize && a.tileSize == b.tileSize && a.wind == b.wind && a.waveAmplitude == b.waveAmplitude &&
         a.choppinessScale == b.choppinessScale && a.seed == b.seed;
}

struct LoopCache {
  std::mutex mutex;
  std::vector<std::shared_ptr<const WaveLoop>> recent;  // most recently asked for last
};
LoopCache& cache() {
  static LoopCache c;
  return c;
}

// Seconds folded into one period, [0, period); what has no precision left reads as 0.
double folded(double seconds) {
  if (!std::isfinite(seconds)) return 0.0;
  double t = std::fmod(seconds, OceanSurface::kRepeatSeconds);
  // fmod keeps the sign of its input, so -1 s becomes 15 s here. A tiny negative can round up to
  // 16 itself, so callers take the snapshot number modulo frames_.
  if (t < 0.0) t += OceanSurface::kRepeatSeconds;
  return t;
}

}  // namespace

std::shared_ptr<const WaveLoop> WaveLoop::shared(const OceanSettings& settings, double startSeconds) {
  LoopCache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  for (auto it = c.recent.begin(); it != c.recent.end(); ++it) {
    if (!sameSea((*it)->settings(), settings)) continue;
    // Copied before the erase, which invalidates the iterator and drops the list's own reference.
    std::shared_ptr<const WaveLoop> found = *it;
    c.recent.erase(it);
    c.recent.push_back(found);
    return found;
  }
  auto made = std::make_shared<const WaveLoop>(settings, startSeconds);
  c.recent.push_back(made);
  if (c.recent.size() > kCachedLoops) c.recent.erase(c.recent.begin());
  return made;
}

void WaveLoop::clearCache() {
  // Swapped out under the lock but destroyed after its release: dropping a last reference joins
  // worker threads, and shared() would be blocked meanwhile.
  std::vector<std::shared_ptr<const WaveLoop>> gone;
  {
    std::lock_guard<std::mutex> lock(cache().mutex);
    gone.swap(cache().recent);
  }
}

WaveLoop::WaveLoop(const OceanSettings& settings, double startSeconds) : settings_(settings) {
  // 16 s at 12 a second is 192 snapshots; a start at 20 s folds to 4 s, so start_ is 48.
  frames_ = static_cast<int>(std::lround(OceanSurface::kRepeatSeconds * kFramesPerSecond));
  samples_ = settings_.gridSize * settings_.gridSize;
  start_ = static_cast<int>(std::floor(folded(startSeconds) * kFramesPerSecond)) % frames_;
  // Left unset: each worker writes a snapshot whole before it is marked ready, and the pages are
  // first touched there rather than in the scene load.
  values_ = std::make_unique_for_overwrite<std::int16_t[]>(static_cast<std::size_t>(frames_) * 3 * static_cast<std::size_t>(samples_));
  snapshots_.assign(static_cast<std::size_t>(frames_), {});
  ready_ = std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(frames_));
  // Started last, because build() reads the sizes, buffers and flags set above.
  for (std::thread& w : workers_) w = std::thread([this] { build(); });
}

WaveLoop::~WaveLoop() {
  // Workers check this between snapshots, so the joins wait for the snapshots in hand, not the
  // whole period.
  cancel_.store(true, std::memory_order_relaxed);
  for (std::thread& w : workers_)
    if (w.joinable()) w.join();
}

void WaveLoop::build() {
  OceanSurface synth(settings_);
  const std::size_t n = static_cast<std::size_t>(samples_);
  for (;;) {
    // Relaxed order is enough to hand out distinct numbers. With start_ 48, order 150 is snapshot
    // 198 % 192 = 6.
    const int order = taken_.fetch_add(1, std::memory_order_relaxed);
    if (order >= frames_ || cancel_.load(std::memory_order_relaxed)) return;
    const int frame = (start_ + order) % frames_;
    synth.update(static_cast<float>(static_cast<double>(frame) / kFramesPerSecond));
    const std::vector<float>* fields[3] = {&synth.heights(), &synth.displacementsX(), &synth.displacementsZ()};
    Snapshot& snap = snapshots_[static_cast<std::size_t>(frame)];
    std::int16_t* out = values_.get() + static_cast<std::size_t>(frame) * 3 * n;
    for (int f = 0; f < 3; ++f, out += n) {
      const std::vector<float>& field = *fields[f];
      float largest = 0.0f;
      for (float v : field) largest = std::max(largest, std::fabs(v));
      // The largest magnitude maps to 32767: if it is 3.2767, the scale is 0.0001 and 1.0 is
      // stored as 10000. A flat field gets 0 for both factors, which avoids dividing by zero.
      snap.scale[f] = largest > 0.0f ? largest / 32767.0f : 0.0f;
      const float toUnits = largest > 0.0f ? 32767.0f / largest : 0.0f;
      // lrint rounds in the (never changed) default mode and is a single instruction.
      for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(std::lrint(field[i] * toUnits));
    }
    std::atomic<bool>& ready = ready_[static_cast<std::size_t>(frame)];
    // Must follow the writes above: release makes the samples and scales visible to a reader that
    // acquires true. notify_all() then wakes threads blocked in waitFor().
    ready.store(true, std::memory_order_release);
    ready.notify_all();
    made_.fetch_add(1, std::memory_order_release);
  }
}

float WaveLoop::progress() const {
  return static_cast<float>(made_.load(std::memory_order_acquire)) / static_cast<float>(frames_);
}

bool WaveLoop::isMade(int frame) const { return ready_[static_cast<std::size_t>(frame)].load(std::memory_order_acquire); }

void WaveLoop::waitFor(int frame) const { ready_[static_cast<std::size_t>(frame)].wait(false, std::memory_order_acquire); }

void WaveLoop::waitUntilDone() const {
  for (int frame = 0; frame < frames_; ++frame) waitFor(frame);
}

LoopBlend WaveLoop::blendAt(double seconds) const {
  const double u = folded(seconds) * kFramesPerSecond;
  const double whole = std::floor(u);
  // 1.03 s gives u = 12.36: snapshots 12 and 13, w = 0.36. At 15.95 s u is 191.4 and b wraps to 0,
  // joining the period's end to its start.
  const int a = static_cast<int>(whole) % frames_;
  const int b = (a + 1) % frames_;
  const float w = static_cast<float>(u - whole);
  if (!isMade(a)) waitFor(a);
  if (!isMade(b)) waitFor(b);
  const std::size_t n = static_cast<std::size_t>(samples_);
  const Snapshot& sa = snapshots_[static_cast<std::size_t>(a)];
  const Snapshot& sb = snapshots_[static_cast<std::size_t>(b)];
  LoopBlend blend;
  for (int f = 0; f < 3; ++f) {
    blend.values[0][f] = values_.get() + (static_cast<std::size_t>(a) * 3 + static_cast<std::size_t>(f)) * n;
    blend.values[1][f] = values_.get() + (static_cast<std::size_t>(b) * 3 + static_cast<std::size_t>(f)) * n;
    blend.weights[0][f] = sa.scale[f] * (1.0f - w);
    blend.weights[1][f] = sb.scale[f] * w;
  }
  return blend;
}

void WaveLoop::sample(double seconds, float* heights, float* displacementsX, float* displacementsZ) const {
  blendAt(seconds).fill(static_cast<std::size_t>(samples_), heights, displacementsX, displacementsZ);
}

// Computes the same sum as at(), so a sample read alone agrees with the filled field; change both
// together.
void LoopBlend::fill(std::size_t count, float* heights, float* displacementsX, float* displacementsZ) const {
  float* out[3] = {heights, displacementsX, displacementsZ};
  for (int f = 0; f < 3; ++f) {
    const std::int16_t* va = values[0][f];
    const std::int16_t* vb = values[1][f];
    const float ka = weights[0][f], kb = weights[1][f];
    float* o = out[f];
    for (std::size_t i = 0; i < count; ++i) o[i] = static_cast<float>(va[i]) * ka + static_cast<float>(vb[i]) * kb;
  }
}

}  // namespace bc
