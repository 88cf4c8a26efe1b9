/*
 * Builds two fixed sets of sea settings and looks them up by exact, case-sensitive name; an
 * unknown name gives an empty optional.
 */
#include "platform/ocean/OceanSettings.h"

namespace bc {

OceanSettings OceanSettings::smooth() {
  OceanSettings s;
  s.gridSize = 64;
  s.tileSize = 48.0f;
  s.wind = {3.0f, 1.0f};
  s.waveAmplitude = 0.06f;
  s.choppinessScale = 0.8f;
  s.seed = 11;
  return s;
}

OceanSettings OceanSettings::heavy() {
  OceanSettings s;
  s.gridSize = 128;
  // Cells come out 128 / 128 = 1 unit wide, against 48 / 64 = 0.75 in smooth().
  s.tileSize = 128.0f;
  s.wind = {6.0f, 2.0f};
  s.waveAmplitude = 0.45f;
  s.choppinessScale = 1.0f;
  s.seed = 23;
  return s;
}

std::optional<OceanSettings> OceanSettings::preset(std::string_view name) {
  if (name == "OceanSmooth") return smooth();
  if (name == "OceanHeavy") return heavy();
  return std::nullopt;
}

}  // namespace bc
