/*
 * Turns fetch enums and epoch seconds into short readable text. A value outside the enumerators
 * falls past its switch to "?".
 */
#include "platform/services/RemoteConfigClient.h"

#include <ctime>

namespace bc {

const char* toString(FetchOutcome outcome) {
  switch (outcome) {
    case FetchOutcome::Completed:
      return "completed";
    case FetchOutcome::Cancelled:
      return "cancelled";
    case FetchOutcome::Failed:
      return "failed";
  }
  return "?";
}

const char* toString(FetchStatus status) {
  switch (status) {
    case FetchStatus::Success:
      return "success";
    case FetchStatus::Failure:
      return "failure";
    case FetchStatus::Pending:
      return "pending";
    case FetchStatus::None:
      return "none";
  }
  return "?";
}

const char* toString(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::None:
      return "none";
    case FetchFailureReason::Throttled:
      return "throttled";
    case FetchFailureReason::Error:
      return "error";
  }
  return "?";
}

std::string serviceTimeText(double secondsSinceEpoch) {
  // Written as a negation so that NaN also reads "never"; a plain "<= 0" test would let it through
  // to the integer cast below.
  if (!(secondsSinceEpoch > 0.0)) return "never";
  const std::time_t seconds = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm utc{};
  // The conversion gives null when the year does not fit in std::tm, and that also reads "never".
  if (!gmtime_r(&seconds, &utc)) return "never";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

}  // namespace bc
