#pragma once
// What kind of place a service address from the settings names, and how to write it in a log
// line without the parts that may carry a key (user name, password, query).
#include <string>

namespace bc {

enum class AddressKind { Http, File, Unsupported };

// http:// and https:// (any letter case) are Http; file:// URLs and paths without a scheme are
// File; any other scheme is Unsupported.
AddressKind addressKind(const std::string& address);
// The local path of a File address: a file:// URL loses its scheme (and a "localhost" host) and
// has its %XX escapes decoded; a plain path is returned as it is.
std::string filePathOf(const std::string& address);
std::string addressForLog(const std::string& address);

}  // namespace bc
