/*
 * Searches a lower-cased copy of the renderer string for three driver names, so extra text around
 * a name or different capitals do not matter.
 */
#include "platform/render/gles3/SoftwareRasteriser.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace bc {

bool isSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace bc
