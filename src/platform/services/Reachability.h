#pragma once
// Whether the device can reach the network at all; no address is contacted. Each answer asks
// the system afresh, so ask when it matters (a menu opening, a press), not every frame.
// Main thread only.
namespace bc {

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool isOnline() const = 0;
};

}  // namespace bc
