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

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

void configure(httplib::Client& client) {
  client.set_connection_timeout(kConnectTimeoutSeconds, 0);
  client.set_read_timeout(kTransferTimeoutSeconds, 0);
  client.set_write_timeout(kTransferTimeoutSeconds, 0);
  client.set_follow_location(true);
  std::error_code ec;
  if (std::filesystem::is_regular_file(kSystemCertificates, ec)) client.set_ca_cert_path(kSystemCertificates);
  client.enable_server_certificate_verification(true);
}

std::string transferError(httplib::Error error) { return "no answer (" + httplib::to_string(error) + ")"; }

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

bool HttpTransfer::begin(httplib::Client* client) {
  std::lock_guard lock(mutex_);
  if (cancelled_) return false;
  active_ = client;
  return true;
}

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
    if (!finished_.wait_for(lock, deadline_, [&] { return done; })) {
      expired = true;
      client.stop();
    }
  });
  request();
  {
    std::lock_guard lock(mutex_);
    done = true;
  }
  finished_.notify_all();
  watchdog.join();
  return expired;
}

HttpReply HttpTransfer::get(const std::string& address, std::size_t maxBytes) {
  HttpReply reply;
  HttpAddress target;
  if (!HttpAddress::parse(address, target, reply.error)) return reply;
  httplib::Client client(target.origin);
  if (!client.is_valid()) {
    reply.error = "the address cannot be used";
    return reply;
  }
  configure(client);
  if (!begin(&client)) {
    reply.error = "cancelled";
    return reply;
  }
  bool tooLarge = false;
  std::optional<httplib::Result> result;
  const bool expired = withinDeadline(client, [&] {
    result.emplace(client.Get(target.path, [&](const char* data, std::size_t length) {
      if (reply.body.size() + length > maxBytes) {
        tooLarge = true;
        return false;
      }
      reply.body.append(data, length);
      return !cancelled();
    }));
  });
  end();
  if (expired) {
    reply.body.clear();
    reply.error = deadlineError(deadline_);
    return reply;
  }
  if (tooLarge) {
    reply.body.clear();
    reply.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    return reply;
  }
  if (cancelled()) {
    reply.body.clear();
    reply.error = "cancelled";
    return reply;
  }
  if (!*result) {
    reply.body.clear();
    reply.error = transferError(result->error());
    return reply;
  }
  reply.answered = true;
  reply.status = (*result)->status;
  return reply;
}

HttpReply HttpTransfer::post(const std::string& address, const std::string& body, const std::string& contentType) {
  HttpReply reply;
  HttpAddress target;
  if (!HttpAddress::parse(address, target, reply.error)) return reply;
  httplib::Client client(target.origin);
  if (!client.is_valid()) {
    reply.error = "the address cannot be used";
    return reply;
  }
  configure(client);
  // A redirected POST would be re-sent as a GET by cpp-httplib.
  client.set_follow_location(false);
  if (!begin(&client)) {
    reply.error = "cancelled";
    return reply;
  }
  std::optional<httplib::Result> result;
  const bool expired = withinDeadline(client, [&] { result.emplace(client.Post(target.path, body, contentType)); });
  end();
  if (expired) {
    reply.error = deadlineError(deadline_);
    return reply;
  }
  if (cancelled()) {
    reply.error = "cancelled";
    return reply;
  }
  if (!*result) {
    reply.error = transferError(result->error());
    return reply;
  }
  reply.answered = true;
  reply.status = (*result)->status;
  reply.body = (*result)->body;
  return reply;
}

}  // namespace bc
