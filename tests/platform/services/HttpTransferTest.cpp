// Requests end within their deadline however slowly a server answers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "ServiceTestSupport.h"
#include "platform/services/HttpTransfer.h"

namespace bc {
namespace {

// A server that sends its answer one byte a second: every byte restarts a socket timeout, so
// only an overall deadline ends the request early.
class TricklingServer {
 public:
  TricklingServer() {
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
        for (int i = 0; i < 20 && !stopping_; ++i) {
          if (!sink.write(" ", 1)) return false;
          std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        sink.done();
        return true;
      });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~TricklingServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/slow"; }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
};

TEST(HttpTransfer, ATricklingServerCannotKeepAFetchPendingPastItsDeadline) {
  TricklingServer server;
  HttpTransfer transfer(std::chrono::milliseconds(1500));
  const auto start = std::chrono::steady_clock::now();
  const HttpReply reply = transfer.get(server.url(), 1 << 20);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(reply.succeeded());
  EXPECT_EQ(reply.error, "no whole answer within 1.5 s");
  EXPECT_LT(took, 6.0);
  EXPECT_TRUE(reply.body.empty());
}

}  // namespace
}  // namespace bc
