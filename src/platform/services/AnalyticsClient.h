#pragma once
// Named analytics events, fire and forget. Main thread only.
#include <string_view>

namespace bc {

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void logEvent(std::string_view name) = 0;
};

}  // namespace bc
