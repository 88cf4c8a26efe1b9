#pragma once
// Blocking HTTP and HTTPS requests for the service clients' worker threads, with one switch that
// interrupts whatever is under way so a client can be destroyed without waiting out a slow
// server. Every member may be called from any thread. Nothing here writes the log: the log is
// the main thread's, so failures come back as text in the reply.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

namespace httplib {
class Client;
}

namespace bc {

struct HttpReply {
  bool answered = false;  // the server sent a response (of any status)
  int status = 0;
  std::string body;
  std::string error;  // why there is no usable reply; empty when answered

  bool succeeded() const { return answered && status >= 200 && status < 300; }
};

// An address split into what cpp-httplib wants: "scheme://host[:port]" and the path with its query.
struct HttpAddress {
  std::string origin;
  std::string path;
  // False (with a reason in `error`) unless the address is http:// or https:// with a host.
  static bool parse(const std::string& address, HttpAddress& out, std::string& error);
};

class HttpTransfer {
 public:
  // Every request ends within this much time, however slowly the server answers: the socket
  // timeouts restart on every byte, so a server trickling bytes would otherwise never end one.
  static constexpr std::chrono::milliseconds kDefaultDeadline{30'000};
  explicit HttpTransfer(std::chrono::milliseconds deadline = kDefaultDeadline) : deadline_(deadline) {}

  // A body longer than maxBytes is not read to its end: the reply then says it was too large.
  HttpReply get(const std::string& address, std::size_t maxBytes);
  HttpReply post(const std::string& address, const std::string& body, const std::string& contentType);
  // Interrupts the request under way and refuses every later one.
  void cancel();
  bool cancelled() const;

 private:
  // Registers the client of the request under way so cancel() can reach it; false when
  // cancelled already.
  bool begin(httplib::Client* client);
  void end();
  // Runs `request` with a watchdog that stops the client at the deadline; true when it fired.
  template <typename Request>
  bool withinDeadline(httplib::Client& client, Request&& request);
  template <typename Send>
  HttpReply exchange(const std::string& address, bool followRedirects, Send send);

  const std::chrono::milliseconds deadline_;
  mutable std::mutex mutex_;
  std::condition_variable finished_;
  httplib::Client* active_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace bc
