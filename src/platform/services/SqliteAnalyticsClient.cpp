/*
 * Keeps events in an SQLite table and sends them as JSON batches over HTTP. Logging inserts a row
 * and then tries to start an upload; a worker job posts the batch, and its reply returns through
 * the main thread queue, where the sent rows are deleted and the next batch starts. The shared
 * state has no lock: the worker job uses just its own copies, so the client's methods belong on
 * the main thread.
 */
#include "platform/services/SqliteAnalyticsClient.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/CompletionQueue.h"
#include "platform/core/Log.h"
#include "platform/services/HttpTransfer.h"
#include "platform/services/ServiceAddress.h"
#include "platform/services/ServiceDatabase.h"

namespace bc {
namespace {

constexpr const char* kFileName = "analytics.db";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, time REAL NOT NULL)";

double systemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Held by shared_ptr because an upload job and its queued reply can outlive the client; each holds
// a reference until it has run.
struct SqliteAnalyticsClient::State : std::enable_shared_from_this<State> {
  std::unique_ptr<ServiceDatabase> db;
  Clock clock;
  std::string address;
  std::shared_ptr<HttpTransfer> transfer;
  BackgroundWorker* worker = nullptr;  // valid while alive
  bool alive = true;
  bool uploading = false;

  void startUpload();
  void finishUpload(std::int64_t lastId, std::size_t count, const HttpReply& reply);
};

void SqliteAnalyticsClient::State::startUpload() {
  if (!alive || uploading || address.empty()) return;
  // Ordering by id makes the last row read the highest id of the batch, which is what finishUpload
  // deletes up to.
  SqlStatement select(*db, "SELECT id, name, time FROM events ORDER BY id LIMIT ?1");
  select.bind(1, static_cast<std::int64_t>(kBatchSize));
  nlohmann::json batch = nlohmann::json::array();
  std::int64_t lastId = 0;
  while (select.nextRow()) {
    lastId = select.integer(0);
    batch.push_back({{"name", select.text(1)}, {"time", select.real(2)}});
  }
  if (batch.empty()) return;
  uploading = true;
  const std::size_t count = batch.size();
  // With the default handler dump() throws on invalid UTF-8, so one bad name would block the
  // queue; replace substitutes the bad bytes instead.
  std::string body = batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  worker->post([self = shared_from_this(), transfer = transfer, address = address, body = std::move(body), lastId,
                count](bool cancelled) {
    HttpReply reply;
    // A cancelled job still reports back, as finishUpload is the one place that clears the
    // uploading flag.
    if (cancelled)
      reply.error = "cancelled";
    else
      reply = transfer->post(address, body, "application/json");
    mainThreadQueue().post(
        [self, lastId, count, reply = std::move(reply)] { self->finishUpload(lastId, count, reply); });
  });
}

void SqliteAnalyticsClient::State::finishUpload(std::int64_t lastId, std::size_t count, const HttpReply& reply) {
  uploading = false;
  // A client that is gone leaves its events queued for the next run.
  if (!alive) return;
  if (!reply.succeeded()) {
    const std::string why = reply.answered ? "the server answered " + std::to_string(reply.status) : reply.error;
    logLine("analytics: sending " + std::to_string(count) + " events to " + addressForLog(address) + " failed (" + why +
            "); they stay queued");
    // No retry from here: the next logged event or flush() sends the same rows again.
    return;
  }
  // The batch was the oldest events, so everything up to its last id went out.
  SqlStatement remove(*db, "DELETE FROM events WHERE id <= ?1");
  // Events logged during the upload have higher ids, since AUTOINCREMENT never reuses one, and so
  // survive this delete.
  remove.bind(1, lastId);
  if (!remove.run()) {
    logLine("analytics: cannot remove sent events (" + db->lastError() + "); they may be sent again");
    // Going on to startUpload here would select the same rows and send them again at once.
    return;
  }
  // Drains a backlog one batch at a time: 250 events go out as 100, 100 and 50, then the empty
  // select stops the chain.
  startUpload();
}

SqliteAnalyticsClient::SqliteAnalyticsClient(const std::string& dataDir, std::string uploadAddress, Clock clock)
    : uploadAddress_(std::move(uploadAddress)),
      state_(std::make_shared<State>()),
      transfer_(std::make_shared<HttpTransfer>()) {
  state_->db = ServiceDatabase::open(dataDir, kFileName, kSchema, "analytics");
  state_->clock = clock ? std::move(clock) : Clock(systemSeconds);
  state_->transfer = transfer_;
  state_->worker = &worker_;
  if (!uploadAddress_.empty() && addressKind(uploadAddress_) != AddressKind::Http) {
    logLine("analytics: the upload address " + addressForLog(uploadAddress_) +
            " is not http:// or https://; events are only kept on this computer");
  } else {
    state_->address = uploadAddress_;
  }
  state_->startUpload();
}

SqliteAnalyticsClient::~SqliteAnalyticsClient() {
  // Cleared first, so a reply still in the main thread queue returns early and does not reach for
  // the worker, which is destroyed with the client.
  state_->alive = false;
  state_->worker = nullptr;
  transfer_->cancel();
}

void SqliteAnalyticsClient::logEvent(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) {
    logLine("analytics: an event name must have 1 to " + std::to_string(kMaxNameBytes) + " bytes; event dropped");
    return;
  }
  SqlStatement insert(*state_->db, "INSERT INTO events (name, time) VALUES (?1, ?2)");
  insert.bind(1, name).bind(2, state_->clock());
  if (!insert.run()) {
    logLine("analytics: cannot queue the event " + std::string(name) + " (" + state_->db->lastError() + ")");
    return;
  }
  state_->startUpload();
}

void SqliteAnalyticsClient::flush() { state_->startUpload(); }

std::int64_t SqliteAnalyticsClient::queuedCount() const {
  SqlStatement count(*state_->db, "SELECT count(*) FROM events");
  return count.nextRow() ? count.integer(0) : 0;
}

bool SqliteAnalyticsClient::uploading() const { return state_->uploading; }

}  // namespace bc
