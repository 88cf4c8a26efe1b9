/*
 * Names each video outcome in lower case, with "?" for a value outside the enumerators.
 */
#include "platform/services/RewardedVideoClient.h"

namespace bc {

const char* toString(VideoOutcome outcome) {
  switch (outcome) {
    case VideoOutcome::Finished:
      return "finished";
    case VideoOutcome::Skipped:
      return "skipped";
    case VideoOutcome::Failed:
      return "failed";
  }
  return "?";
}

}  // namespace bc
