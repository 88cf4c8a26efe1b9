#pragma once
// What build this is: the project's version and the git commit it was configured from
// ("unknown" outside a git checkout). Bug reports and the log's first line carry both.
#include <string>

namespace bc {

const char* buildVersion();
const char* buildId();
// "Brinecast 0.1.0 (build 1a2b3c4)": the --version text and the log's first line.
std::string buildLine();

}  // namespace bc
