#pragma once
// A picture of the road for a designer: the coin balance after each level (gold, left scale)
// and the points gathered so far (blue, right scale), level numbers along the foot, a red mark
// under a level that was not finished. Drawn with the game's picture painter, written as PNG.
#include <string>

#include "autoplay/RoadReport.h"

namespace brine::autoplay {

// False (and a log line) when the file cannot be written.
bool writeRoadChart(const RoadReport& report, const std::string& path);

}  // namespace brine::autoplay
