#pragma once
// One period of a sea's motion, synthesised ahead so that no frame pays for a transform.
//
// The waves repeat exactly after OceanSurface::kRepeatSeconds; a loop keeps that period as
// kFramesPerSecond snapshots of the heights and displacements (16-bit, one scale per field and
// snapshot) and a frame blends the two snapshots around its time. Snapshots are synthesised on
// a worker thread, starting at the one the sea is first asked for; a frame that needs one not
// yet made waits for it, so what a frame sees depends only on its time, never on how fast the
// worker ran. Loops are shared by settings, so a scene loaded again finds its sea made.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ocean/OceanSettings.h"

namespace bc {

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

 private:
  struct Snapshot {
    float scale[3] = {0.0f, 0.0f, 0.0f};
  };
  bool isMade(int frame) const;
  void waitFor(int frame) const;
  void build();

  OceanSettings settings_;
  int frames_ = 0;
  int samples_ = 0;
  int start_ = 0;
  // frames_ snapshots, each three fields of samples_ values: heights, displacement x, z.
  std::vector<std::int16_t> values_;
  std::vector<Snapshot> snapshots_;
  // Snapshots made, counted from start_ on; published with release, read with acquire.
  mutable std::atomic<int> made_{0};
  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

}  // namespace bc
