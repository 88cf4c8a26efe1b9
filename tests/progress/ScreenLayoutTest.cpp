// The objective, level selection and result screens laid out on a 4:3 screen, the reference
// screen and a wide phone: every control on screen, and no two that must stay apart overlapping
// (a price under its buy button, a caption on its card's rim).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressWorld.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/LevelWinScene.h"
#include "scenes/ObjectiveScene.h"
#include "progress/Level.h"
#include "progress/LevelSelection.h"
#include "progress/ObjectiveController.h"

namespace brine::progresstest {
namespace {

// Builds the objective, level selection and result scenes at several screen sizes and compares the
// rectangles that layout gives their controls. A test puts progress state in place, names its
// canvas in canvasName_ and calls open(), which fixes the screen size, builds the scene and lets
// it settle. It then collects rectangles through rect() and hands them to expectOnScreen() and
// expectApart(). PickedCard reuses the same fixture with its own sizes, but follows a moving
// outline frame by frame instead of measuring a settled screen.
struct ScreenSize {
  int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case prints its parameter as
// 1024x768 rather than as raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// The comparisons are strict, so rectangles that merely touch do not overlap: with a covering x
// from 0 to 10 and b starting at 10, b.x < a.x + a.w is 10 < 10, which is false.
bool overlap(const bc::UiRectF& a, const bc::UiRectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Flush edges count as inside, and there is no tolerance for rounding. The empty rectangle that
// rect() returns for a missing object lies inside a screen starting at 0, 0, so a missing object
// has to be reported by object(), not by this test.
bool inside(const bc::UiRectF& inner, const bc::UiRectF& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
std::string describe(const bc::UiRectF& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " + std::to_string(r.h) + ")";
}

class Layout : public ::testing::TestWithParam<ScreenSize> {
 protected:
  ProgressWorld world;

  // The size is written before the scene is opened, so the scene is built for the tested shape
  // rather than resized afterwards.
  void open(const std::string& name, bc::SceneBuilder builder) {
    world.engine.screen().width = GetParam().width;
    world.engine.screen().height = GetParam().height;
    world.open(name, std::move(builder));
    world.seconds(1.5f);  // set-up routines, settling and animations are over
  }
  // A path is looked up below the parent when there is one, otherwise in the whole world. The
  // failure is an EXPECT because ASSERT cannot be used in a function that returns a value; a null
  // result still reaches the caller.
  bc::GameObject* object(bc::GameObject* parent, std::string_view path) const {
    bc::GameObject* o = parent ? parent->find(path) : world.findAny(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Null gives an empty rectangle, since object() has already recorded that failure. A hidden
  // object is a failure too, so a test must activate a control before measuring it, and must ask
  // activeSelf() when it expects something to be hidden.
  bc::UiRectF rect(bc::GameObject* o) const {
    if (!o) return {};
    EXPECT_TRUE(o->activeInHierarchy()) << o->path() << " is not shown";
    return o->getComponent<bc::UiRect>()->rect;
  }
  bc::UiRectF rect(std::string_view name) const { return rect(object(nullptr, name)); }
  // Layout rectangles are in canvas units, so the bounds come from the canvas and not from the
  // pixel size in GetParam(). canvasName_ must name a canvas of the open scene by the time this
  // runs.
  bc::UiRectF screenRect() const {
    const auto* canvas = world.findAny(canvasName_)->getComponent<bc::Canvas>();
    return {0.0f, 0.0f, canvas->canvasSize.x, canvas->canvasSize.y};
  }
  // EXPECT lets the loop go on after a failure, so one run lists every control that is off the
  // screen.
  void expectOnScreen(const std::vector<bc::UiRectF>& rects) const {
    for (const auto& r : rects) EXPECT_TRUE(inside(r, screenRect())) << describe(r) << " off " << describe(screenRect());
  }
  void expectApart(const bc::UiRectF& a, const bc::UiRectF& b, std::string_view what) const {
    EXPECT_FALSE(overlap(a, b)) << what << ": " << describe(a) << " and " << describe(b);
  }
  std::string canvasName_;
};

TEST_P(Layout, ObjectiveScreen) {
  // Two tasks, the rod and the second bait still to buy, and a rod list the player may walk.
  world.controller->currentlevelObjective =
      level(12, FishingRod::DOUBLE_FLOATED_FISHING_ROD,
            {FishingRod::DOUBLE_FLOATED_FISHING_ROD, FishingRod::FISHING_ROD, FishingRod::GOLD_FISHING_ROD},
            {task(BiatType::CHUM), task(BiatType::CIRCLE_HOOK_STRIP_BAIT)});
  // With the first bait owned, the second is the one left to buy, which is why listBiat[1] is the
  // bait panel measured below. Ownership is stored before open() so that the scene starts with it.
  ProgressWorld::own(Utility::baitKey(BiatType::CHUM));
  ProgressWorld::setFinished(12);
  canvasName_ = "ObjectiveCanvas";
  open("Objective", buildObjectiveScene);
  ObjectiveController* screen = ObjectiveController::instance.get();
  // An ASSERT here, because the lines below go through this pointer.
  ASSERT_NE(screen, nullptr);
  // Continue is laid out where it shows once everything is bought.
  screen->continueButton->setActive(true);
  // A control that has just been activated gets some frames for layout before its rectangle is
  // read.
  world.frames(2);

  bc::GameObject* rodPanel = screen->fishingRodBase.get();
  bc::GameObject* baitPanel = screen->listBiat[1].get();
  const bc::UiRectF rod = rect(rodPanel), bait = rect(baitPanel), go = rect(screen->continueButton.get());
  const bc::UiRectF stage = rect("FishStage"), slot0 = rect("Slot0"), slot1 = rect("Slot1");
  expectOnScreen({rect("Back"), rect("Shop"), rect("Coins"), rect("levelNo"), rect("totaltime"), rod, bait, go, stage, slot0,
                  slot1, rect(screen->changeRodButton.get())});
  expectApart(rect("levelNo"), rect("Coins"), "caption and coins");
  expectApart(rect("Coins"), rect("Shop"), "coins and store");
  expectApart(rod, bait, "rod and bait panels");
  expectApart(bait, go, "bait panel and Continue");
  for (const auto& gear : {rod, bait, go}) {
    expectApart(gear, stage, "gear and the fish");
    expectApart(gear, slot1, "gear and the tiles");
  }
  expectApart(stage, slot0, "the fish and the tiles");
  expectApart(slot0, slot1, "two tiles");
  // Two tasks fill slots 0 and 1, so index 2 is the first unused one. These checks use
  // activeSelf() because rect() would report a hidden object as a failure.
  EXPECT_FALSE(screen->objectiveFishImage[2]->activeSelf());
  EXPECT_FALSE(object(nullptr, "Slot2")->activeSelf()) << "a two-task level shows two slots";

  // Both panels have children with the same names, so the parts are looked up below their own
  // panel and not across the world.
  for (bc::GameObject* panel : {rodPanel, baitPanel}) {
    const bc::UiRectF price = rect(object(panel, "Price"));
    expectApart(price, rect(object(panel, "buyButton")), "price and buy button");
    const bc::UiRectF name = rect(object(panel, "Name"));
    expectApart(name, rect(object(panel, "Picture")), "name and picture");
    expectApart(name, price, "name and price");
    expectApart(name, rect(object(panel, "buyButton")), "name and buy button");
    for (bc::GameObject* part :
         {object(panel, "Price"), object(panel, "Name"), object(panel, "Picture"), object(panel, "buyButton")})
      EXPECT_TRUE(inside(rect(part), rect(panel))) << part->path();
    // The owned marker takes the buy button's place.
    object(panel, "equippedButton")->setActive(true);
    // The marker needs a frame of layout before it is measured. The price and name rectangles
    // taken earlier in the loop are reused, so the marker is compared with where they stood beside
    // the buy button.
    world.frames(1);
    expectApart(price, rect(object(panel, "equippedButton")), "price and owned marker");
    expectApart(name, rect(object(panel, "equippedButton")), "name and owned marker");
  }
  expectApart(rect(screen->changeRodButton.get()), rect(object(rodPanel, "Name")), "change rod and the rod's name");
}

TEST_P(Layout, LevelSelectionScreen) {
  canvasName_ = "LevelSelectionCanvas";
  // With just level 1 stored, card 2 keeps its padlock. The last check depends on that, because
  // rect() fails on a badge that is not shown.
  bc::Prefs::setInt(Utility::levelKey(1), 1);
  open("LevelSelection", buildLevelSelectionScene);
  LevelSelection* screen = LevelSelection::instance.get();
  ASSERT_NE(screen, nullptr);
  screen->continueButton->setActive(true);
  world.frames(2);
  const bc::UiRectF view = rect(&screen->viewportParent->gameObject());
  expectOnScreen({rect("Back"), rect("Title"), rect("Score"), view, rect("Hint"), rect(screen->continueButton.get()),
                  rect("ShowLeaderBoard")});
  expectApart(rect("Title"), rect("Back"), "title and back");
  expectApart(rect("Title"), rect("Score"), "title and points");
  expectApart(view, rect("Hint"), "strip and hint");
  expectApart(rect("Hint"), rect(screen->continueButton.get()), "hint and Continue");
  expectApart(rect("ShowLeaderBoard"), rect(screen->continueButton.get()), "leaderboard and Continue");
  // The padlock keeps off the level's number.
  bc::GameObject* locked = world.findAny("2");
  expectApart(rect(object(locked, "Lock/LockBadge")), rect(object(locked, "Number")), "padlock and number");
}

TEST_P(Layout, ResultScreen) {
  canvasName_ = "LevelWinCanvas";
  world.controller->LevelButtonClicked(3);
  // Written after the pick, so the status lands on whatever objective the pick has made current.
  world.controller->currentlevelObjective.levelstatus = Utility::TASK_COMPLETE;
  open("LevelWin", buildLevelWinScene);
  const bc::UiRectF card = rect("Window");
  const bc::UiRectF caption = rect("CompleteCaption");
  const float rim = 6.0f;  // the card's outline
  // The origin moves in by one rim and the size shrinks by two. A card at (100, 50) of 600 x 400
  // leaves (106, 56) of 588 x 388.
  const bc::UiRectF within{card.x + rim, card.y + rim, card.w - 2 * rim, card.h - 2 * rim};
  expectOnScreen({card, rect("Share")});
  EXPECT_TRUE(inside(caption, within)) << "the caption " << describe(caption) << " on the rim of " << describe(card);
  expectApart(card, rect("Share"), "card and share");
  for (const char* name : {"Coins", "Points", "Replay", "Lobby", "CONTINUEBUTTON", "NextLevelBadge"}) {
    EXPECT_TRUE(inside(rect(name), within)) << name;
    expectApart(rect(name), caption, std::string(name) + " and the caption");
  }
  expectApart(rect("Coins"), rect("NextLevelBadge"), "rewards and the badge");
  expectApart(rect("Replay"), rect("Lobby"), "replay and levels");
  expectApart(rect("Lobby"), rect("CONTINUEBUTTON"), "levels and continue");
}

// The picked card grows and wears a gold outline; the strip's view must show all of it, at the
// first card and at the last one in view, on every screen shape including a wide phone.
class PickedCard : public Layout {};

TEST_P(PickedCard, TheOutlineOfThePickedCardIsWholeInTheStrip) {
  canvasName_ = "LevelSelectionCanvas";
  // Eight levels are stored here, where the layout test stores one, so that card 2 can be picked
  // as well as card 1.
  for (int n = 1; n <= 8; ++n) bc::Prefs::setInt(Utility::levelKey(n), 1);
  open("LevelSelection", buildLevelSelectionScene);
  LevelSelection* screen = LevelSelection::instance.get();
  ASSERT_NE(screen, nullptr);
  const bc::UiRectF view = rect(&screen->viewportParent->gameObject());
  for (const char* card : {"1", "2"}) {
    SCOPED_TRACE(card);
    bc::GameObject* button = world.findAny(card);
    ASSERT_NE(button, nullptr);
    button->getComponent<Level>()->ClickButton();
    // The outline is measured after each single frame, because a bounce may overshoot its final
    // size and a check at the end would miss that.
    for (int frame = 0; frame < 40; ++frame) {  // through the pick's bounce and after
      world.frames(1);
      const auto* outline = object(button, "Picked")->getComponent<bc::UiRect>();
      if (!outline->gameObject().activeInHierarchy()) continue;
      bc::UiRectF d = outline->rect;
      const glm::vec2 p = outline->pivotPoint;
      // The layout rectangle does not include the scale, so it is applied here around the pivot.
      // With the pivot at x 200, a left edge at 150, width 100 and scale 1.1, the left edge
      // becomes 200 - 50 * 1.1 = 145 and the width 110.
      d = {p.x + (d.x - p.x) * outline->scale.x, p.y + (d.y - p.y) * outline->scale.y, d.w * outline->scale.x,
           d.h * outline->scale.y};
      // Skips an outline wholly to the left or right of the view. One that is partly in view goes
      // on to the check: in a view from 0 to 1000, an outline from 980 to 1080 fails.
      if (d.x + d.w < view.x || d.x > view.x + view.w) continue;  // scrolled out of view
      // ASSERT ends the test at the first clipped frame, so the message names the frame where
      // clipping begins.
      ASSERT_TRUE(inside(d, view)) << "outline " << describe(d) << " clipped by the strip " << describe(view) << " at frame "
                                   << frame;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PickedCard, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2400, 1080}, ScreenSize{1024, 768}),
                         [](const auto& entry) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique within the suite, so the size is joined with an x.
                           return std::to_string(entry.param.width) + "x" + std::to_string(entry.param.height);
                         });

// The prefix Screens can be used twice because the suite name is part of the full test name.
INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720}, ScreenSize{1560, 720}),
                         [](const auto& entry) {
                           return std::to_string(entry.param.width) + "x" + std::to_string(entry.param.height);
                         });

}  // namespace
}  // namespace brine::progresstest
