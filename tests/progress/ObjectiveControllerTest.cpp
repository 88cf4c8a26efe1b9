// The objective screen over the real scene: set-up, the continue gate, the warning markers, the
// rod walk, the change-rod button rule and purchases, one row per situation.
#include <algorithm>
#include <optional>
#include <ostream>
#include <set>

#include "ProgressWorld.h"
#include "content/scenes/ObjectiveScene.h"
#include "progress/BuyObjectiveTool.h"
#include "progress/ObjectiveController.h"

namespace brine::progresstest {
namespace {

using R = FishingRod;
using B = BiatType;

enum class Act { ChangeRod, BuyRod, BuyBait, Continue };
struct Step {
  Act act;
  int arg = 0;
};

struct Expect {
  bool continueShown = false;
  std::set<int> warnings;       // tiles whose warning marker is shown
  int selected = -1;            // the tile with its selection highlight, -1 for none
  int baitPanel = -1;           // the bait panel shown, -1 for none
  bool baitBuyShown = false;    // that panel's buy button
  std::string rodShown;         // the rod panel's name label
  std::optional<R> currentRod;  // LevelController.currentRod
  bool changeRodShown = false;
  int coins = -1;  // balance afterwards, -1: not checked
  bool popUp = false;
  int rodAttempts = -1;       // "fishingRodNo" lines, -1: not checked
  std::optional<R> levelRod;  // the working copy's rod afterwards
};

struct Row {
  const char* name;
  LevelObjective level;
  std::vector<std::string> owned;
  int32_t finished = 0;
  int32_t coins = 0;
  std::vector<Step> steps;
  void (*expect)(Expect&) = nullptr;  // fills in what differs from the defaults
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

std::string rod(R r) { return Utility::rodKey(r); }
std::string bait(B b) { return Utility::baitKey(b); }

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"everything owned: continue at once on the first task",
       level(3, R::FISHING_ROD, {}, {task(B::CHUM)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       0,
       0,
       {},
       [](Expect& e) {
         e.continueShown = true;
         e.baitPanel = 0;
         e.rodShown = "FISHING ROD";
         e.currentRod = R::FISHING_ROD;
       }},
      {"second bait missing: it is selected with its buy button and the only marker",
       level(4, R::FISHING_ROD, {}, {task(B::CHUM), task(B::CRAW)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       0,
       0,
       {},
       [](Expect& e) {
         e.warnings = {1};
         e.selected = 1;
         e.baitPanel = 1;
         e.baitBuyShown = true;
         e.rodShown = "FISHING ROD";
       }},
      {"first and third missing: the first is selected, the third keeps the marker",
       level(7, R::FISHING_ROD, {}, {task(B::CRAW), task(B::CHUM), task(B::LEECHES)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       0,
       0,
       {},
       [](Expect& e) {
         e.warnings = {2};
         e.selected = 0;
         e.baitPanel = 0;
         e.baitBuyShown = true;
         e.rodShown = "FISHING ROD";
       }},
      {"level rod missing, button shown: the first owned usable rod comes into hand",
       level(6, R::OLD_FISHING_ROD,
             {R::OLD_FISHING_ROD, R::FISHING_ROD, R::DOUBLE_FLOATED_FISHING_ROD, R::TRIPLE_FLOATED_FISHING_ROD,
              R::BEAM_BALANCE_FISHING_ROD},
             {task(B::CHUM)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       0,
       0,
       {{Act::Continue}},
       [](Expect& e) {
         e.continueShown = true;
         e.warnings = {0};
         e.baitPanel = 0;
         e.rodShown = "FISHING ROD";
         e.currentRod = R::FISHING_ROD;
         e.changeRodShown = true;
         e.levelRod = R::FISHING_ROD;
       }},
      {"level rod missing, button hidden: no continue, tile 0 warns, Continue keeps the rod",
       level(2, R::OLD_FISHING_ROD, {R::OLD_FISHING_ROD, R::FISHING_ROD}, {task(B::CHUM)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       0,
       0,
       {{Act::Continue}},
       [](Expect& e) {
         e.warnings = {0};
         e.baitPanel = 0;
         e.rodShown = "OLD FISHING ROD";
         e.levelRod = R::OLD_FISHING_ROD;
       }},
      {"stored 4 (L = 5): the walk skips the copper rod",
       level(5, R::FISHING_ROD,
             {R::FISHING_ROD, R::DOUBLE_FLOATED_FISHING_ROD, R::COPPER_FISHING_ROD, R::SILVER_FISHING_ROD, R::STEEL_FISHING_ROD},
             {task(B::CHUM)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       4,
       0,
       {{Act::ChangeRod}, {Act::ChangeRod}},
       [](Expect& e) {
         e.continueShown = true;
         e.baitPanel = 0;
         e.rodShown = "SILVER FISHING ROD";
         e.currentRod = R::SILVER_FISHING_ROD;
         e.changeRodShown = true;
         e.rodAttempts = 3;
       }},
      {"stored 5 (L = 6): the walk shows the copper rod",
       level(5, R::FISHING_ROD,
             {R::FISHING_ROD, R::DOUBLE_FLOATED_FISHING_ROD, R::COPPER_FISHING_ROD, R::SILVER_FISHING_ROD, R::STEEL_FISHING_ROD},
             {task(B::CHUM)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       5,
       0,
       {{Act::ChangeRod}, {Act::ChangeRod}},
       [](Expect& e) {
         e.continueShown = true;
         e.baitPanel = 0;
         e.rodShown = "COPPER FISHING ROD";
         e.currentRod = R::COPPER_FISHING_ROD;
         e.changeRodShown = true;
         e.rodAttempts = 2;
       }},
      {"L = 3: presses show the second rod, skip the locked third and wrap to the first",
       level(3, R::FISHING_ROD, {R::FISHING_ROD, R::DOUBLE_FLOATED_FISHING_ROD, R::COPPER_FISHING_ROD}, {task(B::CHUM)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       2,
       0,
       {{Act::ChangeRod}, {Act::ChangeRod}},
       [](Expect& e) {
         e.continueShown = true;
         e.baitPanel = 0;
         e.rodShown = "FISHING ROD";
         e.currentRod = R::FISHING_ROD;
         e.rodAttempts = 3;
       }},
      {"only held-back rods: one pass of attempts, the panel unchanged",
       level(3, R::FISHING_ROD, {R::COPPER_FISHING_ROD, R::GOBLIN_ROD, R::TRIGGER_ROD}, {task(B::CHUM)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       0,
       0,
       {{Act::ChangeRod}},
       [](Expect& e) {
         e.continueShown = true;
         e.baitPanel = 0;
         e.rodShown = "FISHING ROD";
         e.currentRod = R::FISHING_ROD;
         e.rodAttempts = 3;
       }},
      {"four usable rods at L = 5 hide the change-rod button",
       level(5, R::FISHING_ROD, {R::FISHING_ROD, R::GOLD_FISHING_ROD, R::SILVER_FISHING_ROD, R::STEEL_FISHING_ROD},
             {task(B::CHUM)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       4,
       0,
       {},
       [](Expect& e) {
         e.continueShown = true;
         e.baitPanel = 0;
         e.rodShown = "FISHING ROD";
         e.currentRod = R::FISHING_ROD;
       }},
      {"four usable rods at L = 6 show it",
       level(6, R::FISHING_ROD, {R::FISHING_ROD, R::GOLD_FISHING_ROD, R::SILVER_FISHING_ROD, R::STEEL_FISHING_ROD},
             {task(B::CHUM)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       5,
       0,
       {},
       [](Expect& e) {
         e.continueShown = true;
         e.baitPanel = 0;
         e.rodShown = "FISHING ROD";
         e.currentRod = R::FISHING_ROD;
         e.changeRodShown = true;
       }},
      {"150 coins buy the level's 150-coin rod: it comes into hand and Continue opens",
       level(8, R::FISHING_ROD, {}, {task(B::CHUM)}),
       {bait(B::CHUM)},
       0,
       150,
       {{Act::BuyRod}},
       [](Expect& e) {
         e.continueShown = true;
         e.baitPanel = 0;
         e.rodShown = "FISHING ROD";
         e.currentRod = R::FISHING_ROD;
         e.coins = 0;
       }},
      {"149 coins are too few: the pop-up, no key, no charge",
       level(8, R::FISHING_ROD, {}, {task(B::CHUM)}),
       {bait(B::CHUM)},
       0,
       149,
       {{Act::BuyRod}},
       [](Expect& e) {
         e.warnings = {0};
         e.baitPanel = 0;
         e.rodShown = "FISHING ROD";
         e.coins = 149;
         e.popUp = true;
       }},
      {"buying the missing bait opens Continue",
       level(4, R::FISHING_ROD, {}, {task(B::CHUM), task(B::CRAW)}),
       {rod(R::FISHING_ROD), bait(B::CHUM)},
       0,
       100,
       {{Act::BuyBait, 1}},
       [](Expect& e) {
         e.continueShown = true;
         e.selected = 1;
         e.baitPanel = 1;
         e.rodShown = "FISHING ROD";
         e.currentRod = R::FISHING_ROD;
         e.coins = 80;
       }},
  };
  return table;
}

class ObjectiveScreen : public ::testing::TestWithParam<Row> {};

TEST_P(ObjectiveScreen, Behaves) {
  const Row& row = GetParam();
  ProgressWorld world;
  for (const auto& key : row.owned) ProgressWorld::own(key);
  ProgressWorld::setCoins(row.coins);
  ProgressWorld::setFinished(row.finished);
  world.controller->currentlevelObjective = row.level;
  world.controller->currentRod = R::OLD_FISHING_ROD;
  world.open("Objective", buildObjectiveScene);
  world.seconds(1.2f);  // one frame, and the second the set-up waits on a missing bait

  ObjectiveController* screen = ObjectiveController::instance.get();
  ASSERT_NE(screen, nullptr);
  for (const Step& step : row.steps) {
    switch (step.act) {
      case Act::ChangeRod:
        screen->ChangeRod();
        break;
      case Act::BuyRod:
        screen->fishingRodBase->getComponent<BuyObjectiveTool>()->Buy();
        break;
      case Act::BuyBait:
        screen->listBiat[static_cast<std::size_t>(step.arg)]->getComponent<BuyObjectiveTool>()->Buy();
        break;
      case Act::Continue:
        screen->Continue();
        break;
    }
    world.frames(6);
  }

  Expect e;
  row.expect(e);
  const int tiles = static_cast<int>(screen->objectiveFishImage.size());
  const int tasks = static_cast<int>(row.level.allTask.size());
  EXPECT_EQ(shown(screen->continueButton.get()), e.continueShown);
  for (int t = 0; t < tiles; ++t) {
    bc::GameObject* tile = screen->objectiveFishImage[static_cast<std::size_t>(t)].get();
    EXPECT_EQ(shown(tile), t < tasks) << "tile " << t;
    EXPECT_EQ(shown(tile->child(3)), e.warnings.count(t) == 1) << "warning on tile " << t;
    EXPECT_EQ(shown(tile->child(1)) && shown(tile->child(2)), t == e.selected) << "highlight on tile " << t;
    bc::GameObject* panel = screen->listBiat[static_cast<std::size_t>(t)].get();
    EXPECT_EQ(shown(panel), t == e.baitPanel) << "bait panel " << t;
  }
  if (e.baitPanel >= 0) {
    EXPECT_EQ(shown(screen->listBiat[static_cast<std::size_t>(e.baitPanel)]->child(3)), e.baitBuyShown);
  }
  EXPECT_EQ(labelOf(screen->fishingRodBase->child(1)), e.rodShown);
  if (e.currentRod) {
    EXPECT_EQ(world.controller->currentRod, *e.currentRod);
  }
  EXPECT_EQ(shown(screen->changeRodButton.get()), e.changeRodShown);
  if (e.coins >= 0) {
    EXPECT_EQ(ProgressWorld::coins(), e.coins);
  }
  EXPECT_EQ(shown(screen->notEnoughCoinPopUp.get()), e.popUp);
  EXPECT_EQ(bc::Log::contains("NOt Enough Coin"), e.popUp);
  if (e.popUp) {
    EXPECT_FALSE(bc::Prefs::hasKey(Utility::rodKey(row.level.fishingRod)));
  }
  if (e.rodAttempts >= 0) {
    const auto& lines = bc::Log::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with("fishingRodNo"); }),
              e.rodAttempts);
  }
  if (e.levelRod) {
    EXPECT_EQ(world.controller->currentlevelObjective.fishingRod, *e.levelRod);
  }
  EXPECT_EQ(ProgressWorld::coins() == row.coins, e.coins < 0 || e.coins == row.coins) << "charged although nothing was bought";
}

INSTANTIATE_TEST_SUITE_P(Rows, ObjectiveScreen, ::testing::ValuesIn(rows()), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

// Labels of the screen, with what the player reads for a level of two tasks.
TEST(ObjectiveLabels, CaptionsCountsAndPrices) {
  ProgressWorld world;
  world.controller->priceRod[static_cast<std::size_t>(R::FISHING_ROD)] = 0;
  LevelObjective l = level(3, R::FISHING_ROD, {}, {task(B::CHUM, FishType::SHARK, 3), task(B::CRAW, FishType::TUNA, 2)}, 95.0f);
  l.allTask[0].collectedFish = 1;
  world.controller->currentlevelObjective = l;
  ProgressWorld::setCoins(321);
  world.open("Objective", buildObjectiveScene);
  world.seconds(1.2f);
  ObjectiveController* screen = ObjectiveController::instance.get();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->levelNo->text, "LEVEL3");
  EXPECT_EQ(screen->totaltime->text, "1:35MIN ");
  EXPECT_EQ(screen->totalCoinText->text, "321");
  EXPECT_EQ(labelOf(screen->fishingRodBase->child(4)), "FREE");
  bc::GameObject* counts = screen->objectiveFishImage[0]->child(0);
  EXPECT_EQ(labelOf(counts->child(0)), "1");
  EXPECT_EQ(labelOf(counts->child(2)), "3");
  EXPECT_EQ(labelOf(screen->listBiat[1]->child(1)), "CRAW");
  EXPECT_EQ(labelOf(screen->listBiat[1]->child(4)), "20 COINS");
  EXPECT_EQ(labelOf(screen->listBiat[0]->child(1)), "CHUM");
  auto* tool = screen->listBiat[1]->getComponent<BuyObjectiveTool>();
  EXPECT_EQ(tool->toolName, "Biat7");
  EXPECT_EQ(tool->toolprice, 20);
  EXPECT_EQ(screen->fishingRodBase->getComponent<BuyObjectiveTool>()->toolName, "fishingRod2");
  // The rod and bait pictures come from their resources.
  ASSERT_TRUE(screen->fishingRodBase->child(5)->getComponent<bc::Image>()->sprite);
  EXPECT_EQ(screen->fishingRodBase->child(5)->getComponent<bc::Image>()->sprite->name, "FishingRod/2");
  EXPECT_EQ(screen->listBiat[1]->child(5)->getComponent<bc::Image>()->sprite->name, "Biat/7");
  EXPECT_TRUE(bc::Log::contains("LASTUNLOCED LEVEL 1COUNT OF listOfFishingRodThatCanbeUsed0"));

  // Picking a task shows its panel and highlight only.
  screen->EnableCorresposndingBiat(0);
  EXPECT_TRUE(shown(screen->listBiat[0].get()));
  EXPECT_FALSE(shown(screen->listBiat[1].get()));
  EXPECT_TRUE(shown(screen->objectiveFishImage[0]->child(1)));
  EXPECT_FALSE(shown(screen->objectiveFishImage[1]->child(1)));
  EXPECT_TRUE(bc::Log::contains("1j0i"));
}

TEST(ObjectiveLabels, ShopRecordsWhereTheStoreReturns) {
  ProgressWorld world;
  world.controller->currentlevelObjective = level(1, R::OLD_FISHING_ROD, {}, {task(B::CHUM)});
  world.open("Objective", buildObjectiveScene);
  ObjectiveController::instance->Shop();
  EXPECT_EQ(bc::Prefs::getString(Utility::LAST_STATE), "Objective");
}

}  // namespace
}  // namespace brine::progresstest
