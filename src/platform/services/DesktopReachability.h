#pragma once
// Online when a network interface other than loopback is up, running and has an address, the
// way a phone reports reachability; the forceOffline setting overrides it.
#include "platform/services/Reachability.h"

namespace bc {

class DesktopReachability final : public Reachability {
 public:
  explicit DesktopReachability(bool forceOffline) : forceOffline_(forceOffline) {}
  bool isOnline() const override;

 private:
  bool forceOffline_;
};

}  // namespace bc
