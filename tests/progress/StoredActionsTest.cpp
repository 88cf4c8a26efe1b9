// Game actions as the save file sees them: each one is one commit, so a kill between its writes
// cannot give a free rod, pay points twice or lose an unlock; sums are made on the stored value
// and checked, so neither another writer nor a hostile price can wreck a balance.
#include <gtest/gtest.h>

#include <limits>

#include "ProgressWorld.h"
#include "TempStore.h"
#include "data/StoredCounters.h"
#include "progress/BuyObjectiveTool.h"

namespace brine::progresstest {
namespace {

BuyObjectiveTool* tool(const std::string& key, int32_t price) {
  auto* buy = bc::GameObject::create("Buy")->addComponent<BuyObjectiveTool>();
  buy->toolName = key;
  buy->toolprice = price;
  return buy;
}

TEST(StoredActions, BuyingIsOneCommitOfCoinsAndOwnership) {
  ProgressWorld world;
  TempStore file;
  bc::Prefs::setInt(Utility::COIN, 400);
  const std::string rod = Utility::rodKey(FishingRod::GOLD_FISHING_ROD);
  const std::uint64_t before = file.commits();
  tool(rod, 150)->Buy();
  EXPECT_EQ(file.commits(), before + 1);
  auto saved = file.reopened();
  EXPECT_EQ(saved->getInt(rod), 1);
  EXPECT_EQ(saved->getInt(std::string(Utility::COIN)), 250);
}

TEST(StoredActions, APurchaseWhoseCoinsCannotBeSavedLeavesNoFreeRodInTheFile) {
  ProgressWorld world;
  TempStore file;
  bc::Prefs::setInt(Utility::COIN, 400);
  file.refuseWritesOf(std::string(Utility::COIN));
  const std::string rod = Utility::rodKey(FishingRod::GOLD_FISHING_ROD);
  tool(rod, 150)->Buy();
  auto saved = file.reopened();
  EXPECT_FALSE(saved->hasKey(rod));
  EXPECT_EQ(saved->getInt(std::string(Utility::COIN)), 400);
  // This run goes on with the purchase made.
  EXPECT_EQ(bc::Prefs::getInt(rod), 1);
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN), 250);
}

TEST(StoredActions, ABrokenPriceBuysNothingAndNeverOverflows) {
  for (const int32_t price : {std::numeric_limits<int32_t>::min(), -1}) {
    ProgressWorld world;
    bc::Prefs::setInt(Utility::COIN, 400);
    const std::string rod = Utility::rodKey(FishingRod::GOLD_FISHING_ROD);
    tool(rod, price)->Buy();
    EXPECT_FALSE(bc::Prefs::hasKey(rod)) << price;
    EXPECT_EQ(bc::Prefs::getInt(Utility::COIN), 400) << price;
    EXPECT_TRUE(bc::Log::contains("is not a price; nothing bought")) << price;
  }
}

TEST(StoredActions, CountersSaturateAndAddToWhatIsStored) {
  ProgressWorld world;
  TempStore file;
  bc::Prefs::setInt(Utility::POINTS, 2000);
  // Another writer (an older copy of the game) moved the total on since this one last read it.
  file.reopened()->setInt(std::string(Utility::POINTS), 2030);
  EXPECT_EQ(addToStored(Utility::POINTS, 50), 2080);
  EXPECT_EQ(file.reopened()->getInt(std::string(Utility::POINTS)), 2080);

  const int32_t top = std::numeric_limits<int32_t>::max();
  const int32_t bottom = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(saturatingAdd(top, 1), top);
  EXPECT_EQ(saturatingAdd(bottom, -1), bottom);
  EXPECT_EQ(saturatingAdd(400, bottom), 400 + bottom);
  bc::Prefs::setInt(Utility::COIN, top - 5);
  EXPECT_EQ(addToStored(Utility::COIN, 250), top);
  EXPECT_FALSE(spendStoredCoins(bottom).has_value());
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN), top);
}

}  // namespace
}  // namespace brine::progresstest
