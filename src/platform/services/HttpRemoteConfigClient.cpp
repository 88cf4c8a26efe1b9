/*
 * Fetches a configuration payload over HTTP or from a file. A fetch passes the cache check, the
 * empty-address check and the throttle in that order; only then does a job go to the worker, which
 * reads the source and posts the reply to the main-thread queue. There the payload is parsed and
 * stored as the fetched values, and activate() is a separate step. The worker only carries a
 * pointer to State and never reads or changes its contents, so no lock guards them.
 */
#include "platform/services/HttpRemoteConfigClient.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/CompletionQueue.h"
#include "platform/core/Log.h"
#include "platform/services/HttpTransfer.h"
#include "platform/services/RemoteConfigValues.h"
#include "platform/services/ServiceAddress.h"

namespace bc {

// Held by shared pointer because queued callbacks can run after the client is gone.
struct HttpRemoteConfigClient::State {
  Clock clock;
  RemoteConfigValues values;
  FetchStatus status = FetchStatus::None;
  FetchFailureReason reason = FetchFailureReason::None;
  // Needed beside lastFetchTime, whose initial 0 could pass for a real time: with a clock at 10
  // and an expiry of 60, the first fetch would be taken as cached.
  bool hasSucceeded = false;
  double lastFetchTime = 0.0;
  double throttleEnd = 0.0;
  // When each request that went out to the source left, oldest first, within the last hour.
  std::deque<double> requestTimes;
  int inFlight = 0;
  bool alive = true;

  // A fetch that ends while another is still out leaves the status pending.
  void settle(FetchStatus final, FetchFailureReason why) {
    // The reason is replaced even when the status stays pending.
    status = inFlight > 0 ? FetchStatus::Pending : final;
    reason = why;
  }
};

namespace {

struct SourceReply {
  bool ok = false;
  bool cancelled = false;
  std::string body;
  std::string error;
};

SourceReply readFile(const std::string& path) {
  SourceReply reply;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    reply.error = "cannot open " + path + " (" + ec.message() + ")";
    return reply;
  }
  // Checked before reading, so an oversized file is never loaded into memory.
  if (size > kMaxRemotePayloadBytes) {
    reply.error = "the configuration is larger than 1 MiB";
    return reply;
  }
  std::ifstream in(path, std::ios::binary);
  reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    reply.error = "cannot read " + path;
    return reply;
  }
  reply.ok = true;
  return reply;
}

SourceReply readSource(HttpTransfer& transfer, const std::string& address) {
  SourceReply reply;
  switch (addressKind(address)) {
    case AddressKind::Http: {
      // One byte over the limit is enough to tell a payload that is too large.
      HttpReply http = transfer.get(address, kMaxRemotePayloadBytes + 1);
      // Noted even if an answer came through; the completion tests it before ok, so a cancel wins
      // over a received body.
      reply.cancelled = transfer.cancelled();
      if (!http.answered) {
        reply.error = http.error;
      } else if (!http.succeeded()) {
        reply.error = "the server answered " + std::to_string(http.status);
      } else {
        reply.ok = true;
        reply.body = std::move(http.body);
      }
      return reply;
    }
    case AddressKind::File:
      return readFile(filePathOf(address));
    case AddressKind::Unsupported:
      break;
  }
  reply.error = "the address is not http://, https://, file:// or a file path";
  return reply;
}

double systemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

HttpRemoteConfigClient::HttpRemoteConfigClient(std::string address, Clock clock)
    : address_(std::move(address)), state_(std::make_shared<State>()), transfer_(std::make_shared<HttpTransfer>()) {
  state_->clock = clock ? std::move(clock) : Clock(systemSeconds);
}

HttpRemoteConfigClient::~HttpRemoteConfigClient() {
  // Callbacks still in the queue see this flag and report Cancelled. Cancelling the transfer then
  // keeps a slow server from holding up the worker's shutdown.
  state_->alive = false;
  transfer_->cancel();
}

void HttpRemoteConfigClient::setDefaults(RemoteValueMap defaults) { state_->values.setDefaults(std::move(defaults)); }

void HttpRemoteConfigClient::fetch(double cacheExpirySeconds, FetchCompletion completion) {
  State& state = *state_;
  const double now = state.clock();
  // Answers that need no request still arrive through the queue, like every other completion.
  auto answer = [shared = state_, completion](FetchOutcome outcome, FetchStatus status, FetchFailureReason reason) {
    mainThreadQueue().post([shared, completion, outcome, status, reason] {
      // Whether the client lives is asked at delivery, since it may be destroyed between the post
      // and this call.
      if (shared->alive) shared->settle(status, reason);
      if (completion) completion(shared->alive ? outcome : FetchOutcome::Cancelled);
    });
  };

  // With a last success at 1000 and an expiry of 600, a fetch at 1599 is answered from the cache
  // and one at 1600 goes on. Standing before the throttle, this lets fresh values count as success
  // even while throttled, and uses up no request.
  if (state.hasSucceeded && now - state.lastFetchTime < cacheExpirySeconds) {
    answer(FetchOutcome::Completed, FetchStatus::Success, FetchFailureReason::None);
    return;
  }
  if (address_.empty()) {
    logLine("remote config: no address is set, so there is nothing to fetch");
    answer(FetchOutcome::Failed, FetchStatus::Failure, FetchFailureReason::Error);
    return;
  }
  // Times are in sending order, so dropping from the front until one is inside the window is
  // enough.
  while (!state.requestTimes.empty() && state.requestTimes.front() <= now - kThrottleWindowSeconds)
    state.requestTimes.pop_front();
  if (now < state.throttleEnd || static_cast<int>(state.requestTimes.size()) >= kRequestsPerWindow) {
    // The end is set once, when the limit is first hit; further attempts during the throttle do
    // not push it back. If the clock has not gone back, every recorded request is a full window
    // old by then, so the count restarts from nothing.
    if (now >= state.throttleEnd) state.throttleEnd = now + kThrottleWindowSeconds;
    answer(FetchOutcome::Failed, FetchStatus::Failure, FetchFailureReason::Throttled);
    return;
  }

  // Counted when sent, so a burst issued before any answer arrives is throttled too.
  state.requestTimes.push_back(now);
  ++state.inFlight;
  state.status = FetchStatus::Pending;
  // Everything the job needs is captured by value or shared pointer, never through this, as the
  // client may be destroyed first.
  worker_.post([shared = state_, transfer = transfer_, address = address_, completion](bool cancelled) {
    SourceReply reply;
    if (cancelled)
      reply.cancelled = true;
    else
      reply = readSource(*transfer, address);
    mainThreadQueue().post([shared, address, completion, reply = std::move(reply)] {
      // Lowered before any settle(), which would otherwise count this finished request and leave
      // the status pending.
      --shared->inFlight;
      if (!shared->alive || reply.cancelled) {
        if (completion) completion(FetchOutcome::Cancelled);
        return;
      }
      RemoteValueMap values;
      std::string error = reply.error;
      // A body that arrives but does not parse takes the same failure path as a source that could
      // not be read. Neither touches lastFetchTime, so an earlier success goes on serving the
      // cache check.
      if (reply.ok && parseRemotePayload(reply.body, values, error)) {
        shared->values.setFetched(std::move(values));
        shared->hasSucceeded = true;
        // The cache age runs from the answer's arrival, while the throttle counts from the
        // sending.
        shared->lastFetchTime = shared->clock();
        shared->settle(FetchStatus::Success, FetchFailureReason::None);
        if (completion) completion(FetchOutcome::Completed);
        return;
      }
      logLine("remote config: fetching " + addressForLog(address) + " failed: " + error +
              "; the values stay as they were");
      shared->settle(FetchStatus::Failure, FetchFailureReason::Error);
      if (completion) completion(FetchOutcome::Failed);
    });
  });
}

bool HttpRemoteConfigClient::activate() { return state_->values.activate(); }
FetchStatus HttpRemoteConfigClient::lastFetchStatus() const { return state_->status; }
FetchFailureReason HttpRemoteConfigClient::lastFailureReason() const { return state_->reason; }
double HttpRemoteConfigClient::lastFetchTime() const { return state_->lastFetchTime; }
double HttpRemoteConfigClient::throttleEndTime() const { return state_->throttleEnd; }
double HttpRemoteConfigClient::numberValue(std::string_view key) const { return state_->values.numberValue(key); }
std::string HttpRemoteConfigClient::textValue(std::string_view key) const { return state_->values.textValue(key); }

}  // namespace bc
