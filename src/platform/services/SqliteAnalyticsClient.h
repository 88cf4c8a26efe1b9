#pragma once
// The desktop analytics: events wait in analytics.db in the data folder and, when an upload
// address is set, go out oldest first in batches (a JSON array POSTed from a worker thread).
// An event leaves the queue only once the server has answered its batch with 2xx, so nothing is
// lost to a bad connection; a batch whose answer is lost may be sent twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/AnalyticsClient.h"
#include "platform/services/BackgroundWorker.h"

namespace bc {

class HttpTransfer;

class SqliteAnalyticsClient final : public AnalyticsClient {
 public:
  using Clock = std::function<double()>;  // seconds since 1970, stamped on each event
  static constexpr int kBatchSize = 100;
  static constexpr std::size_t kMaxNameBytes = 100;

  // Sends what an earlier run left in the queue at once. An empty clock means the system clock.
  SqliteAnalyticsClient(const std::string& dataDir, std::string uploadAddress, Clock clock = {});
  ~SqliteAnalyticsClient() override;
  SqliteAnalyticsClient(const SqliteAnalyticsClient&) = delete;
  SqliteAnalyticsClient& operator=(const SqliteAnalyticsClient&) = delete;

  // Queues the event and starts an upload unless one is on its way.
  void logEvent(std::string_view name) override;
  // Starts an upload of what is queued unless one is on its way or there is no address.
  void flush();
  // Events still waiting for the server's acknowledgement.
  std::int64_t queuedCount() const;
  bool uploading() const;

 private:
  struct State;

  std::string uploadAddress_;
  std::shared_ptr<State> state_;
  std::shared_ptr<HttpTransfer> transfer_;
  BackgroundWorker worker_;
};

}  // namespace bc
