#pragma once
// Remote configuration for tests: every fetch is answered, through the main-thread queue, with
// the response the test set; nothing leaves the process.
#include <memory>
#include <vector>

#include "platform/services/RemoteConfigClient.h"
#include "platform/services/RemoteConfigValues.h"

namespace bc {

struct FakeFetchResponse {
  FetchOutcome outcome = FetchOutcome::Completed;
  FetchStatus status = FetchStatus::Success;
  FetchFailureReason reason = FetchFailureReason::None;
  // Becomes the fetched values when status is Success.
  RemoteValueMap values;
  double fetchTime = 1.0;
  double throttleEndTime = 0.0;
};

class FakeRemoteConfigClient final : public RemoteConfigClient {
 public:
  // Answers every later fetch.
  void setResponse(FakeFetchResponse response) { response_ = std::move(response); }
  // The cache expiry of each fetch asked for, in order.
  const std::vector<double>& fetchRequests() const { return fetchRequests_; }
  int activations() const { return activations_; }
  const RemoteValueMap& defaults() const { return defaults_; }

  void setDefaults(RemoteValueMap defaults) override;
  using RemoteConfigClient::fetch;
  void fetch(double cacheExpirySeconds, FetchCompletion completion) override;
  bool activate() override;
  FetchStatus lastFetchStatus() const override { return status_; }
  FetchFailureReason lastFailureReason() const override { return reason_; }
  double lastFetchTime() const override { return lastFetchTime_; }
  double throttleEndTime() const override { return throttleEndTime_; }
  double numberValue(std::string_view key) const override { return values_.numberValue(key); }
  std::string textValue(std::string_view key) const override { return values_.textValue(key); }

 private:
  FakeFetchResponse response_;
  RemoteConfigValues values_;
  RemoteValueMap defaults_;
  std::vector<double> fetchRequests_;
  int activations_ = 0;
  FetchStatus status_ = FetchStatus::None;
  FetchFailureReason reason_ = FetchFailureReason::None;
  double lastFetchTime_ = 0.0;
  double throttleEndTime_ = 0.0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace bc
