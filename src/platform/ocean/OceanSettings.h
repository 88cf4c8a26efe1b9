#pragma once
// What shapes a sea: the wave grid, the tile it covers, the wind that raises it, how high and how
// choppy it runs, and the seed of its random phases. Two looks are named for the scene data:
// "OceanSmooth" (a calm day) and "OceanHeavy" (rough weather).
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace bc {

struct OceanSettings {
  // Samples along each side of the tile; a power of two (64 or 128 in the game's seas).
  int gridSize = 64;
  // World units along each side of one tile; the sea repeats with this period in x and z.
  float tileSize = 64.0f;
  // Wind over the water, (x, z) in units per second: its direction sets where the waves run
  // and its speed sets the length of the dominant waves.
  glm::vec2 wind{4.0f, 1.5f};
  // Typical wave height: the expected root-mean-square of the surface height, world units.
  float waveAmplitude = 0.15f;
  // How far surface points are pushed horizontally toward the crests (0: none, ~1: sharp crests).
  float choppinessScale = 1.0f;
  std::uint32_t seed = 1;

  static OceanSettings smooth();
  static OceanSettings heavy();
  // The preset of that name ("OceanSmooth", "OceanHeavy"), or nothing.
  static std::optional<OceanSettings> preset(std::string_view name);
};

}  // namespace bc
