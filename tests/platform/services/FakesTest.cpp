#include <gtest/gtest.h>

#include <optional>

#include "platform/core/CompletionQueue.h"
#include "platform/services/FakeAccountClient.h"
#include "platform/services/FakeGamesServiceClient.h"
#include "platform/services/FakeRemoteConfigClient.h"
#include "platform/services/FakeRewardedVideoClient.h"

namespace bc {
namespace {

// The fakes stand in for the real clients in the game's tests, so they must keep the same
// promises: answers only through the main-thread queue, and the same state afterwards.

TEST(FakeRemoteConfigClientTest, AnswersOnDrainWithTheResponseSet) {
  FakeRemoteConfigClient client;
  client.setDefaults({{"Level1", 1.0}});
  client.setResponse({FetchOutcome::Completed,
                      FetchStatus::Success,
                      FetchFailureReason::None,
                      {{"Level1", std::string("7")}},
                      123.0,
                      0.0});
  std::optional<FetchOutcome> outcome;
  client.fetch(0.0, [&outcome](FetchOutcome o) { outcome = o; });
  EXPECT_EQ(client.lastFetchStatus(), FetchStatus::Pending);
  EXPECT_FALSE(outcome);
  mainThreadQueue().drain();
  EXPECT_EQ(outcome, FetchOutcome::Completed);
  EXPECT_EQ(client.lastFetchTime(), 123.0);
  EXPECT_EQ(client.numberValue("Level1"), 1.0);
  EXPECT_TRUE(client.activate());
  EXPECT_EQ(client.numberValue("Level1"), 7.0);
  EXPECT_EQ(client.fetchRequests(), std::vector<double>{0.0});
}

TEST(FakeRewardedVideoClientTest, AShownVideoClosesOnceWithTheOutcomeGiven) {
  FakeRewardedVideoClient client;
  EXPECT_FALSE(client.isReady("rewardedVideo")) << "nothing is ready before initialisation";
  client.initialize("game", true);
  ASSERT_TRUE(client.isReady("rewardedVideo"));

  std::vector<VideoOutcome> outcomes;
  client.show("rewardedVideo", [&outcomes](VideoOutcome o) { outcomes.push_back(o); });
  EXPECT_TRUE(client.showing());
  EXPECT_FALSE(client.isReady("rewardedVideo"));
  EXPECT_TRUE(client.closeVideo(VideoOutcome::Finished));
  EXPECT_FALSE(client.closeVideo(VideoOutcome::Skipped));
  EXPECT_TRUE(outcomes.empty());
  mainThreadQueue().drain();
  EXPECT_EQ(outcomes, std::vector<VideoOutcome>{VideoOutcome::Finished});

  client.show("rewardedVideo", [&outcomes](VideoOutcome o) { outcomes.push_back(o); });
  mainThreadQueue().drain();
  EXPECT_EQ(outcomes.back(), VideoOutcome::Failed) << "a video that is not ready fails at once";
}

TEST(FakeAccountClientTest, SignUpThenSignInLikeTheRealClient) {
  FakeAccountClient client;
  int changes = 0;
  client.addStateListener([&changes] { ++changes; });
  std::optional<AccountResult> result;
  auto keep = [&result](const AccountResult& r) { result = r; };

  client.createUser("angler@example.com", "secret-1", keep);
  mainThreadQueue().drain();
  ASSERT_EQ(result->outcome, AccountOutcome::Succeeded);
  EXPECT_EQ(changes, 1);
  client.signOut();
  client.signIn("angler@example.com", "secret-2", keep);
  mainThreadQueue().drain();
  EXPECT_EQ(result->error, kWrongCredentials);
  client.cancelNextOperation();
  client.signIn("angler@example.com", "secret-1", keep);
  mainThreadQueue().drain();
  EXPECT_EQ(result->outcome, AccountOutcome::Cancelled);
  EXPECT_FALSE(client.currentUser());
  EXPECT_EQ(changes, 2);
}

TEST(FakeGamesServiceClientTest, ReportsCountOnlyAfterASuccessfulSignIn) {
  FakeGamesServiceClient client;
  std::vector<bool> answers;
  auto keep = [&answers](bool s) { answers.push_back(s); };
  client.reportScore("board", 5, keep);
  client.setSignInSucceeds(false);
  client.signIn(keep);
  mainThreadQueue().drain();
  client.setSignInSucceeds(true);
  client.signIn(keep);
  mainThreadQueue().drain();
  client.reportScore("board", 7, keep);
  mainThreadQueue().drain();
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true}));
  ASSERT_EQ(client.reports().size(), 1u);
  EXPECT_EQ(client.reports()[0].score, 7);
}

}  // namespace
}  // namespace bc
