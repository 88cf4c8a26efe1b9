#pragma once
// The three layers every remote configuration client keeps: registered defaults, the values of
// the last successful fetch, and the active values that reads see. Also the payload format the
// desktop client reads: a JSON object whose values are numbers or texts.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/services/RemoteConfigClient.h"

namespace bc {

class RemoteConfigValues {
 public:
  void setDefaults(RemoteValueMap defaults) { defaults_ = std::move(defaults); }
  void setFetched(RemoteValueMap fetched);
  bool activate();

  double numberValue(std::string_view key) const;
  std::string textValue(std::string_view key) const;

 private:
  const RemoteValue* find(std::string_view key) const;

  RemoteValueMap defaults_;
  RemoteValueMap fetched_;
  RemoteValueMap active_;
  bool fetchedIsNew_ = false;
};

double remoteValueAsNumber(const RemoteValue& value);
std::string remoteValueAsText(const RemoteValue& value);

inline constexpr std::size_t kMaxRemotePayloadBytes = 1024 * 1024;

// Parses a fetched payload. On a problem returns false with a one-line reason in `error` and
// leaves `values` alone.
bool parseRemotePayload(std::string_view payload, RemoteValueMap& values, std::string& error);

}  // namespace bc
