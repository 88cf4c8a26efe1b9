/*
 * Walks the system's interface list afresh on each call and stops at the first one that qualifies;
 * a failed lookup counts as offline.
 */
#include "platform/services/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace bc {

bool DesktopReachability::isOnline() const {
  if (forceOffline_) return false;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  bool online = false;
  for (const ifaddrs* entry = interfaces; entry && !online; entry = entry->ifa_next) {
    // getifaddrs also lists interfaces that have no address, and their ifa_addr is null.
    if (!entry->ifa_addr) continue;
    const int family = entry->ifa_addr->sa_family;
    const unsigned flags = entry->ifa_flags;
    online = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(interfaces);
  return online;
}

}  // namespace bc
