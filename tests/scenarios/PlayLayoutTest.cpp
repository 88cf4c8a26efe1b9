// The play scene's layout on the screen shapes a phone may have: the top bar whole on screen
// and under an advert banner, the centre texts and cues never over one another, and the
// task-complete card beside the landed fish and the swipe hint rather than over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/models/FishDesigns.h"
#include "play/PlayRunner.h"
#include "play/SecondLevelTutorialController.h"
#include "play/TutorialController.h"
#include "platform/render/Camera.h"
#include "platform/services/DesktopBannerClient.h"
#include "platform/ui/UiSystem.h"
#include "shell/GameServices.h"

namespace brine::playtest {
namespace {

struct ScreenShape {
  int width, height;
  float bannerPixels;  // 0: no banner
};

std::string describe(const ScreenShape& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height) + " banner " + std::to_string(static_cast<int>(s.bannerPixels));
}

// A headless play of `level` on a screen of this shape, with a banner slot of that height.
struct ShapedPlay {
  std::unique_ptr<PlayRunner> runner;

  ShapedPlay(int level, const std::string& script, const ScreenShape& shape) {
    clearServiceOverrides();
    if (shape.bannerPixels > 0.0f) serviceOverrides().banner = std::make_shared<bc::DesktopBannerClient>(shape.bannerPixels);
    runner = std::make_unique<PlayRunner>(level, script, nullptr, [&](bc::Options& o) {
      o.width = shape.width;
      o.height = shape.height;
    });
  }
  ~ShapedPlay() {
    runner.reset();
    clearServiceOverrides();
  }
  PlayRunner& r() { return *runner; }
};

bc::Canvas& canvasOf(bc::GameObject& o) {
  for (bc::GameObject* p = &o; p; p = p->parent())
    if (auto* c = p->getComponent<bc::Canvas>()) return *c;
  ADD_FAILURE() << o.name() << " is on no canvas";
  static bc::Canvas none;
  return none;
}

// Where an object is drawn this frame, with its animated scale about its pivot.
bc::UiRectF drawn(const bc::GameObject& o) {
  const auto* r = o.getComponent<bc::UiRect>();
  if (!r) return {};
  bc::UiRectF d = r->rect;
  const glm::vec2 p = r->pivotPoint;
  d.x = p.x + (d.x - p.x) * r->scale.x;
  d.y = p.y + (d.y - p.y) * r->scale.y;
  d.w *= r->scale.x;
  d.h *= r->scale.y;
  return d;
}

bool overlap(const bc::UiRectF& a, const bc::UiRectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const bc::UiRectF& r, float left, float top, float right, float bottom) {
  constexpr float slack = 0.5f;
  return r.x >= left - slack && r.y >= top - slack && r.x + r.w <= right + slack && r.y + r.h <= bottom + slack;
}

std::string text(const bc::UiRectF& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
         std::to_string(static_cast<int>(r.w)) + " x " + std::to_string(static_cast<int>(r.h)) + ")";
}

// 16:9, a wide phone, 4:3, a wide phone of high density; then with banners, the last one under
// the 100 pixels from which the set-up leaves the bar alone (it is kept clear of all the same).
const ScreenShape kShapes[] = {
    {1280, 720, 0.0f}, {1560, 720, 0.0f}, {1024, 768, 0.0f}, {2340, 1080, 0.0f},
    {1280, 720, 150.0f}, {1560, 720, 120.0f}, {1024, 768, 90.0f},
};

TEST(PlayLayout, TheTopBarIsWholeOnScreenAndBelowAnyBanner) {
  for (const ScreenShape& shape : kShapes) {
    SCOPED_TRACE(describe(shape));
    // At the bite, when the bar holds the most: the clock, both task tiles and the pause button.
    ShapedPlay play(4, "waitfor You are in Gameplay 10\nclick throwButton\nwaitfor Start Scene Change 30\nwait 0.5\n", shape);
    PlayRunner& r = play.r();
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.until([&] { return r.run.runtime->script().finished(); }, 40));
    GamePlay& g = *r.play();
    bc::Canvas& canvas = canvasOf(*g.UpperBar);
    const float top = shape.bannerPixels / canvas.scaleFactor;
    const float right = canvas.canvasSize.x, bottom = canvas.canvasSize.y;

    const bc::UiRectF bar = drawn(*g.UpperBar);
    EXPECT_TRUE(inside(bar, 0.0f, top, right, bottom)) << "top bar " << text(bar) << " below " << top;
    EXPECT_NEAR(bar.w, right, 0.5f) << "the bar spans the screen";
    // What the player reads and presses in the bar: the clock, every task tile, the pause button.
    std::vector<bc::GameObject*> parts = {g.timeUi.get(), g.pausebutton.get()};
    for (const auto& tile : g.fishObjective)
      if (tile && tile->activeInHierarchy()) parts.push_back(tile.get());
    ASSERT_EQ(parts.size(), 4u);
    for (bc::GameObject* part : parts) {
      ASSERT_TRUE(part && part->activeInHierarchy());
      EXPECT_TRUE(inside(drawn(*part), 0.0f, top, right, bottom)) << part->name() << " " << text(drawn(*part));
    }
    // The bar leaves the catch indicator, the reel and its caption below it uncovered.
    for (bc::GameObject* below : {&g.catchBar->gameObject(), g.userslider.get(), g.userslider->find("ReelCaption"),
                                  &g.fillimage->gameObject()})
      EXPECT_GE(drawn(*below).y, bar.y + bar.h) << below->name() << " " << text(drawn(*below));
  }
}

// The reel's caption is written on its knob, so no place on the knob's travel covers it: at the
// bottom, in the middle and at the top of the reel the caption lies within the knob.
TEST(PlayLayout, TheReelsCaptionRidesItsKnobFromBottomToTop) {
  const std::string script = "waitfor You are in Gameplay 10\nclick throwButton\nwaitfor Start Scene Change 30\nwait 0.5\n"
                             "hold slider 0.0\nwait 0.3\nhold slider 0.5\nwait 0.3\nhold slider 1.0\nwait 0.3\nrelease slider\n";
  for (const ScreenShape& shape : {kShapes[0], kShapes[2], kShapes[3]}) {
    SCOPED_TRACE(describe(shape));
    ShapedPlay play(4, script, shape);
    PlayRunner& r = play.r();
    ASSERT_TRUE(r.started);
    int looked = 0, shownFrames = 0;
    bool sawTop = false, sawBottom = false;
    while (!r.run.runtime->script().finished() && !::testing::Test::HasFatalFailure()) {
      r.tick();
      GamePlay* g = r.play();
      shownFrames = g && g->userslider && g->userslider->activeInHierarchy() ? shownFrames + 1 : 0;
      if (shownFrames < 3) continue;  // the slider lays its knob out in its first frames shown
      bc::GameObject* caption = g->userslider->find("ReelCaption");
      bc::GameObject* knob = g->userslider->find("Handle Slide Area/Handle");
      ASSERT_TRUE(caption && knob);
      const bc::UiRectF c = drawn(*caption), k = drawn(*knob);
      EXPECT_TRUE(inside(c, k.x, k.y, k.x + k.w, k.y + k.h)) << "caption " << text(c) << " off the knob " << text(k);
      const float value = g->userslider->getComponent<bc::Slider>()->normalizedValue();
      sawTop = sawTop || value > 0.99f;
      sawBottom = sawBottom || value < 0.01f;
      ++looked;
    }
    EXPECT_GT(looked, 0);
    EXPECT_TRUE(sawTop && sawBottom);
  }
}

// The first lesson text keeps left of the rod's tip, which stands further right of the text on a
// squarer screen, before the cast and while the line flies.
TEST(PlayLayout, TheFirstLessonTextKeepsLeftOfTheRodTip) {
  for (const ScreenShape& shape : {kShapes[0], kShapes[1], kShapes[2], kShapes[3]}) {
    SCOPED_TRACE(describe(shape));
    ShapedPlay play(1, "waitfor You are in Gameplay 10\nwait 1\n", shape);
    PlayRunner& r = play.r();
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.until([&] { return r.run.runtime->script().finished(); }, 20));
    GamePlay& g = *r.play();
    bc::Text* lesson = TutorialController::instance->tutorialText.get();
    ASSERT_FALSE(lesson->text.empty());
    ASSERT_FALSE(g.fishingRodUp.empty());
    bc::Camera* cam = bc::Camera::main();
    ASSERT_NE(cam, nullptr);
    bc::Canvas& canvas = canvasOf(lesson->gameObject());
    const glm::vec3 s = cam->worldToScreenPoint(g.fishingRodUp[0]->transform().position());
    const glm::vec2 tip = bc::UiSystem::toCanvas(canvas, {s.x, s.y}, r.engine().screen());
    const bc::UiRectF box = drawn(lesson->gameObject());
    EXPECT_LT(box.x + box.w, tip.x) << "lesson text " << text(box) << " reaches the rod tip at " << tip.x << ", " << tip.y;
  }
}

// In the fight the rod stands left of the catch bar on every shape: a squarer screen sees as wide
// as 16:9 (and more above and below) instead of cutting the sides, which put the rod behind it.
TEST(PlayLayout, TheRodStandsLeftOfTheCatchBar) {
  for (const ScreenShape& shape : {kShapes[0], kShapes[1], kShapes[2], kShapes[3], ScreenShape{800, 600, 0.0f}}) {
    SCOPED_TRACE(describe(shape));
    ShapedPlay play(2, "waitfor You are in Gameplay 10\nclick throwButton\nwaitfor Start Scene Change 40\nwait 0.5\n", shape);
    PlayRunner& r = play.r();
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.until([&] { return r.run.runtime->script().finished(); }, 60));
    GamePlay& g = *r.play();
    ASSERT_TRUE(g.catchBar && g.catchBar->gameObject().activeInHierarchy());
    bc::Camera* cam = bc::Camera::main();
    ASSERT_NE(cam, nullptr);
    bc::Canvas& canvas = canvasOf(g.catchBar->gameObject());
    const bc::UiRectF bar = drawn(g.catchBar->gameObject());
    // From the tip down the rod to its reel, which sits lowest and furthest right.
    std::vector<bc::GameObject*> points;
    for (const auto& segment : g.fishingRodUp) points.push_back(segment.get());
    points.push_back(g.fishingRodBase.get());
    for (bc::GameObject* point : points) {
      ASSERT_NE(point, nullptr);
      const glm::vec3 s = cam->worldToScreenPoint(point->transform().position());
      const glm::vec2 at = bc::UiSystem::toCanvas(canvas, {s.x, s.y}, r.engine().screen());
      EXPECT_LT(at.x, bar.x) << point->name() << " at " << at.x << ", " << at.y << "; the bar " << text(bar);
    }
  }
}

// The texts and cues of the middle of the screen, by name, with whether they show now.
struct CentrePiece {
  const char* name;
  bc::GameObject* object;
  bool shown() const {
    if (!object || !object->activeInHierarchy()) return false;
    const auto* t = object->getComponent<bc::Text>();
    return !t || !t->text.empty();
  }
};

std::vector<CentrePiece> centrePieces(PlayRunner& r) {
  GamePlay& g = *r.play();
  std::vector<CentrePiece> pieces = {{"pointerText", &g.pointerText->gameObject()},
                                     {"healthCounterText ring", &g.fillimage->gameObject()}};
  if (TutorialController* t = TutorialController::instance.get()) {
    pieces.push_back({"tutorialText", &t->tutorialText->gameObject()});
    pieces.push_back({"tutorialText2", &t->tutorialText2->gameObject()});
    pieces.push_back({"arrowUp", t->arrowUp.get()});
    pieces.push_back({"arrowDown", t->arrowDown.get()});
    pieces.push_back({"IntroCue", t->tutorialPanel->find("IntroCue")});
  }
  if (SecondLevelTutorialController* s = SecondLevelTutorialController::instance.get())
    pieces.push_back({"secondLevelTutorialText", &s->secondLevelTutorialText->gameObject()});
  return pieces;
}

// Runs the play to its script's end, checking every frame that no two shown pieces overlap;
// returns how many of the pieces were seen at least once.
int playWithoutOverlaps(PlayRunner& r) {
  std::vector<std::string> seen;
  std::vector<std::string> reported;
  while (!r.run.runtime->script().finished() && !::testing::Test::HasFatalFailure()) {
    r.tick();
    if (!r.play() || r.play()->fishingDone) continue;  // from the landing on, the card has the screen
    const std::vector<CentrePiece> pieces = centrePieces(r);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (!pieces[i].shown()) continue;
      if (std::find(seen.begin(), seen.end(), pieces[i].name) == seen.end()) seen.push_back(pieces[i].name);
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        if (!pieces[j].shown() || !overlap(drawn(*pieces[i].object), drawn(*pieces[j].object))) continue;
        const std::string pair = std::string(pieces[i].name) + " / " + pieces[j].name;
        if (std::find(reported.begin(), reported.end(), pair) != reported.end()) continue;
        reported.push_back(pair);
        ADD_FAILURE() << pair << " overlap at " << r.now() << " s: " << text(drawn(*pieces[i].object)) << " and "
                      << text(drawn(*pieces[j].object));
      }
    }
  }
  return static_cast<int>(seen.size());
}

// After a landing: the task-complete card whole on screen with its button, and the swipe hint
// and the fish hanging nose up from the hook (mouth and tail) beside it, not under it.
void expectCardBesideTheFishAndTheHint(PlayRunner& r) {
  GamePlay& g = *r.play();
  ASSERT_TRUE(r.shown(g.objectivepanel));
  bc::GameObject* card = g.objectivepanel->find("Card");
  ASSERT_NE(card, nullptr);
  const bc::UiRectF cardRect = drawn(*card);
  bc::Canvas& canvas = canvasOf(*card);
  EXPECT_TRUE(inside(cardRect, 0.0f, 0.0f, canvas.canvasSize.x, canvas.canvasSize.y)) << text(cardRect);
  bc::GameObject* next = g.objectivepanel->find("Continue");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(inside(drawn(*next), cardRect.x, cardRect.y, cardRect.x + cardRect.w, cardRect.y + cardRect.h));
  // "Replay the fight" beside the card, whole on screen.
  bc::GameObject* replay = g.objectivepanel->find("ReplayFight");
  ASSERT_NE(replay, nullptr);
  EXPECT_TRUE(inside(drawn(*replay), 0.0f, 0.0f, canvas.canvasSize.x, canvas.canvasSize.y)) << "replay " << text(drawn(*replay));
  EXPECT_FALSE(overlap(drawn(*replay), cardRect)) << "replay " << text(drawn(*replay));

  bc::Text* hint = TutorialController::instance->tutorialText.get();
  ASSERT_FALSE(hint->text.empty());
  EXPECT_FALSE(overlap(drawn(hint->gameObject()), cardRect)) << "hint " << text(drawn(hint->gameObject()));
  EXPECT_FALSE(overlap(drawn(hint->gameObject()), drawn(*replay))) << "hint " << text(drawn(hint->gameObject()));

  bc::Camera* cam = bc::Camera::main();
  ASSERT_NE(cam, nullptr);
  bc::GameObject& fish = *g.fishObject;
  ASSERT_TRUE(fish.activeInHierarchy());
  const ObjectiveTask& task = r.level().allTask[static_cast<std::size_t>(g.taskno)];
  const float length = models::fishDesign(task.fishtype).length * fish.transform().localScale().x;
  const glm::vec3 mouth = fish.transform().position();
  const glm::vec3 tail = mouth - fish.transform().forward() * length;
  for (const auto& [name, point] : {std::pair{"mouth", mouth}, std::pair{"tail", tail}}) {
    const glm::vec3 s = cam->worldToScreenPoint(point);
    const glm::vec2 p = bc::UiSystem::toCanvas(canvas, {s.x, s.y}, r.engine().screen());
    EXPECT_FALSE(cardRect.contains(p)) << name << " at " << p.x << ", " << p.y << " under the card " << text(cardRect);
    EXPECT_FALSE(drawn(*replay).contains(p)) << name << " at " << p.x << ", " << p.y << " under the replay button";
    EXPECT_TRUE(p.x >= 0.0f && p.y >= 0.0f && p.x <= canvas.canvasSize.x && p.y <= canvas.canvasSize.y)
        << name << " off screen at " << p.x << ", " << p.y;
  }
}

TEST(PlayLayout, TheFirstLessonKeepsItsTextsCuesFishAndCardApart) {
  // The lesson end to end: the pause for the first hold, the guided fight both ways, letting go,
  // the landing with its pop-up on the way, and the task-complete card.
  const std::string lesson =
      "waitfor You are in Gameplay 10\nclick throwButton\nwaitfor pause Coroutine 40\nwait 1\n"
      "hold slider 0.3\nwait 6\nrelease slider\nwait 1\nhold slider 0.0\nwait 2\nrelease slider\nwait 0.5\n"
      "hold slider 1.0\nwait 2\nrelease slider\nwait 2\nautoreel on\nwaitfor set active particle Sysytem 90\nwait 1.5\n";
  for (const ScreenShape& shape : {kShapes[0], kShapes[1], kShapes[2], kShapes[5]}) {
    SCOPED_TRACE(describe(shape));
    ShapedPlay play(1, lesson, shape);
    ASSERT_TRUE(play.r().started);
    // All seven: the pop-up, the ring, both lesson texts, both arrows and the cue.
    EXPECT_EQ(playWithoutOverlaps(play.r()), 7);
    expectCardBesideTheFishAndTheHint(play.r());
  }
}

TEST(PlayLayout, TheHintAndPopUpsOfOtherLevelsKeepApart) {
  struct Case {
    int level;
    int pieces;  // shown at some time
  };
  const std::string fight = "waitfor You are in Gameplay 10\nclick throwButton\nwaitfor Start Scene Change 40\nwait 0.2\n"
                            "slider slider 0.5\nwait 5\nautoreel on\nwaitfor set active particle Sysytem 90\n";
  for (const Case& c : {Case{2, 3}, Case{4, 2}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ShapedPlay play(c.level, fight, kShapes[1]);
    ASSERT_TRUE(play.r().started);
    EXPECT_EQ(playWithoutOverlaps(play.r()), c.pieces);
  }
}

}  // namespace
}  // namespace brine::playtest
