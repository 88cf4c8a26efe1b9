#pragma once
// Analytics for tests: remembers the events in order.
#include <string>
#include <vector>

#include "platform/services/AnalyticsClient.h"

namespace bc {

class FakeAnalyticsClient final : public AnalyticsClient {
 public:
  void logEvent(std::string_view name) override { events_.emplace_back(name); }
  const std::vector<std::string>& events() const { return events_; }
  void clear() { events_.clear(); }

 private:
  std::vector<std::string> events_;
};

}  // namespace bc
