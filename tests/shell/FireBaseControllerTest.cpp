/*
 * Exercises the controller that joins remote tuning values, analytics events and e-mail accounts
 * to the game. Most tests hand a fake client a response, ask for a fetch, run frames so the answer
 * arrives, then compare the level controller's prices, times and texts with the built-in game
 * table. A value out of range is dropped alone, while a value of the wrong type rejects the whole
 * payload. One test replaces the fake with the desktop client reading real files, and the last
 * ones cover events, sign-in and a duplicate controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include <unistd.h>

#include "ShellWorld.h"
#include "platform/services/HttpRemoteConfigClient.h"
#include "shell/FireBaseController.h"

namespace brine {
namespace {

using testing::ShellWorld;

// Loads the Base scene and keeps plain pointers to its two controllers, which stay valid only
// while this world lives. Cases that need untouched built-in values therefore create a fresh
// Remote each.
struct Remote {
  ShellWorld world;
  FireBaseController* remote = nullptr;
  LevelController* level = nullptr;
  Remote() {
    world.engine.loadScene("Base");
    world.frames(2);
    remote = FireBaseController::instance.get();
    level = LevelController::instance.get();
  }
  // The response must be in place before the request is made. The frames afterwards let the answer
  // come back and be applied, so callers can check the results straight away.
  void fetch(bc::FakeFetchResponse response) {
    world.remote->setResponse(std::move(response));
    remote->GetValueFromServer();
    world.frames(2);
  }
  // Fills in only the values and relies on the fake response's defaults describing a completed
  // fetch.
  static bc::FakeFetchResponse success(bc::RemoteValueMap values) {
    bc::FakeFetchResponse r;
    r.values = std::move(values);
    return r;
  }
};

TEST(FireBaseController, RegistersItsOneDefaultAndChecksItsClients) {
  Remote r;
  ASSERT_NE(r.remote, nullptr);
  ASSERT_EQ(r.world.remote->defaults().size(), 1u);
  EXPECT_EQ(std::get<double>(r.world.remote->defaults().at("Level1")), 1.0);
  EXPECT_EQ(r.world.logCount("Could not resolve"), 0);
}

TEST(FireBaseController, ASuccessfulFetchTunesTheTableAndTheEconomy) {
  Remote r;
  // Choosing level 5 before the fetch gives the controller its own copy of that level, which must
  // not change when the table entry is tuned below.
  r.level->LevelButtonClicked(5);
  const LevelObjective chosen = r.level->currentlevelObjective;
  // Fractions in whole-number fields are cut off, not rounded: 650.9 coins become 650 and 20.7
  // becomes 20.
  bc::RemoteValueMap values{{"CoinForFirstTime", 650.9},  {"StrongerLineCoinAmount", 70.0}, {"ExtraMinuiteCoinAmount", 20.7},
                            {"Level5", 2.25},             {"Level_Time_5", 150.0},          {"TornTime0", 4.5},
                            {"DecreaseDifficulty", 0.75}, {"TutorialText_1", "Cast!"},      {"TutorialText_7", "Hold on"}};
  // FishingRod3 is left out on purpose to show that one missing price keeps its built-in value
  // while its neighbours change.
  for (int i = 0; i < 20; ++i)
    if (i != 3) values["FishingRod" + std::to_string(i)] = 100.0 * i;
  for (int n = 1; n <= 20; ++n) {
    // try_emplace does not overwrite, so the special values above survive: Level5 stays 2.25,
    // while Level1 becomes 1.0 + 1 = 2.0.
    values.try_emplace("Level" + std::to_string(n), 1.0 + n);
    values.try_emplace("Level_Time_" + std::to_string(n), 60.0 * n);
    // Torn times count from 0 where the other two keys count from 1, so TornTime0 belongs with
    // Level1 and Level_Time_1.
    values.try_emplace("TornTime" + std::to_string(n - 1), 3.0);
  }
  bc::Ref<bc::InputField> email = bc::GameObject::create("email")->addComponent<bc::InputField>();
  // Once assigned, this field receives the fetched Level1 value as text, which the test reads back
  // further down.
  r.remote->inputFieldEmail = email;
  r.fetch(Remote::success(values));

  EXPECT_EQ(r.world.logCount("Fetch completed successfully!"), 1);
  EXPECT_EQ(r.world.logCount("Remote data loaded and ready (last fetch time "), 1);
  EXPECT_EQ(r.world.logCount("Value From Server2"), 1);
  EXPECT_EQ(r.level->startCoinAmount, 650);
  EXPECT_EQ(r.level->buyBetterLineCoinAmount, 70);
  EXPECT_EQ(r.level->buyExtraTime, 20);
  EXPECT_EQ(r.level->priceRod[3], gameTable().rodPrices[3]);  // missing: the built-in price stays
  EXPECT_EQ(r.level->priceRod[19], 1900);
  EXPECT_FLOAT_EQ(r.level->allLevelObjective[4].difficulty, 2.25f);
  EXPECT_FLOAT_EQ(r.level->allLevelObjective[4].totaltime, 150.0f);
  EXPECT_FLOAT_EQ(r.level->allLevelObjective[0].torn_Time, 4.5f);  // TornTime0 tunes level 1
  EXPECT_FLOAT_EQ(r.level->allLevelObjective[0].difficulty, 2.0f);  // Level1 tunes level 1
  EXPECT_FLOAT_EQ(r.level->decreaseDifficulty, 0.75f);
  ASSERT_EQ(r.level->tutorialTextList.size(), 7u);
  EXPECT_EQ(r.level->tutorialTextList[0], "Cast!");
  EXPECT_EQ(r.level->tutorialTextList[1], gameTable().tutorialTexts[1]);  // missing: the built-in lesson
  EXPECT_EQ(r.level->tutorialTextList[6], "Hold on");
  EXPECT_EQ(email->text(), "2");  // "Level1" as text
  EXPECT_EQ(r.level->currentlevelObjective, chosen);  // the chosen level keeps its copy
  EXPECT_EQ(r.level->allLevelObjective[20], gameTable().levels[20]);  // the teaser is not tuned
  // One fetch asked with expiry 0, one refresh after activating.
  ASSERT_EQ(r.world.remote->fetchRequests().size(), 2u);
  // An expiry of 0 asks for fresh values at once instead of accepting ones cached earlier.
  EXPECT_EQ(r.world.remote->fetchRequests()[0], 0.0);
}

TEST(FireBaseController, ValuesThatWouldBreakTheTableKeepItsValueAndNameTheKey) {
  // As a double this is finite, but it lies far beyond the range of the float fields. At the other
  // end, 1e-50 is above 0 as a double and becomes 0 as a float, so a check made before the
  // conversion would let it through.
  const double huge = 1e300;
  const struct {
    const char* key;
    bc::RemoteValue value;  // a missing key is the absent row
    bool present;
  } cases[] = {{"Level3", 0.0, true}, {"Level3", -1.5, true}, {"Level3", huge, true}, {"Level3", 1e-50, true},
               {"Level_Time_3", 0.0, true}, {"Level_Time_3", -60.0, true}, {"TornTime2", -0.1, true},
               {"TornTime2", 0.0, false}, {"Level_Time_3", 0.0, false}};
  for (const auto& c : cases) {
    Remote r;
    bc::RemoteValueMap values;
    // Every key starts with a sound value, so exactly one is bad in each case and exactly one
    // warning can be attributed to it.
    for (int n = 1; n <= 20; ++n) {
      values["Level" + std::to_string(n)] = 2.0;
      values["Level_Time_" + std::to_string(n)] = 90.0;
      values["TornTime" + std::to_string(n - 1)] = 3.0;
    }
    values.erase(c.key);
    if (c.present) values[c.key] = c.value;
    // All three tested keys tune the level at index 2: Level3 and Level_Time_3 count from 1,
    // TornTime2 from 0.
    const LevelObjective before = gameTable().levels[2];
    r.fetch(Remote::success(values));
    const LevelObjective& after = r.level->allLevelObjective[2];
    const std::string key = c.key;
    // Picks the one field that the key controls, so that the two sound values applied to the same
    // level are not compared with the built-in ones.
    const float kept = key == "Level3" ? after.difficulty : key == "TornTime2" ? after.torn_Time : after.totaltime;
    const float designed = key == "Level3" ? before.difficulty : key == "TornTime2" ? before.torn_Time : before.totaltime;
    EXPECT_EQ(kept, designed) << key;
    EXPECT_EQ(r.world.logCount("Remote value " + key + " is missing or not above 0"), 1) << key;
    EXPECT_FLOAT_EQ(r.level->allLevelObjective[3].difficulty, 2.0f);  // the others are tuned
  }
}

// Every economy value, each with a payload that would strand or pay the player: the built-in
// value stays and one line names the key; the rest of the payload still applies.
TEST(FireBaseController, EconomyValuesThatWouldStrandOrPayThePlayerKeepTheBuiltInValue) {
  // Built-in values as the level controller holds them before any fetch.
  const auto rod = [](std::size_t i) { return [i] { return double(gameTable().rodPrices[i]); }; };
  const auto fixed = [](double v) { return [v] { return v; }; };
  // Describes one economy value: its remote key, a sound replacement, how to read it from the
  // level controller and what it is before any fetch. A new economy value needs one more row to be
  // tried with every bad payload.
  struct Field {
    const char* key;
    double tuned;  // a sound value, applied when the payload carries it
    std::function<double(const LevelController&)> read;
    std::function<double()> builtIn;
  };
  const Field fields[] = {
      {"CoinForFirstTime", 650.0, [](const LevelController& l) { return l.startCoinAmount; }, fixed(400.0)},
      {"StrongerLineCoinAmount", 70.0, [](const LevelController& l) { return l.buyBetterLineCoinAmount; }, fixed(50.0)},
      {"ExtraMinuiteCoinAmount", 60.0, [](const LevelController& l) { return l.buyExtraTime; }, fixed(50.0)},
      {"FishingRod0", 10.0, [](const LevelController& l) { return l.priceRod[0]; }, rod(0)},
      {"FishingRod3", 99.0, [](const LevelController& l) { return l.priceRod[3]; }, rod(3)},
      {"FishingRod19", 250.0, [](const LevelController& l) { return l.priceRod[19]; }, rod(19)},
      {"DecreaseDifficulty", 0.75, [](const LevelController& l) { return l.decreaseDifficulty; }, fixed(0.5)},
  };
  // 1e300 * 1e300 overflows to infinity, which gives the non-finite case. The missing row is an
  // empty optional, so it removes the key instead of sending a value.
  const struct {
    const char* name;
    std::optional<bc::RemoteValue> value;  // empty: the key is missing
  } payloads[] = {{"missing", std::nullopt}, {"negative", -100000.0}, {"huge", 1e12}, {"not finite", 1e300 * 1e300},
                  {"wrong type", bc::RemoteValue{"lots"}}};
  for (const Field& field : fields) {
    for (const auto& payload : payloads) {
      Remote r;
      bc::RemoteValueMap values;
      // Begins with a payload in which every field is sound, then spoils only the one under test,
      // so the others show whether the rest was applied.
      for (const Field& f : fields) values[f.key] = f.tuned;
      values.erase(field.key);
      if (payload.value) values[field.key] = *payload.value;
      r.fetch(Remote::success(values));
      const std::string what = std::string(field.key) + " " + payload.name;
      EXPECT_DOUBLE_EQ(field.read(*r.level), field.builtIn()) << what;
      // The space after the key ends it, so a line about a longer key with the same beginning is
      // not counted.
      EXPECT_EQ(r.world.logCount("Remote value " + std::string(field.key) + " "), 1) << what;
      // Text that is not a number rejects the payload as a whole, so the other fields also stay
      // built-in. The remaining four payloads lose only their own field.
      const bool applied = std::string(payload.name) != "wrong type";
      EXPECT_EQ(r.world.logCount("Fetch completed successfully!"), applied ? 1 : 0) << what;
      EXPECT_EQ(r.world.logCount("Remote data loaded and ready"), applied ? 1 : 0) << what;
      for (const Field& other : fields) {
        if (&other == &field) continue;
        EXPECT_DOUBLE_EQ(other.read(*r.level), applied ? other.tuned : other.builtIn()) << what;
      }
    }
  }
}

TEST(FireBaseController, MissingOrBlankLessonTextsKeepTheBuiltInLessons) {
  Remote r;
  // Lesson 2 is missing and lesson 3 holds only spaces. Both count as no text, so each keeps its
  // built-in lesson and writes its own line.
  r.fetch(Remote::success({{"TutorialText_1", "Cast!"}, {"TutorialText_3", "  "}}));
  const GameTable& table = gameTable();
  ASSERT_GE(r.level->tutorialTextList.size(), 3u);
  EXPECT_EQ(r.level->tutorialTextList[0], "Cast!");
  EXPECT_EQ(r.level->tutorialTextList[1], table.tutorialTexts[1]);
  EXPECT_EQ(r.level->tutorialTextList[2], table.tutorialTexts[2]);
  EXPECT_EQ(r.world.logCount("Remote value TutorialText_2 "), 1);
  EXPECT_EQ(r.world.logCount("Remote value TutorialText_3 "), 1);
}

TEST(FireBaseController, RemoteTimesLongerThanADayAreRefusedBeforeAnyClockUsesThem) {
  for (const char* key : {"Level_Time_3", "TornTime2"}) {
    Remote r;
    // Only the tested key is sent. The same level's other values are missing and stay built-in.
    bc::RemoteValueMap values;
    values[key] = 3.4e38;  // the largest float: cast to int anywhere, it is undefined behaviour
    const LevelObjective before = gameTable().levels[2];
    r.fetch(Remote::success(values));
    const LevelObjective& after = r.level->allLevelObjective[2];
    EXPECT_EQ(std::string(key) == "TornTime2" ? after.torn_Time : after.totaltime,
              std::string(key) == "TornTime2" ? before.torn_Time : before.totaltime)
        << key;
    EXPECT_EQ(r.world.logCount(std::string("Remote value ") + key + " is longer than a day"), 1) << key;
  }
  Remote r;
  bc::RemoteValueMap values;
  // The limit itself is accepted, so the check refuses only times above kLongestSeconds.
  values["Level_Time_3"] = LevelObjective::kLongestSeconds;  // a day is still a time
  r.fetch(Remote::success(values));
  EXPECT_EQ(r.level->allLevelObjective[2].totaltime, LevelObjective::kLongestSeconds);
}

TEST(FireBaseController, ANumberKeyHoldingTextChangesNothing) {
  Remote r;
  const GameTable& table = gameTable();
  // The other two values are sound and would change the coins and level 2 if they were applied one
  // by one. All keys must be checked before the first is written.
  r.fetch(Remote::success({{"FishingRod2", "cheap"}, {"CoinForFirstTime", 900.0}, {"Level2", 3.0}}));
  EXPECT_EQ(r.world.logCount("Fetch encountered an error."), 1);
  EXPECT_EQ(r.world.logCount("Fetch completed successfully!"), 0);  // nothing was applied
  EXPECT_EQ(r.world.logCount("Remote data loaded"), 0);
  EXPECT_EQ(r.world.logCount("Remote value FishingRod2 is not a number"), 1);
  EXPECT_EQ(r.level->startCoinAmount, 400);
  EXPECT_EQ(r.level->priceRod, table.rodPrices);
  EXPECT_EQ(r.level->allLevelObjective, table.levels);
  // A number written as text is still a number.
  r.fetch(Remote::success({{"CoinForFirstTime", " 900 "}}));
  EXPECT_EQ(r.level->startCoinAmount, 900);
}

TEST(FireBaseController, FailedFetchesOnlyWriteTheirLines) {
  // Outcome, status and reason vary separately because each can stop a fetch: a completed call
  // whose status is still pending must apply nothing either.
  const struct {
    bc::FetchOutcome outcome;
    bc::FetchStatus status;
    bc::FetchFailureReason reason;
    std::vector<const char*> lines;
  } cases[] = {
      {bc::FetchOutcome::Cancelled, bc::FetchStatus::Failure, bc::FetchFailureReason::Error,
       {"Fetch canceled.", "Fetch failed for unknown reason"}},
      {bc::FetchOutcome::Failed, bc::FetchStatus::Failure, bc::FetchFailureReason::Throttled,
       {"Fetch encountered an error.", "Fetch throttled until 1970-01-01 01:00:00 UTC"}},
      {bc::FetchOutcome::Completed, bc::FetchStatus::Pending, bc::FetchFailureReason::None,
       {"Latest Fetch call still pending."}},
      {bc::FetchOutcome::Failed, bc::FetchStatus::Failure, bc::FetchFailureReason::None, {"Fetch encountered an error."}},
  };
  for (const auto& c : cases) {
    Remote r;
    bc::FakeFetchResponse response;
    response.outcome = c.outcome;
    response.status = c.status;
    response.reason = c.reason;
    // Counted in seconds from the Unix epoch, 3600 is one hour after midnight on 1 January 1970,
    // which is the time in the throttled line.
    response.throttleEndTime = 3600.0;
    // A valid value travels with each failure. If it were applied, the starting coins would be 5
    // instead of 400.
    response.values = {{"CoinForFirstTime", 5.0}};
    r.fetch(response);
    for (const char* line : c.lines) EXPECT_EQ(r.world.logCount(line), 1) << line;
    EXPECT_EQ(r.world.logCount("Fetch completed successfully!"), 0);
    EXPECT_EQ(r.world.logCount("Remote data loaded"), 0);
    EXPECT_EQ(r.world.remote->activations(), 0);
    EXPECT_EQ(r.level->startCoinAmount, 400);
  }
}

// The desktop client reading a payload file: what it refuses is a failed fetch to the game.
TEST(FireBaseController, ABrokenPayloadIsAFailedFetchThatChangesNothing) {
  // The process id keeps test runs going on at the same time from writing to each other's payload
  // file.
  const auto dir = std::filesystem::temp_directory_path() / ("brinecast-payload-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The padding alone is 1 MiB, so the file is larger than that while still being well-formed JSON
  // with a usable coin value. Size is the only reason to refuse it.
  const std::string big = "{\"CoinForFirstTime\": 5, \"pad\": \"" + std::string(1024 * 1024, 'x') + "\"}";
  const struct {
    const char* name;
    std::string payload;
  } cases[] = {{"array", "[1, 2, 3]"},
               {"not json", "CoinForFirstTime=5"},
               {"too large", big},
               {"wrong type", R"({"CoinForFirstTime": 5, "Level2": [3]})"},
               {"nested", R"({"CoinForFirstTime": {"value": 5}})"}};
  for (const auto& c : cases) {
    Remote r;
    const auto file = dir / "remote.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the client opens the file.
    std::ofstream(file, std::ios::trunc) << c.payload;
    // The swap comes after the scene has loaded and before the request, so the fetch goes to the
    // file client and not to the fake.
    services().remoteConfig = std::make_shared<bc::HttpRemoteConfigClient>(file.string());
    r.remote->GetValueFromServer();
    // The file is read on the client's worker; its answer comes back through the frame.
    for (int i = 0; i < 5000 && r.world.logCount("Fetch encountered") + r.world.logCount("Fetch completed") == 0; ++i) {
      // The worker's answer is delivered during a frame, so frames must keep running while the
      // test waits. With 2 ms of sleep each, 5000 rounds allow at least 10 seconds before the
      // checks below report a missing answer.
      r.world.frames(1);
      ::usleep(2000);
    }
    EXPECT_EQ(r.world.logCount("Fetch encountered an error."), 1) << c.name;
    EXPECT_EQ(r.world.logCount("Remote data loaded"), 0) << c.name;
    EXPECT_EQ(r.level->startCoinAmount, 400) << c.name;
    EXPECT_EQ(r.level->allLevelObjective, gameTable().levels) << c.name;
  }
  std::filesystem::remove_all(dir);
}

TEST(FireBaseController, LevelEventsGoToAnalytics) {
  Remote r;
  // Sending level 5 twice must record two events, since repeats are not merged.
  r.remote->FireLevelLogEvent(5);
  r.remote->FireLevelLogEvent(5);
  r.remote->EventFire1();
  EXPECT_EQ(r.world.analytics->events(), (std::vector<std::string>{"Level5", "Level5", "TestGameStart"}));
}

TEST(FireBaseController, SignInFailuresSayTheSameAndNoPasswordIsLogged) {
  Remote r;
  bc::Ref<bc::InputField> email = bc::GameObject::create("email")->addComponent<bc::InputField>();
  bc::Ref<bc::InputField> password = bc::GameObject::create("password")->addComponent<bc::InputField>();
  r.remote->inputFieldEmail = email;
  r.remote->inputFieldPassword = password;

  email->setText("angler@example.com");
  password->setText("Secret-Tide-42");
  // Creating the account also signs the user in, which is why one call produces both log lines and
  // fills user.
  r.remote->SignUpUSer();
  r.world.frames(2);
  EXPECT_EQ(r.world.logCount("Firebase user created successfully: "), 1);
  EXPECT_EQ(r.world.logCount("Signed in "), 1);
  EXPECT_TRUE(r.remote->user.has_value());
  // Signing out at the account client, not through the controller, shows that the controller
  // follows account changes by itself and clears its user.
  r.world.accounts->signOut();
  r.world.frames(1);
  EXPECT_EQ(r.world.logCount("Signed out "), 1);
  EXPECT_FALSE(r.remote->user.has_value());

  // The first row is a known account with a wrong password, the second an unknown account. Both
  // must give the same message, so the answer does not tell which addresses have an account.
  const struct {
    const char* email;
    const char* password;
  } failures[] = {{"angler@example.com", "Wrong-Tide-43"}, {"nobody@example.com", "Secret-Tide-42"}};
  for (const auto& f : failures) {
    email->setText(f.email);
    password->setText(f.password);
    r.remote->SighnInUser();
    EXPECT_EQ(password->text(), "");  // not kept in the field after use
    r.world.frames(2);
  }
  EXPECT_EQ(r.world.logCount("SignInWithEmailAndPasswordAsync encountered an error: wrong e-mail or password"), 2);
  // The password field was emptied by the attempts above, so both fields are filled again before
  // the correct sign-in.
  email->setText("angler@example.com");
  password->setText("Secret-Tide-42");
  r.remote->SighnInUser();
  r.world.frames(2);
  EXPECT_EQ(r.world.logCount("User signed in successfully: "), 1);
  // Runs last so that it covers the lines of every attempt. Both passwords contain "Tide", and
  // "$argon2" is how an encoded Argon2 hash begins, so neither a password nor its hash can be in
  // the log.
  for (const std::string& line : bc::Log::lines()) {
    EXPECT_EQ(line.find("Tide"), std::string::npos) << line;
    EXPECT_EQ(line.find("$argon2"), std::string::npos) << line;
  }
}

TEST(FireBaseController, ASecondControllerRemovesItself) {
  Remote r;
  // The user signs in before the second load, so a second controller that announced the current
  // user would raise the count of this line to 2.
  r.world.accounts->setSignedInUser({"u-7", "Skipper", "skipper@example.com"});
  r.world.frames(1);
  ASSERT_EQ(r.world.logCount("Signed in u-7"), 1);
  bc::Ref<FireBaseController> first = r.remote;
  r.world.engine.loadScene("Base");
  r.world.frames(2);
  // The reference still holds, so the first controller outlived the scene change, and the checks
  // after it show that it kept both its place as the instance and its user's name.
  EXPECT_TRUE(first);
  EXPECT_EQ(FireBaseController::instance, first);
  EXPECT_EQ(r.world.countComponents<FireBaseController>(), 1);
  EXPECT_EQ(r.world.logCount("Signed in u-7"), 1);
  EXPECT_EQ(first->displayname, "Skipper");
}

}  // namespace
}  // namespace brine
