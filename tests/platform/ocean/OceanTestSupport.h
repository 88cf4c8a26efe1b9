#pragma once
// Small helpers shared by the ocean tests: reading the sample grid with wrap-around and
// measuring how far the field can change between neighbouring samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/ocean/OceanSurface.h"

namespace bc::oceantest {

inline float sampleAt(const std::vector<float>& field, int n, int i, int j) {
  const int wi = ((i % n) + n) % n;
  const int wj = ((j % n) + n) % n;
  return field[static_cast<std::size_t>(wj * n + wi)];
}

// Largest difference between two neighbouring samples; bilinear interpolation cannot change
// faster than this per cell.
inline float largestNeighbourStep(const std::vector<float>& field, int n) {
  float largest = 0.0f;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const float here = sampleAt(field, n, i, j);
      largest = std::max(largest, std::fabs(sampleAt(field, n, i + 1, j) - here));
      largest = std::max(largest, std::fabs(sampleAt(field, n, i, j + 1) - here));
    }
  }
  return largest;
}

inline double rms(const std::vector<float>& field) {
  double sum = 0.0;
  for (float v : field) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(field.size()));
}

// A small, quick sea with every feature on; tests pick the seed of its phases.
inline OceanSettings smallSea(std::uint32_t seed) {
  OceanSettings s;
  s.gridSize = 32;
  s.tileSize = 40.0f;
  s.wind = {5.0f, 2.0f};
  s.waveAmplitude = 0.3f;
  s.choppinessScale = 1.0f;
  s.seed = seed;
  return s;
}

inline OceanSurface seaAt(const OceanSettings& settings, float time) {
  OceanSurface sea(settings);
  sea.update(time);
  return sea;
}

}  // namespace bc::oceantest
