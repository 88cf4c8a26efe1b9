/*
 * Plays back a prepared response: fetch() marks the status pending, and the queued callback copies
 * the response's status, reason and times into the client before running the completion, which can
 * therefore already read them.
 */
#include "platform/services/FakeRemoteConfigClient.h"

#include "platform/core/CompletionQueue.h"

namespace bc {

void FakeRemoteConfigClient::setDefaults(RemoteValueMap defaults) {
  defaults_ = defaults;
  values_.setDefaults(std::move(defaults));
}

void FakeRemoteConfigClient::fetch(double cacheExpirySeconds, FetchCompletion completion) {
  fetchRequests_.push_back(cacheExpirySeconds);
  status_ = FetchStatus::Pending;
  // The response is copied now, so a setResponse() made before the queue drains affects only later
  // fetches.
  mainThreadQueue().post(
      [this, alive = std::weak_ptr<int>(alive_), response = response_, completion = std::move(completion)] {
        // A test may drop the client before draining the queue.
        if (alive.expired()) {
          if (completion) completion(FetchOutcome::Cancelled);
          return;
        }
        status_ = response.status;
        reason_ = response.reason;
        throttleEndTime_ = response.throttleEndTime;
        // Any other status leaves the earlier fetched values and fetch time in place.
        if (response.status == FetchStatus::Success) {
          values_.setFetched(response.values);
          lastFetchTime_ = response.fetchTime;
        }
        if (completion) completion(response.outcome);
      });
}

bool FakeRemoteConfigClient::activate() {
  ++activations_;
  return values_.activate();
}

}  // namespace bc
