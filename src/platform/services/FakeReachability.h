#pragma once
// Reachability for tests: online or not as the test says.
#include "platform/services/Reachability.h"

namespace bc {

class FakeReachability final : public Reachability {
 public:
  explicit FakeReachability(bool online = true) : online_(online) {}
  void setOnline(bool online) { online_ = online; }
  bool isOnline() const override { return online_; }

 private:
  bool online_;
};

}  // namespace bc
