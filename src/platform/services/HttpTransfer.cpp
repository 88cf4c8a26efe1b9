/*
 * Makes blocking GET and POST requests and turns each outcome into an HttpReply. get() and post()
 * supply only the sending step; exchange() splits the address, sets up a client, registers it,
 * runs the step beside a watchdog thread and settles the error text. mutex_ covers the cancelled
 * flag, the registered client and the watchdog's wake-up, which is how cancel() can act from
 * another thread.
 */
#include "platform/services/HttpTransfer.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

namespace bc {
namespace {

constexpr int kConnectTimeoutSeconds = 5;
constexpr int kTransferTimeoutSeconds = 15;
constexpr const char* kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

void configure(httplib::Client& client) {
  client.set_connection_timeout(kConnectTimeoutSeconds, 0);
  client.set_read_timeout(kTransferTimeoutSeconds, 0);
  client.set_write_timeout(kTransferTimeoutSeconds, 0);
  std::error_code ec;
  // The error_code overload keeps a failed file check from throwing. Without this bundle the
  // library's own choice of certificates stays in force.
  if (std::filesystem::is_regular_file(kSystemCertificates, ec)) client.set_ca_cert_path(kSystemCertificates);
  client.enable_server_certificate_verification(true);
}

std::string transferError(httplib::Error error) { return "no answer (" + httplib::to_string(error) + ")"; }

// The cast to double keeps fractions: 30000 ms reads as "30 s" and 1500 ms as "1.5 s".
std::string deadlineError(std::chrono::milliseconds deadline) {
  char text[48];
  std::snprintf(text, sizeof text, "no whole answer within %g s", static_cast<double>(deadline.count()) / 1000.0);
  return text;
}

}  // namespace

bool HttpAddress::parse(const std::string& address, HttpAddress& out, std::string& error) {
  const std::size_t schemeEnd = address.find("://");
  const std::string scheme = schemeEnd == std::string::npos ? std::string() : lowered(address.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") {
    error = "not an http:// or https:// address";
    return false;
  }
  const std::size_t hostStart = schemeEnd + 3;
  std::size_t hostEnd = address.find_first_of("/?#", hostStart);
  if (hostEnd == std::string::npos) hostEnd = address.size();
  if (hostEnd == hostStart) {
    error = "the address has no host";
    return false;
  }
  out.origin = scheme + "://" + address.substr(hostStart, hostEnd - hostStart);
  std::string rest = address.substr(hostEnd);
  if (const std::size_t fragment = rest.find('#'); fragment != std::string::npos) rest.resize(fragment);
  if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
  out.path = std::move(rest);
  return true;
}

// Testing the flag and storing the client under one lock leaves no gap: a cancel() is either seen
// here or finds the client in active_.
bool HttpTransfer::begin(httplib::Client* client) {
  std::lock_guard lock(mutex_);
  if (cancelled_) return false;
  active_ = client;
  return true;
}

// Has to run before the client in exchange() is destroyed, or cancel() would call stop() on a dead
// object.
void HttpTransfer::end() {
  std::lock_guard lock(mutex_);
  active_ = nullptr;
}

void HttpTransfer::cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  // Shutting the socket down is the one thing cpp-httplib allows from another thread.
  if (active_) active_->stop();
}

bool HttpTransfer::cancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

template <typename Request>
bool HttpTransfer::withinDeadline(httplib::Client& client, Request&& request) {
  std::atomic<bool> expired{false};
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock lock(mutex_);
    // The wait gives up the lock while it sleeps, and the predicate absorbs spurious wake-ups. It
    // yields false only when the deadline passed with `done` still unset.
    if (!finished_.wait_for(lock, deadline_, [&] { return done; })) {
      expired = true;
      client.stop();
    }
  });
  request();
  {
    // `done` changes under the lock so that the watchdog cannot test it, miss the notification and
    // then sleep until the deadline.
    std::lock_guard lock(mutex_);
    done = true;
  }
  finished_.notify_all();
  // The thread refers to locals of this call, so it must end before they go.
  watchdog.join();
  return expired;
}

// What every request shares: the address, the client, cancellation, the deadline and the reply.
// `send` makes the request, leaving the body it received in `body` and, when it dropped the
// answer while reading it, why in `refusal`.
template <typename Send>
HttpReply HttpTransfer::exchange(const std::string& address, bool followRedirects, Send send) {
  HttpReply reply;
  HttpAddress target;
  if (!HttpAddress::parse(address, target, reply.error)) return reply;
  httplib::Client client(target.origin);
  if (!client.is_valid()) {
    reply.error = "the address cannot be used";
    return reply;
  }
  configure(client);
  client.set_follow_location(followRedirects);
  if (!begin(&client)) {
    reply.error = "cancelled";
    return reply;
  }
  std::string refusal;
  std::optional<httplib::Result> result;
  const bool expired = withinDeadline(client, [&] { result.emplace(send(client, target.path, reply.body, refusal)); });
  end();
  // The order decides which reason is reported. A stopped client also shows up as a transfer
  // error, so the deadline, a refusal by `send` and a cancellation are looked at before the
  // library's own error.
  if (expired) refusal = deadlineError(deadline_);
  if (refusal.empty() && cancelled()) refusal = "cancelled";
  if (refusal.empty() && !*result) refusal = transferError(result->error());
  if (!refusal.empty()) {
    // Part of a body may have arrived before the failure; callers never get to see it.
    reply.body.clear();
    reply.error = std::move(refusal);
    return reply;
  }
  reply.answered = true;
  reply.status = (*result)->status;
  return reply;
}

HttpReply HttpTransfer::get(const std::string& address, std::size_t maxBytes) {
  return exchange(address, true, [&](httplib::Client& client, const std::string& path, std::string& body, std::string& refusal) {
    return client.Get(path, [&](const char* data, std::size_t length) {
      // The limit is inclusive and checked before appending: with maxBytes 10, chunks of 6 and 4
      // bytes pass, while 6 and 5 are refused.
      if (body.size() + length > maxBytes) {
        refusal = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
      }
      body.append(data, length);
      return !cancelled();
    });
  });
}

HttpReply HttpTransfer::post(const std::string& address, const std::string& body, const std::string& contentType) {
  // Not redirected: a redirected POST would be re-sent as a GET by cpp-httplib.
  return exchange(address, false, [&](httplib::Client& client, const std::string& path, std::string& received, std::string&) {
    httplib::Result result = client.Post(path, body, contentType);
    if (result) received = result->body;
    return result;
  });
}

}  // namespace bc
