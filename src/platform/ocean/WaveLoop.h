#pragma once
// One period of a sea's motion, synthesised ahead so that no frame pays for a transform.
//
// The waves repeat exactly after OceanSurface::kRepeatSeconds; a loop keeps that period as
// kFramesPerSecond snapshots of the heights and displacements (16-bit, one scale per field and
// snapshot) and a frame blends the two snapshots around its time. Snapshots are synthesised by
// two worker threads, taking them in time order from the one the sea is first asked for (a
// game far ahead of real time, headless, otherwise waits on one); a frame that needs one not
// yet made waits for it, so what a frame sees depends only on its time, never on how fast the
// workers ran. Loops are shared by settings, so a scene loaded again finds its sea made.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ocean/OceanSettings.h"

namespace bc {

// The sea at one time as a blend of two snapshots of a loop: any one sample can be read alone,
// so a frame that asks for a few points (headless) need not blend the whole field. Valid while
// its loop lives.
struct LoopBlend {
  const std::int16_t* values[2][3] = {};  // the two snapshots' heights, displacement x, z
  float weights[2][3] = {};               // each snapshot's scale times its share

  float at(int field, std::size_t i) const {
    return static_cast<float>(values[0][field][i]) * weights[0][field] +
           static_cast<float>(values[1][field][i]) * weights[1][field];
  }
  // Writes `count` samples of the three fields.
  void fill(std::size_t count, float* heights, float* displacementsX, float* displacementsZ) const;
};

class WaveLoop {
 public:
  static constexpr int kFramesPerSecond = 12;

  // The loop of these settings (already corrected, as OceanSurface::settings() gives them),
  // made by a worker from the snapshot at startSeconds on; the same object for the same settings
  // while any holder or the small cache of recent seas keeps it.
  static std::shared_ptr<const WaveLoop> shared(const OceanSettings& settings, double startSeconds);
  // Lets go of the cached loops (their holders keep theirs).
  static void clearCache();

  WaveLoop(const OceanSettings& settings, double startSeconds);
  ~WaveLoop();
  WaveLoop(const WaveLoop&) = delete;
  WaveLoop& operator=(const WaveLoop&) = delete;

  const OceanSettings& settings() const { return settings_; }
  int frameCount() const { return frames_; }
  int samplesPerFrame() const { return samples_; }
  // Share of the snapshots made so far, 0 to 1.
  float progress() const;
  // Waits until every snapshot is made (tests, and a loading screen that wants it whole).
  void waitUntilDone() const;

  // Writes the sea at this time into the three fields (samplesPerFrame() each), waiting for the
  // worker when it has not made the snapshots needed yet. Allocates nothing.
  void sample(double seconds, float* heights, float* displacementsX, float* displacementsZ) const;
  // The same sea as a blend to read sample by sample (waits as sample() does).
  LoopBlend blendAt(double seconds) const;

 private:
  struct Snapshot {
    float scale[3] = {0.0f, 0.0f, 0.0f};
  };
  static constexpr int kWorkers = 2;

  bool isMade(int frame) const;
  void waitFor(int frame) const;
  void build();

  OceanSettings settings_;
  int frames_ = 0;
  int samples_ = 0;
  int start_ = 0;
  // frames_ snapshots, each three fields of samples_ values: heights, displacement x, z.
  std::unique_ptr<std::int16_t[]> values_;
  std::vector<Snapshot> snapshots_;
  // Per snapshot: made yet? Published with release, read with acquire.
  std::unique_ptr<std::atomic<bool>[]> ready_;
  std::atomic<int> taken_{0};  // snapshots handed to a worker, counted from start_ on
  std::atomic<int> made_{0};
  std::atomic<bool> cancel_{false};
  std::thread workers_[kWorkers];
};

}  // namespace bc
