#pragma once
// Shared by the service client tests: a temporary data folder, a loopback HTTP server the test
// controls, and a way to run the main-thread queue until a worker's answer has arrived.
#include <gtest/gtest.h>
#include <stdlib.h>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/CompletionQueue.h"

namespace bc::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = testing::TempDir() + "bc_services_XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

 private:
  std::string path_;
};

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drains the main-thread queue until `done` holds. Worker threads answer in milliseconds; the
// long limit only keeps a broken client from hanging the run.
inline bool drainUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    mainThreadQueue().drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Waits for a worker to post its answer without running it.
inline bool waitForPosted() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (mainThreadQueue().empty()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A server on 127.0.0.1 at a port the system picks: GET /config answers with the body and status
// the test set, POST /events records each body and answers with the status the test set.
class TestServer {
 public:
  TestServer() {
    server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++configRequests_;
      released_.wait(lock, [this] { return !holding_; });
      res.status = configStatus_;
      res.set_content(configBody_, "application/json");
    });
    server_.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      eventBodies_.push_back(req.body);
      res.status = eventsStatus_;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() { stop(); }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  void stop() {
    release();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  bool running() const { return port_ > 0 && server_.is_running(); }

  void setConfig(std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    configBody_ = std::move(body);
    configStatus_ = status;
  }
  void setEventsStatus(int status) {
    std::lock_guard lock(mutex_);
    eventsStatus_ = status;
  }
  // Makes /config wait until release(), to keep a fetch in flight.
  void hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      holding_ = false;
    }
    released_.notify_all();
  }
  int configRequests() const {
    std::lock_guard lock(mutex_);
    return configRequests_;
  }
  std::vector<std::string> eventBodies() const {
    std::lock_guard lock(mutex_);
    return eventBodies_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
  std::string configBody_ = "{}";
  int configStatus_ = 200;
  int configRequests_ = 0;
  int eventsStatus_ = 200;
  std::vector<std::string> eventBodies_;
};

}  // namespace bc::test
