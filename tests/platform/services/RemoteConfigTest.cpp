/*
 * Exercises the remote config client against a loopback server, local files and a clock the test
 * sets. A fetch does its work off the main thread and posts its answer to the main-thread queue;
 * draining that queue applies the answer and runs the completion. Fetched values then wait until
 * activate() puts them in use, over the defaults. The tests follow that path through caching,
 * throttling, unusable payloads, overlapping fetches and a client destroyed while its fetch is
 * out.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Log.h"
#include "platform/services/HttpRemoteConfigClient.h"
#include "platform/services/RemoteConfigValues.h"
#include "platform/services/ServiceTestSupport.h"

namespace bc {
namespace {

using test::drainUntil;
using test::TestServer;

// This is 2023-11-14 22:13:20 UTC, from which the expected time texts follow: 42 seconds later is
// 22:14:02, and 4200 seconds later is 23:23:20.
constexpr double kStart = 1'700'000'000.0;

class RemoteConfigTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // server.
    ASSERT_TRUE(server.running());
  }
  void TearDown() override { Log::setEcho(true); }

  std::unique_ptr<HttpRemoteConfigClient> makeClient(const std::string& address) {
    // The lambda reads now at each call, so a test can age the cache or the throttle of a client
    // it already holds.
    return std::make_unique<HttpRemoteConfigClient>(address, [this] { return now; });
  }
  // Runs one fetch to its completion and returns its outcome.
  std::optional<FetchOutcome> fetchAndWait(RemoteConfigClient& client, double expiry = 0.0) {
    std::optional<FetchOutcome> outcome;
    client.fetch(expiry, [&outcome](FetchOutcome o) { outcome = o; });
    // On a timeout the outcome stays empty, so a caller's comparison with an expected outcome
    // fails as well.
    if (!drainUntil([&outcome] { return outcome.has_value(); })) ADD_FAILURE() << "the fetch never completed";
    return outcome;
  }

  TestServer server;
  double now = kStart;
};

TEST_F(RemoteConfigTest, FetchedValuesAreReadOnlyAfterActivation) {
  server.setConfig(
      R"({"CoinForFirstTime": 250, "Level1": 3, "TutorialText_1": "Cast the line", "Level_Time_5": 150.5})");
  auto client = makeClient(server.url("/config"));
  client->setDefaults({{"Level1", 1.0}});
  EXPECT_EQ(client->lastFetchStatus(), FetchStatus::None);
  EXPECT_EQ(client->numberValue("Level1"), 1.0);
  EXPECT_EQ(client->textValue("Level1"), "1");

  // Moving the clock after the client is built shows that the recorded time is that of the fetch,
  // not of construction.
  now = kStart + 42.0;
  EXPECT_EQ(fetchAndWait(*client), FetchOutcome::Completed);
  EXPECT_EQ(client->lastFetchStatus(), FetchStatus::Success);
  EXPECT_EQ(client->lastFailureReason(), FetchFailureReason::None);
  EXPECT_EQ(client->lastFetchTime(), kStart + 42.0);
  EXPECT_EQ(client->lastFetchTimeText(), "2023-11-14 22:14:02 UTC");
  EXPECT_EQ(client->numberValue("CoinForFirstTime"), 0.0) << "fetched values wait for activation";

  EXPECT_TRUE(client->activate());
  // The result tells whether newly fetched values were put in use, so a second call without a
  // fetch in between returns false.
  EXPECT_FALSE(client->activate()) << "nothing new to activate";
  EXPECT_EQ(client->numberValue("CoinForFirstTime"), 250.0);
  EXPECT_EQ(client->textValue("CoinForFirstTime"), "250");
  EXPECT_EQ(client->numberValue("Level1"), 3.0) << "a fetched value wins over the default";
  EXPECT_EQ(client->textValue("Level1"), "3");
  EXPECT_EQ(client->textValue("TutorialText_1"), "Cast the line");
  EXPECT_EQ(client->numberValue("TutorialText_1"), 0.0);
  EXPECT_EQ(client->numberValue("Level_Time_5"), 150.5);
  EXPECT_EQ(client->numberValue("FishingRod3"), 0.0) << "unset keys read as zero";
  EXPECT_EQ(client->textValue("FishingRod3"), "");
}

TEST(RemoteValueTest, ReadsAsNumberAndAsText) {
  struct Case {
    RemoteValue value;
    double number;
    std::string text;
  };
  // Text counts as a number only if all of it parses, apart from a leading plus and surrounding
  // spaces: " 7.5 " gives 7.5, but "4 fish" gives 0 rather than 4. The word "nan" also gives 0, so
  // it cannot spread through later arithmetic. Read as text, a stored string comes back unchanged,
  // spaces included.
  const Case cases[] = {
      {1.0, 1.0, "1"},
      {-3.0, -3.0, "-3"},
      {2.5, 2.5, "2.5"},
      {0.1, 0.1, "0.1"},
      {1e20, 1e20, "1e+20"},
      {std::string("12"), 12.0, "12"},
      {std::string(" 7.5 "), 7.5, " 7.5 "},
      {std::string("+4"), 4.0, "+4"},
      {std::string("4 fish"), 0.0, "4 fish"},
      {std::string(""), 0.0, ""},
      {std::string("nan"), 0.0, "nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(remoteValueAsNumber(c.value), c.number) << c.text;
    EXPECT_EQ(remoteValueAsText(c.value), c.text) << c.number;
  }
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheExpiryDoesNotAskTheServer) {
  server.setConfig(R"({"Coins": 5})");
  auto client = makeClient(server.url("/config"));
  EXPECT_EQ(fetchAndWait(*client, 3600.0), FetchOutcome::Completed);
  EXPECT_EQ(server.configRequests(), 1);

  now += 3599.0;
  EXPECT_EQ(fetchAndWait(*client, 3600.0), FetchOutcome::Completed);
  EXPECT_EQ(client->lastFetchStatus(), FetchStatus::Success);
  EXPECT_EQ(server.configRequests(), 1) << "answered from the cache";
  // An answer from the cache does not renew the fetch time; otherwise frequent fetches could keep
  // old values from ever expiring.
  EXPECT_EQ(client->lastFetchTime(), kStart);

  EXPECT_EQ(fetchAndWait(*client, 0.0), FetchOutcome::Completed);
  EXPECT_EQ(server.configRequests(), 2) << "an expiry of zero always asks";

  // The forced request above was made at kStart + 3599 and restarted the cache's age. The age is
  // now exactly 3600, which already counts as expired.
  now += 3600.0;
  EXPECT_EQ(fetchAndWait(*client, 3600.0), FetchOutcome::Completed);
  EXPECT_EQ(server.configRequests(), 3) << "the cache has expired";
}

TEST_F(RemoteConfigTest, ASixthRequestWithinAnHourIsThrottledForAnHour) {
  server.setConfig(R"({"Coins": 5})");
  auto client = makeClient(server.url("/config"));
  for (int i = 0; i < HttpRemoteConfigClient::kRequestsPerWindow; ++i) {
    // The requests go out a minute apart, the last of the five at kStart + 240, so all of them
    // fall within one hour.
    now = kStart + 60.0 * i;
    ASSERT_EQ(fetchAndWait(*client), FetchOutcome::Completed) << "request " << i;
  }
  client->activate();
  // The server now offers 9, so reading 5 below proves that the throttled fetch brought nothing
  // in.
  server.setConfig(R"({"Coins": 9})");

  now = kStart + 600.0;
  EXPECT_EQ(fetchAndWait(*client), FetchOutcome::Failed);
  EXPECT_EQ(client->lastFetchStatus(), FetchStatus::Failure);
  EXPECT_EQ(client->lastFailureReason(), FetchFailureReason::Throttled);
  // The hour runs from the refused call, not from the first request of the window.
  EXPECT_EQ(client->throttleEndTime(), kStart + 600.0 + 3600.0);
  EXPECT_EQ(client->throttleEndTimeText(), "2023-11-14 23:23:20 UTC");
  EXPECT_EQ(server.configRequests(), 5);
  EXPECT_FALSE(client->activate());
  EXPECT_EQ(client->numberValue("Coins"), 5.0);

  // At kStart + 4199 even the last of the five requests is 3959 seconds old. Counting recent
  // requests alone would let this fetch through; the stored end time still blocks it.
  now = client->throttleEndTime() - 1.0;
  EXPECT_EQ(fetchAndWait(*client), FetchOutcome::Failed) << "still throttled, although the first requests are old";
  EXPECT_EQ(server.configRequests(), 5);

  // The end time itself is already outside the throttle.
  now = client->throttleEndTime();
  EXPECT_EQ(fetchAndWait(*client), FetchOutcome::Completed);
  EXPECT_EQ(client->lastFetchStatus(), FetchStatus::Success);
  EXPECT_EQ(client->lastFailureReason(), FetchFailureReason::None);
  EXPECT_EQ(server.configRequests(), 6);
  client->activate();
  EXPECT_EQ(client->numberValue("Coins"), 9.0);
}

TEST_F(RemoteConfigTest, AnUnusablePayloadFailsAndChangesNothing) {
  struct Case {
    const char* name;
    std::string body;
    int status;
  };
  // The active value of Coins is 5 and the bodies carry 7, so a payload applied in part would
  // show. In the flag case the valid Coins stands beside the bad value, which must sink the whole
  // payload. The padding alone fills the size limit, so the JSON around it takes the body over.
  // The last two bodies are valid and fail by their status alone.
  const Case cases[] = {
      {"not JSON", "Coins = 7", 200},
      {"not an object", "[7]", 200},
      {"a flag", R"({"Coins": 7, "Sale": true})", 200},
      {"a list", R"({"Coins": [7]})", 200},
      {"a null", R"({"Coins": null})", 200},
      {"an object", R"({"Coins": {"value": 7}})", 200},
      {"over 1 MiB", "{\"Coins\": 7, \"Padding\": \"" + std::string(kMaxRemotePayloadBytes, 'x') + "\"}", 200},
      {"a server error", R"({"Coins": 7})", 500},
      {"not found", R"({"Coins": 7})", 404},
  };
  server.setConfig(R"({"Coins": 5, "Name": "old"})");
  auto client = makeClient(server.url("/config"));
  ASSERT_EQ(fetchAndWait(*client), FetchOutcome::Completed);
  ASSERT_TRUE(client->activate());

  for (const Case& c : cases) {
    server.setConfig(c.body, c.status);
    now += 3600.0;  // clear of the throttle
    const std::size_t logged = Log::count();
    EXPECT_EQ(fetchAndWait(*client), FetchOutcome::Failed) << c.name;
    EXPECT_EQ(client->lastFetchStatus(), FetchStatus::Failure) << c.name;
    EXPECT_EQ(client->lastFailureReason(), FetchFailureReason::Error) << c.name;
    // The fetch time belongs to the last success, so failures leave it at kStart.
    EXPECT_EQ(client->lastFetchTime(), kStart) << c.name;
    EXPECT_FALSE(client->activate()) << c.name;
    EXPECT_EQ(client->numberValue("Coins"), 5.0) << c.name;
    EXPECT_EQ(client->textValue("Name"), "old") << c.name;
    // The match stops before the port, which the system picks anew for each server.
    EXPECT_TRUE(Log::containsSince(logged, "remote config: fetching http://127.0.0.1:")) << c.name;
  }
}

TEST_F(RemoteConfigTest, AServerThatIsDownFailsTheFetch) {
  const std::string address = server.url("/config");
  server.stop();
  auto client = makeClient(address);
  EXPECT_EQ(fetchAndWait(*client), FetchOutcome::Failed);
  EXPECT_EQ(client->lastFetchStatus(), FetchStatus::Failure);
  EXPECT_EQ(client->lastFailureReason(), FetchFailureReason::Error);
}

TEST_F(RemoteConfigTest, NoAddressMeansEveryFetchFails) {
  auto client = makeClient("");
  // Even with nothing to ask, the completion still has to arrive through the queue, or the helper
  // would report a fetch that never completed.
  EXPECT_EQ(fetchAndWait(*client), FetchOutcome::Failed);
  EXPECT_EQ(client->lastFailureReason(), FetchFailureReason::Error);
}

TEST_F(RemoteConfigTest, TheCompletionRunsOnlyWhenTheMainThreadQueueIsDrained) {
  server.setConfig(R"({"Coins": 5})");
  auto client = makeClient(server.url("/config"));
  // waitForPosted() returns as soon as the queue holds anything, so an entry left from earlier
  // would end the wait too soon.
  mainThreadQueue().drain();
  bool completed = false;
  client->fetch(0.0, [&completed](FetchOutcome) { completed = true; });
  EXPECT_EQ(client->lastFetchStatus(), FetchStatus::Pending);
  ASSERT_TRUE(test::waitForPosted());
  EXPECT_FALSE(completed);
  EXPECT_EQ(client->lastFetchStatus(), FetchStatus::Pending) << "the answer is applied on the main thread";
  mainThreadQueue().drain();
  EXPECT_TRUE(completed);
  EXPECT_EQ(client->lastFetchStatus(), FetchStatus::Success);
}

TEST_F(RemoteConfigTest, AFetchThatEndsWhileAnotherIsOutLeavesTheStatusPending) {
  server.setConfig(R"({"Coins": 5})");
  auto client = makeClient(server.url("/config"));
  std::vector<FetchStatus> seen;
  // The status is sampled inside each completion: the first sees Pending because the other fetch
  // is still out, and the last one sees Success.
  for (int i = 0; i < 2; ++i) client->fetch(0.0, [&](FetchOutcome) { seen.push_back(client->lastFetchStatus()); });
  ASSERT_TRUE(drainUntil([&seen] { return seen.size() == 2; }));
  EXPECT_EQ(seen[0], FetchStatus::Pending);
  EXPECT_EQ(seen[1], FetchStatus::Success);
}

TEST_F(RemoteConfigTest, ReadsAFileGivenAsAPathOrAsAFileUrl) {
  test::TempFolder folder;
  const std::string path = folder / "remote values.json";
  test::writeText(path, R"({"Coins": 12, "TutorialText_2": "Hold the reel"})");
  // Both name the same file. The space stays as it is in a plain path but is written %20 in the
  // URL, so the client must decode only the latter.
  const std::string addresses[] = {path, "file://" + folder.path() + "/remote%20values.json"};
  for (const std::string& address : addresses) {
    auto client = makeClient(address);
    EXPECT_EQ(fetchAndWait(*client), FetchOutcome::Completed) << address;
    client->activate();
    EXPECT_EQ(client->numberValue("Coins"), 12.0) << address;
    EXPECT_EQ(client->textValue("TutorialText_2"), "Hold the reel") << address;
  }
  auto missing = makeClient(folder / "absent.json");
  EXPECT_EQ(fetchAndWait(*missing), FetchOutcome::Failed);
}

TEST_F(RemoteConfigTest, DestroyingTheClientDuringAFetchCancelsIt) {
  // The server sits on its answer, so the fetch cannot complete before the client is destroyed.
  server.hold();
  auto client = makeClient(server.url("/config"));
  std::optional<FetchOutcome> outcome;
  client->fetch(0.0, [&outcome](FetchOutcome o) { outcome = o; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The server counts a request before it starts to hold it, so a count of 1 means the fetch is
  // truly in flight. The time limit keeps the test from hanging if none arrives.
  while (server.configRequests() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(server.configRequests(), 1);
  // This comes before release(); the other way round, the fetch could complete normally first.
  client.reset();
  server.release();
  // The completion still runs after its client is gone, so what it captures must outlive the
  // client, as outcome does here.
  ASSERT_TRUE(drainUntil([&outcome] { return outcome.has_value(); }));
  EXPECT_EQ(outcome, FetchOutcome::Cancelled);
}

}  // namespace
}  // namespace bc
