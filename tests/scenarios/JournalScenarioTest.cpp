// The fish journal as a player meets it: the first tuna of level 1 is weighed on the task-complete
// card and written into the journal, whose page then shows it while other kinds stay dark.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "GameRun.h"
#include "LevelOneRoad.h"
#include "data/FishJournal.h"
#include "data/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"
#include "shell/GameServices.h"
#include "shell/LocalClock.h"

namespace brine {
namespace {

using testing::GameRun;

// 2026-12-25 10:00 UTC, one hour east.
constexpr std::int64_t kChristmasMorning = kUnixEpochTicks + 1'798'192'800LL * kTicksPerSecond;

const bc::GameObject* findObject(const std::string& name) {
  const bc::GameObject* found = nullptr;
  bc::Engine::current()->forEachObject([&](bc::GameObject& o) {
    if (!found && o.name() == name) found = &o;
  });
  return found;
}

std::string textOf(const std::string& name) {
  const bc::GameObject* o = findObject(name);
  const bc::Text* text = o ? o->getComponent<bc::Text>() : nullptr;
  return text ? text->text : std::string("<no " + name + ">");
}

const std::string kLevelOne = std::string(testing::kLevelOneToTheCatch) + "wait 0.5\n";

class JournalScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    bc::Log::clear();
    clearServiceOverrides();
    serviceOverrides().clock = std::make_shared<FixedLocalClock>(kChristmasMorning, kTicksPerHour);
  }
  void TearDown() override { clearServiceOverrides(); }
};

TEST_F(JournalScenario, ALandedFishIsWeighedAndWrittenIntoTheJournal) {
  const std::string dataDir = testing::freshDataDir("journal");
  std::ofstream(dataDir + "/settings.json") << R"({"forceOffline": true})";
  float firstKg = 0.0f;
  {
    GameRun run(dataDir);
    ASSERT_EQ(run.play(std::string(kLevelOne) + "quit\n"), 0) << run.runtime->script().error();
    const JournalPage tuna = journalPage(FishType::TUNA);
    EXPECT_EQ(tuna.landed, 1);
    EXPECT_EQ(tuna.firstDate, "2026-12-25");
    EXPECT_EQ(tuna.lastDate, "2026-12-25");
    // The fight lasted as long as the play scene says, and the weight is in the tuna's range.
    EXPECT_GT(tuna.bestFightCentiseconds, 100);
    EXPECT_GE(tuna.heaviestGrams, 20000);
    EXPECT_LE(tuna.heaviestGrams, 250000);
    firstKg = static_cast<float>(tuna.heaviestGrams) / 1000.0f;
    EXPECT_EQ(textOf("fishWeight"), weightText(firstKg));
    // The first of a kind sets the records without a "new record" note.
    EXPECT_FALSE(findObject("newRecord")->activeSelf());
  }
  {
    GameRun run(dataDir);
    ASSERT_EQ(run.play(std::string(kLevelOne) + "quit\n"), 0) << run.runtime->script().error();
    EXPECT_EQ(journalPage(FishType::TUNA).landed, 2);
    EXPECT_EQ(journalPage(FishType::TUNA).firstDate, "2026-12-25");
  }
  {
    GameRun run(dataDir);
    ASSERT_EQ(run.play("waitfor Scene loaded: MainMenu 10\n"
                       "wait 0.5\n"
                       "click Journal\n"
                       "wait 0.2\n"
                       "quit\n"),
              0)
        << run.runtime->script().error();
    EXPECT_EQ(textOf("Summary"), "1 of 14 kinds caught");
    EXPECT_EQ(textOf("FishName"), "Swordfish");
    EXPECT_EQ(textOf("Details").rfind("Not caught yet.", 0), 0u);
  }
  {
    GameRun run(dataDir);
    // The tuna (value 4) is four pages on.
    ASSERT_EQ(run.play("waitfor Scene loaded: MainMenu 10\n"
                       "wait 0.5\n"
                       "click Journal\n"
                       "click NextFish\nclick NextFish\nclick NextFish\nclick NextFish\n"
                       "wait 0.2\n"
                       "quit\n"),
              0)
        << run.runtime->script().error();
    EXPECT_EQ(textOf("Page"), "5 / 14");
    EXPECT_EQ(textOf("FishName"), "Tuna");
    const std::string details = textOf("Details");
    EXPECT_NE(details.find("Landed: 2"), std::string::npos) << details;
    EXPECT_NE(details.find("First caught: 2026-12-25"), std::string::npos) << details;
  }
}

}  // namespace
}  // namespace brine
