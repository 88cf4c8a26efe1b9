#pragma once
// The desktop remote configuration: fetches a JSON object of keys to numbers or texts from an
// http:// or https:// address, a file:// URL or a plain file path, on a worker thread. Like a
// hosted service it answers from its cache within the caller's expiry and refuses a sixth
// request within an hour for one hour.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/BackgroundWorker.h"
#include "platform/services/RemoteConfigClient.h"

namespace bc {

class HttpTransfer;

class HttpRemoteConfigClient final : public RemoteConfigClient {
 public:
  // Seconds since 1970; tests move it to step over the cache and the throttle.
  using Clock = std::function<double()>;
  static constexpr double kThrottleWindowSeconds = 60.0 * 60.0;
  static constexpr int kRequestsPerWindow = 5;

  // An empty address makes every fetch fail. An empty clock means the system clock.
  explicit HttpRemoteConfigClient(std::string address, Clock clock = {});
  // A fetch still under way is interrupted; its completion, if it is ever run, says cancelled.
  ~HttpRemoteConfigClient() override;
  HttpRemoteConfigClient(const HttpRemoteConfigClient&) = delete;
  HttpRemoteConfigClient& operator=(const HttpRemoteConfigClient&) = delete;

  void setDefaults(RemoteValueMap defaults) override;
  using RemoteConfigClient::fetch;
  void fetch(double cacheExpirySeconds, FetchCompletion completion) override;
  bool activate() override;
  FetchStatus lastFetchStatus() const override;
  FetchFailureReason lastFailureReason() const override;
  double lastFetchTime() const override;
  double throttleEndTime() const override;
  double numberValue(std::string_view key) const override;
  std::string textValue(std::string_view key) const override;

 private:
  struct State;

  std::string address_;
  // Shared with the completions in the main-thread queue, which may run after the client is gone.
  std::shared_ptr<State> state_;
  std::shared_ptr<HttpTransfer> transfer_;
  // Last, so it is joined before the members its jobs use are destroyed.
  BackgroundWorker worker_;
};

}  // namespace bc
