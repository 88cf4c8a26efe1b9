// The objective screen over the real scene: set-up, the continue gate, the warning markers, the
// rod walk, the change-rod button rule and purchases, one row per situation.
#include <algorithm>
#include <optional>
#include <ostream>
#include <set>

#include "ProgressWorld.h"
#include "content/models/FishModels.h"
#include "scenes/ObjectiveScene.h"
#include "progress/BuyObjectiveTool.h"
#include "progress/ObjectiveController.h"

namespace brine::progresstest {
namespace {

using R = FishingRod;
using B = BiatType;

// Each act is carried out by one branch of the take lambda in the test below, which calls the
// screen's or a buy tool's method directly.
enum class Act { ChangeRod, BuyRod, BuyBait, SelectTask, Continue };
struct Step {
  Act act;
  // Zero-based index of a task tile or bait panel. Only BuyBait and SelectTask read it, so the
  // other acts leave it at 0.
  int arg = 0;
};

// The defaults mean two different things. An omitted bool, warnings, selected or baitPanel is
// still checked and expects hidden or none, while an omitted currentRod, coins, rodAttempts or
// levelRod skips its own check.
struct Expect {
  bool continueShown = false;
  std::set<int> warnings{};       // tiles whose warning marker is shown
  int selected = -1;              // the tile with its selection highlight, -1 for none
  int baitPanel = -1;             // the bait panel shown, -1 for none
  bool baitBuyShown = false;      // that panel's buy button
  // Always compared, even when left empty, so each row has to name the rod it expects on the
  // panel.
  std::string rodShown;           // the rod panel's name label
  std::optional<R> currentRod{};  // LevelController.currentRod
  bool changeRodShown = false;
  // Leaving this at -1 skips only the exact comparison; the last check of the test then still
  // expects the balance to equal the row's starting coins.
  int coins = -1;  // balance afterwards, -1: not checked
  bool popUp = false;
  int rodAttempts = -1;         // "fishingRodNo" lines, -1: not checked
  std::optional<R> levelRod{};  // the working copy's rod afterwards
};

// The table fills this with designated initialisers, which C++ accepts only in declaration order.
// Moving a member here, or in Expect, means reordering the rows that name it.
struct Row {
  const char* name;
  LevelObjective level;
  std::vector<std::string> owned{};
  // Stored as the last unlocked level before the scene opens. Row names write L for this number
  // plus one: finished = 4 is L = 5, and finished = 5 is L = 6.
  int32_t finished = 0;
  int32_t coins = 0;
  // These run back to back with no frame between them, so a second early step acts on the state
  // the first one leaves within the same frame.
  std::vector<Step> earlySteps{};  // taken in the set-up's first second, before it settles
  std::vector<Step> steps{};
  Expect expect;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures, where
// it would otherwise dump the object's bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The preference key of a rod. The rows list owned items by these keys, and the test marks each
// one owned by storing 1 under it.
std::string rod(R r) { return Utility::rodKey(r); }
std::string bait(B b) { return Utility::baitKey(b); }

// Most rows fish with the fishing rod and chum, both owned.
const std::vector<std::string> kRodAndChum = {rod(R::FISHING_ROD), bait(B::CHUM)};
// The order matters because each press walks on from the rod in hand. Copper stands third, so from
// the fishing rod the second press either lands on it or passes over it to silver, depending on
// the finished level.
const std::vector<R> kFiveUsable = {R::FISHING_ROD, R::DOUBLE_FLOATED_FISHING_ROD, R::COPPER_FISHING_ROD, R::SILVER_FISHING_ROD,
                                    R::STEEL_FISHING_ROD};
// Gold comes right after the fishing rod and none of the rows owns it, so one press puts an
// unowned rod on show and a second press reaches silver.
const std::vector<R> kFourUsable = {R::FISHING_ROD, R::GOLD_FISHING_ROD, R::SILVER_FISHING_ROD, R::STEEL_FISHING_ROD};

// Built on the first call and kept for the whole run. It reads the three vectors above, so it must
// not be called before they are initialised. Coin figures rest on the prices ProgressWorld sets,
// 150 for a rod and 20 for a bait: a row starting with 100 coins ends at 80 after one bait, and
// would end at 60 if the same bait were charged twice.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {.name = "a bait bought during the set-up's second shows as owned and is not sold twice",
       .level = level(4, R::FISHING_ROD, {}, {task(B::CRAW)}),
       .owned = {rod(R::FISHING_ROD)},
       .coins = 100,
       .earlySteps = {{Act::BuyBait, 0}},
       .steps = {{Act::BuyBait, 0}},
       .expect = {.continueShown = true, .baitPanel = 0, .rodShown = "FISHING ROD", .currentRod = R::FISHING_ROD, .coins = 80}},
      {.name = "a bait bought on another task's panel at once is bought",
       .level = level(4, R::FISHING_ROD, {}, {task(B::CRAW), task(B::CRICKETS)}),
       .owned = {rod(R::FISHING_ROD)},
       .coins = 100,
       .earlySteps = {{Act::SelectTask, 1}, {Act::BuyBait, 1}},
       .steps = {{Act::SelectTask, 0}},
       .expect = {.warnings = {0}, .selected = 0, .baitPanel = 0, .baitBuyShown = true, .rodShown = "FISHING ROD", .coins = 80}},
      {.name = "an unowned rod changed to closes Continue; pressed anyway, the level's rod plays",
       .level = level(6, R::FISHING_ROD, kFourUsable, {task(B::CHUM)}),
       .owned = kRodAndChum,
       .finished = 5,
       .steps = {{Act::ChangeRod}, {Act::Continue}},
       .expect = {.baitPanel = 0,
                  .rodShown = "FISHING ROD",
                  .currentRod = R::FISHING_ROD,
                  .changeRodShown = true,
                  .levelRod = R::FISHING_ROD}},
      {.name = "a bait bought after changing rods keeps the rod shown in hand",
       .level = level(6, R::FISHING_ROD, kFourUsable, {task(B::CHUM), task(B::CRAW)}),
       .owned = {rod(R::FISHING_ROD), rod(R::SILVER_FISHING_ROD), bait(B::CHUM)},
       .finished = 5,
       .coins = 100,
       .steps = {{Act::ChangeRod}, {Act::ChangeRod}, {Act::BuyBait, 1}, {Act::Continue}},
       .expect = {.continueShown = true,
                  .selected = 1,
                  .baitPanel = 1,
                  .rodShown = "SILVER FISHING ROD",
                  .currentRod = R::SILVER_FISHING_ROD,
                  .changeRodShown = true,
                  .coins = 80,
                  .levelRod = R::SILVER_FISHING_ROD}},
      {.name = "everything owned: continue at once on the first task",
       .level = level(3, R::FISHING_ROD, {}, {task(B::CHUM)}),
       .owned = kRodAndChum,
       .expect = {.continueShown = true, .baitPanel = 0, .rodShown = "FISHING ROD", .currentRod = R::FISHING_ROD}},
      {.name = "second bait missing: it is selected with its buy button and the only marker",
       .level = level(4, R::FISHING_ROD, {}, {task(B::CHUM), task(B::CRAW)}),
       .owned = kRodAndChum,
       .expect = {.warnings = {1}, .selected = 1, .baitPanel = 1, .baitBuyShown = true, .rodShown = "FISHING ROD"}},
      {.name = "level rod and second bait missing: the second tile warns, and tile 0 for the rod",
       .level = level(2, R::FISHING_ROD, {R::FISHING_ROD, R::DOUBLE_FLOATED_FISHING_ROD}, {task(B::CHUM), task(B::CRICKETS)}),
       .owned = {bait(B::CHUM)},
       .finished = 1,
       .expect = {.warnings = {0, 1}, .selected = 1, .baitPanel = 1, .baitBuyShown = true, .rodShown = "FISHING ROD"}},
      {.name = "first and third missing: the first is selected, the third keeps the marker",
       .level = level(7, R::FISHING_ROD, {}, {task(B::CRAW), task(B::CHUM), task(B::LEECHES)}),
       .owned = kRodAndChum,
       .expect = {.warnings = {2}, .selected = 0, .baitPanel = 0, .baitBuyShown = true, .rodShown = "FISHING ROD"}},
      {.name = "level rod missing, button shown: the first owned usable rod comes into hand",
       .level = level(6, R::OLD_FISHING_ROD,
                      {R::OLD_FISHING_ROD, R::FISHING_ROD, R::DOUBLE_FLOATED_FISHING_ROD, R::TRIPLE_FLOATED_FISHING_ROD,
                       R::BEAM_BALANCE_FISHING_ROD},
                      {task(B::CHUM)}),
       .owned = kRodAndChum,
       .steps = {{Act::Continue}},
       .expect = {.continueShown = true,
                  .warnings = {0},
                  .baitPanel = 0,
                  .rodShown = "FISHING ROD",
                  .currentRod = R::FISHING_ROD,
                  .changeRodShown = true,
                  .levelRod = R::FISHING_ROD}},
      {.name = "level rod missing, button hidden: no continue, tile 0 warns, Continue keeps the rod",
       .level = level(2, R::OLD_FISHING_ROD, {R::OLD_FISHING_ROD, R::FISHING_ROD}, {task(B::CHUM)}),
       .owned = kRodAndChum,
       .steps = {{Act::Continue}},
       .expect = {.warnings = {0}, .baitPanel = 0, .rodShown = "OLD FISHING ROD", .levelRod = R::OLD_FISHING_ROD}},
      {.name = "stored 4 (L = 5): the walk skips the copper rod",
       .level = level(5, R::FISHING_ROD, kFiveUsable, {task(B::CHUM)}),
       .owned = kRodAndChum,
       .finished = 4,
       .steps = {{Act::ChangeRod}, {Act::ChangeRod}},
       .expect = {.baitPanel = 0,  // Continue waits for a rod the player owns
                  .rodShown = "SILVER FISHING ROD",
                  .currentRod = R::SILVER_FISHING_ROD,
                  .changeRodShown = true,
                  .rodAttempts = 3}},
      {.name = "stored 5 (L = 6): the walk shows the copper rod",
       .level = level(5, R::FISHING_ROD, kFiveUsable, {task(B::CHUM)}),
       .owned = kRodAndChum,
       .finished = 5,
       .steps = {{Act::ChangeRod}, {Act::ChangeRod}},
       .expect = {.baitPanel = 0,  // Continue waits for a rod the player owns
                  .rodShown = "COPPER FISHING ROD",
                  .currentRod = R::COPPER_FISHING_ROD,
                  .changeRodShown = true,
                  .rodAttempts = 2}},
      {.name = "L = 3: presses show the second rod, skip the locked third and wrap to the first",
       .level = level(3, R::FISHING_ROD, {R::FISHING_ROD, R::DOUBLE_FLOATED_FISHING_ROD, R::COPPER_FISHING_ROD}, {task(B::CHUM)}),
       .owned = kRodAndChum,
       .finished = 2,
       .steps = {{Act::ChangeRod}, {Act::ChangeRod}},
       .expect =
           {.continueShown = true, .baitPanel = 0, .rodShown = "FISHING ROD", .currentRod = R::FISHING_ROD, .rodAttempts = 3}},
      {.name = "only held-back rods: one pass of attempts, the panel unchanged",
       .level = level(3, R::FISHING_ROD, {R::COPPER_FISHING_ROD, R::GOBLIN_ROD, R::TRIGGER_ROD}, {task(B::CHUM)}),
       .owned = kRodAndChum,
       .steps = {{Act::ChangeRod}},
       .expect =
           {.continueShown = true, .baitPanel = 0, .rodShown = "FISHING ROD", .currentRod = R::FISHING_ROD, .rodAttempts = 3}},
      {.name = "four usable rods at L = 5 hide the change-rod button",
       .level = level(5, R::FISHING_ROD, kFourUsable, {task(B::CHUM)}),
       .owned = kRodAndChum,
       .finished = 4,
       .expect = {.continueShown = true, .baitPanel = 0, .rodShown = "FISHING ROD", .currentRod = R::FISHING_ROD}},
      {.name = "four usable rods at L = 6 show it",
       .level = level(6, R::FISHING_ROD, kFourUsable, {task(B::CHUM)}),
       .owned = kRodAndChum,
       .finished = 5,
       .expect = {.continueShown = true,
                  .baitPanel = 0,
                  .rodShown = "FISHING ROD",
                  .currentRod = R::FISHING_ROD,
                  .changeRodShown = true}},
      {.name = "150 coins buy the level's 150-coin rod: it comes into hand and Continue opens",
       .level = level(8, R::FISHING_ROD, {}, {task(B::CHUM)}),
       .owned = {bait(B::CHUM)},
       .coins = 150,
       .steps = {{Act::BuyRod}},
       .expect = {.continueShown = true, .baitPanel = 0, .rodShown = "FISHING ROD", .currentRod = R::FISHING_ROD, .coins = 0}},
      {.name = "149 coins are too few: the pop-up, no key, no charge",
       .level = level(8, R::FISHING_ROD, {}, {task(B::CHUM)}),
       .owned = {bait(B::CHUM)},
       .coins = 149,
       .steps = {{Act::BuyRod}},
       .expect = {.warnings = {0}, .baitPanel = 0, .rodShown = "FISHING ROD", .coins = 149, .popUp = true}},
      {.name = "buying the missing bait opens Continue",
       .level = level(4, R::FISHING_ROD, {}, {task(B::CHUM), task(B::CRAW)}),
       .owned = kRodAndChum,
       .coins = 100,
       .steps = {{Act::BuyBait, 1}},
       .expect = {.continueShown = true,
                  .selected = 1,
                  .baitPanel = 1,
                  .rodShown = "FISHING ROD",
                  .currentRod = R::FISHING_ROD,
                  .coins = 80}},
  };
  return table;
}

// Holds no state of its own; each test body builds a fresh ProgressWorld, so rows cannot affect
// one another through the fixture.
class ObjectiveScreen : public ::testing::TestWithParam<Row> {};

TEST_P(ObjectiveScreen, Behaves) {
  const Row& row = GetParam();
  // Has to come before the writes below, because its constructor empties the preferences, the log
  // and the services and creates a new level controller.
  ProgressWorld world;
  for (const auto& key : row.owned) ProgressWorld::own(key);
  ProgressWorld::setCoins(row.coins);
  ProgressWorld::setFinished(row.finished);
  // The controller gets its own copy. The screen may change the rod in that copy, while row.level
  // keeps the original values for the checks further down.
  world.controller->currentlevelObjective = row.level;
  // No row expects this rod as currentRod, so a row that does check currentRod fails if the screen
  // never sets it.
  world.controller->currentRod = R::OLD_FISHING_ROD;
  // Ownership, coins, finished level and objective are all in place by now, since the screen's
  // set-up starts with the frame that open runs.
  world.open("Objective", buildObjectiveScene);
  // Only looked up after the load, because the screen object is made by the scene builder. The
  // assertion stops the test before take could use a null pointer.
  ObjectiveController* screen = ObjectiveController::instance.get();
  ASSERT_NE(screen, nullptr);
  // Calls the methods rather than clicking buttons, so a step works even when its button is
  // hidden. The row that presses Continue while it is closed depends on this.
  const auto take = [&](const Step& step) {
    switch (step.act) {
      case Act::ChangeRod:
        screen->ChangeRod();
        break;
      case Act::BuyRod:
        screen->fishingRodBase->getComponent<BuyObjectiveTool>()->Buy();
        break;
      case Act::BuyBait:
        // The tool sits on the panel itself, so a bait can be bought whether or not its panel is
        // the one shown. The index is not checked here and must name an existing panel.
        screen->listBiat[static_cast<std::size_t>(step.arg)]->getComponent<BuyObjectiveTool>()->Buy();
        break;
      case Act::SelectTask:
        screen->EnableCorresposndingBiat(step.arg);
        break;
      case Act::Continue:
        screen->Continue();
        break;
    }
  };
  // Together with the frame inside open this puts the early steps about three frames into the
  // set-up, well before its second has passed.
  world.frames(2);
  for (const Step& step : row.earlySteps) take(step);
  // At 60 frames a second this is 72 frames, 12 more than the wait needs.
  world.seconds(1.2f);  // the second the set-up waits on a missing bait
  for (const Step& step : row.steps) {
    take(step);
    // Gives each step a tenth of a second to take effect before the next step or the checks.
    world.frames(6);
  }

  const Expect& e = row.expect;
  // Counted from the scene and not from the row, so tiles beyond the level's tasks are checked too
  // and must be hidden.
  const int tiles = static_cast<int>(screen->objectiveFishImage.size());
  const int tasks = static_cast<int>(row.level.allTask.size());
  EXPECT_EQ(shown(screen->continueButton.get()), e.continueShown);
  // Tile t and bait panel t belong to the same task, so the scene needs at least as many panels as
  // tiles.
  for (int t = 0; t < tiles; ++t) {
    bc::GameObject* tile = screen->objectiveFishImage[static_cast<std::size_t>(t)].get();
    EXPECT_EQ(shown(tile), t < tasks) << "tile " << t;
    // shown looks at the object's own flag and ignores its parents, so a marker left on under a
    // hidden tile still fails here.
    EXPECT_EQ(shown(tile->child(3)), e.warnings.count(t) == 1) << "warning on tile " << t;
    // The highlight counts as on only when children 1 and 2 are both active. With selected at -1
    // no tile index matches, so no tile may have both.
    EXPECT_EQ(shown(tile->child(1)) && shown(tile->child(2)), t == e.selected) << "highlight on tile " << t;
    bc::GameObject* panel = screen->listBiat[static_cast<std::size_t>(t)].get();
    EXPECT_EQ(shown(panel), t == e.baitPanel) << "bait panel " << t;
  }
  // Without this guard a baitPanel of -1 would turn into a huge index when cast to size_t.
  if (e.baitPanel >= 0) {
    EXPECT_EQ(shown(screen->listBiat[static_cast<std::size_t>(e.baitPanel)]->child(3)), e.baitBuyShown);
  }
  // labelOf answers with a placeholder text when the object or its label is missing, so that case
  // shows up as a readable mismatch.
  EXPECT_EQ(labelOf(screen->fishingRodBase->child(1)), e.rodShown);
  if (e.currentRod) {
    EXPECT_EQ(world.controller->currentRod, *e.currentRod);
  }
  EXPECT_EQ(shown(screen->changeRodButton.get()), e.changeRodShown);
  if (e.coins >= 0) {
    EXPECT_EQ(ProgressWorld::coins(), e.coins);
  }
  // The pop-up and its log line are checked against the same flag, so one appearing without the
  // other fails. The log was cleared when the world was built, so an earlier row cannot supply the
  // line.
  EXPECT_EQ(shown(screen->notEnoughCoinPopUp.get()), e.popUp);
  EXPECT_EQ(bc::Log::contains("NOt Enough Coin"), e.popUp);
  if (e.popUp) {
    // The refused purchase is taken to be the level's own rod. A row that expects the pop-up must
    // therefore not own that rod beforehand, and one refused a bait would need another key here.
    EXPECT_FALSE(bc::Prefs::hasKey(Utility::rodKey(row.level.fishingRod)));
  }
  // Counts one line for each rod the walk tries, skipped ones included. With stored 4, the first
  // press tries the double floated rod and the second tries copper, then silver, which makes 3.
  // With stored 5, copper is accepted on the second press, which makes 2.
  if (e.rodAttempts >= 0) {
    const auto& lines = bc::Log::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with("fishingRodNo"); }),
              e.rodAttempts);
  }
  // Shows which rod the level would be played with after Continue, read from the controller's copy
  // and not from the row.
  if (e.levelRod) {
    EXPECT_EQ(world.controller->currentlevelObjective.fishingRod, *e.levelRod);
  }
  // Compares two yes-or-no answers: did the balance stay the same, and should it have. For 150
  // coins spent down to 0 both are false; for the refused 149 both are true. A row that gives no
  // coins must end with what it started with.
  EXPECT_EQ(ProgressWorld::coins() == row.coins, e.coins < 0 || e.coins == row.coins) << "charged although nothing was bought";
}

// GoogleTest wants parameter names made of letters, digits and underscores, and no two alike, so
// "L = 3: presses" becomes "L___3__presses". Two rows that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Rows, ObjectiveScreen, ::testing::ValuesIn(rows()), [](const auto& entry) {
  std::string name;
  // The cast matters because std::isalnum is undefined for negative values, which a plain char can
  // hold for non-ASCII text.
  for (const char* p = entry.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

// Labels of the screen, with what the player reads for a level of two tasks.
TEST(ObjectiveLabels, CaptionsCountsAndPrices) {
  ProgressWorld world;
  // Overrides the 150 coins set by the world so the rod's price label reads FREE. It has to happen
  // before the scene opens and fills in its labels.
  world.controller->priceRod[static_cast<std::size_t>(R::FISHING_ROD)] = 0;
  LevelObjective l = level(3, R::FISHING_ROD, {}, {task(B::CHUM, FishType::SHARK, 3), task(B::CRAW, FishType::TUNA, 2)}, 95.0f);
  // Makes the caught count differ from the total, so the two labels checked below, 1 and 3, cannot
  // be swapped unnoticed.
  l.allTask[0].collectedFish = 1;
  world.controller->currentlevelObjective = l;
  ProgressWorld::setCoins(321);
  world.open("Objective", buildObjectiveScene);
  world.seconds(1.2f);
  ObjectiveController* screen = ObjectiveController::instance.get();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->levelNo->text, "LEVEL3");
  // 95 seconds is one minute and 35; the trailing space is part of the text.
  EXPECT_EQ(screen->totaltime->text, "1:35MIN ");
  EXPECT_EQ(screen->totalCoinText->text, "321");
  EXPECT_EQ(labelOf(screen->fishingRodBase->child(4)), "FREE");
  bc::GameObject* counts = screen->objectiveFishImage[0]->child(0);
  EXPECT_EQ(labelOf(counts->child(0)), "1");
  EXPECT_EQ(labelOf(counts->child(2)), "3");
  EXPECT_EQ(labelOf(screen->listBiat[1]->child(1)), "CRAW");
  // The label adds the unit to the price of 20 that the world gives every bait, while the tool
  // below keeps the bare number.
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
  // The text is matched exactly as logged, run-together words included. The closing 0 is the size
  // of the usable-rod list, which this level leaves empty.
  EXPECT_TRUE(bc::Log::contains("LASTUNLOCED LEVEL 1COUNT OF listOfFishingRodThatCanbeUsed0"));

  // Picking a task shows its panel and highlight only.
  screen->EnableCorresposndingBiat(0);
  EXPECT_TRUE(shown(screen->listBiat[0].get()));
  EXPECT_FALSE(shown(screen->listBiat[1].get()));
  EXPECT_TRUE(shown(screen->objectiveFishImage[0]->child(1)));
  EXPECT_FALSE(shown(screen->objectiveFishImage[1]->child(1)));
  EXPECT_TRUE(bc::Log::contains("1j0i"));
}

// The catch panel is never empty: from the first frames it shows the fish of the task the
// selection will pick a second later (the first whose bait is missing), and then still the same.
TEST(ObjectiveLabels, TheCatchPanelShowsItsFishFromTheStart) {
  ProgressWorld world;
  models::registerFish();  // the fish pictures the panel shows
  // The two tasks ask for different fish and only the first one's bait is owned. A panel that
  // began with the first task's shark would have to change to the tuna later, and the comparison
  // below would catch it.
  world.controller->currentlevelObjective =
      level(4, R::FISHING_ROD, {}, {task(B::CHUM, FishType::SHARK, 1), task(B::CRAW, FishType::TUNA, 1)});
  ProgressWorld::own(Utility::baitKey(B::CHUM));
  world.open("Objective", buildObjectiveScene);
  // Still far short of the second after which the selection is made.
  world.frames(3);
  ObjectiveController* screen = ObjectiveController::instance.get();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->titleObjectiveFish);
  // Holding the pointer lets the later check ask for the very same texture object, not merely one
  // that looks alike.
  const bc::TexturePtr first = screen->titleObjectiveFish->sprite;
  ASSERT_TRUE(first) << "the catch panel is empty";
  world.seconds(1.5f);
  EXPECT_EQ(screen->titleObjectiveFish->sprite, first);
  EXPECT_TRUE(shown(screen->objectiveFishImage[1]->child(1))) << "the second task, whose bait is missing, is picked";
}

TEST(ObjectiveLabels, ShopRecordsWhereTheStoreReturns) {
  ProgressWorld world;
  world.controller->currentlevelObjective = level(1, R::OLD_FISHING_ROD, {}, {task(B::CHUM)});
  world.open("Objective", buildObjectiveScene);
  // No frame runs after this call, so the scene name must be stored before Shop returns.
  ObjectiveController::instance->Shop();
  EXPECT_EQ(bc::Prefs::getString(Utility::LAST_STATE), "Objective");
}

}  // namespace
}  // namespace brine::progresstest
