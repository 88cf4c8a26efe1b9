#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/FakeAnalyticsClient.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/services/SqliteAnalyticsClient.h"

namespace bc {
namespace {

using test::drainUntil;

class AnalyticsTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    ASSERT_TRUE(server.running());
  }
  void TearDown() override { Log::setEcho(true); }

  std::unique_ptr<SqliteAnalyticsClient> makeClient(const std::string& address) {
    return std::make_unique<SqliteAnalyticsClient>(folder.path(), address, [] { return 1'700'000'000.5; });
  }
  // Every event name the server has been sent, in order, over all batches.
  std::vector<std::string> sentNames() const {
    std::vector<std::string> names;
    for (const std::string& body : server.eventBodies()) {
      const nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
      EXPECT_TRUE(batch.is_array()) << body;
      if (!batch.is_array()) continue;
      for (const auto& event : batch) {
        EXPECT_EQ(event.value("time", 0.0), 1'700'000'000.5) << body;
        names.push_back(event.value("name", std::string()));
      }
    }
    return names;
  }

  test::TestServer server;
  test::TempFolder folder;
};

TEST_F(AnalyticsTest, EventsAreQueuedThenUploadedAndRemoved) {
  auto client = makeClient(server.url("/events"));
  client->logEvent("Level5");
  client->logEvent("TestGameStart");
  client->logEvent("Level5");
  ASSERT_TRUE(drainUntil([&] { return !client->uploading() && client->queuedCount() == 0; }));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"Level5", "TestGameStart", "Level5"}));
}

TEST_F(AnalyticsTest, EventsStayQueuedWhileTheServerFails) {
  server.setEventsStatus(500);
  auto client = makeClient(server.url("/events"));
  const std::size_t logged = Log::count();
  client->logEvent("Level3");
  ASSERT_TRUE(drainUntil([&] { return !client->uploading(); }));
  EXPECT_EQ(client->queuedCount(), 1);
  EXPECT_TRUE(Log::containsSince(logged, "analytics: sending 1 events"));

  server.setEventsStatus(204);
  client->flush();
  ASSERT_TRUE(drainUntil([&] { return !client->uploading(); }));
  EXPECT_EQ(client->queuedCount(), 0);
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"Level3", "Level3"})) << "refused once, then accepted";
}

TEST_F(AnalyticsTest, EventsKeptWithoutAnAddressGoOutOnALaterLaunch) {
  {
    auto offline = makeClient("");
    offline->logEvent("Level1");
    offline->logEvent("Level2");
    EXPECT_EQ(offline->queuedCount(), 2);
    EXPECT_FALSE(offline->uploading());
  }
  auto client = makeClient(server.url("/events"));
  ASSERT_TRUE(drainUntil([&] { return !client->uploading() && client->queuedCount() == 0; }));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"Level1", "Level2"}));
}

TEST_F(AnalyticsTest, LargeQueuesGoOutInBatches) {
  {
    auto offline = makeClient("");
    for (int i = 0; i < SqliteAnalyticsClient::kBatchSize + 5; ++i) offline->logEvent("Level" + std::to_string(i));
  }
  auto client = makeClient(server.url("/events"));
  ASSERT_TRUE(drainUntil([&] { return !client->uploading() && client->queuedCount() == 0; }));
  EXPECT_EQ(server.eventBodies().size(), 2u);
  const auto names = sentNames();
  ASSERT_EQ(names.size(), static_cast<std::size_t>(SqliteAnalyticsClient::kBatchSize + 5));
  EXPECT_EQ(names.front(), "Level0");
  EXPECT_EQ(names.back(), "Level104");
}

TEST_F(AnalyticsTest, NamelessOrOverlongEventsAreDropped) {
  auto client = makeClient("");
  client->logEvent("");
  client->logEvent(std::string(SqliteAnalyticsClient::kMaxNameBytes + 1, 'x'));
  EXPECT_EQ(client->queuedCount(), 0);
  EXPECT_TRUE(Log::contains("analytics: an event name must have"));
}

}  // namespace
}  // namespace bc
