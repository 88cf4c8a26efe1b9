#pragma once
// Whether a GL_RENDERER string names one of Mesa's software rasterisers (llvmpipe, softpipe or
// the old swrast), where every pixel is shaded on the CPU and the renderer's choices differ
// from a GPU's (no multisampling by default, the frame handed over in parts).
#include <string_view>

namespace bc {

bool isSoftwareRasteriser(std::string_view glRenderer);

}  // namespace bc
