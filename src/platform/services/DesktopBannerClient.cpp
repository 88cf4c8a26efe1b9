/*
 * Turns a configured height that is NaN, infinite, zero or negative into 0.
 */
#include "platform/services/DesktopBannerClient.h"

#include <cmath>

namespace bc {

DesktopBannerClient::DesktopBannerClient(float heightPixels)
    : heightPixels_(std::isfinite(heightPixels) && heightPixels > 0.0f ? heightPixels : 0.0f) {}

}  // namespace bc
