#include "platform/runtime/BuildInfo.h"

// The build passes both to this file alone, so a new commit recompiles one file.
#ifndef BC_VERSION
#define BC_VERSION "unknown"
#endif
#ifndef BC_BUILD_ID
#define BC_BUILD_ID "unknown"
#endif

namespace bc {

const char* buildVersion() { return BC_VERSION; }
const char* buildId() { return BC_BUILD_ID; }
std::string buildLine() { return std::string("Brinecast ") + buildVersion() + " (build " + buildId() + ")"; }

}  // namespace bc
