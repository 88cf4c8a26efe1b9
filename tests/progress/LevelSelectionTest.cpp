// Level selection over the real scene: locks, time labels, the strip scrolled to progress and
// settled on whole cards, dragging it from a card, and picking levels.
#include <algorithm>
#include <functional>

#include "ProgressWorld.h"
#include "scenes/LevelSelectionScene.h"
#include "platform/core/Animator.h"
#include "progress/Level.h"
#include "progress/LevelSelection.h"

namespace brine::progresstest {
namespace {

bc::Animator* animatorOf(ProgressWorld& world, int level) {
  bc::GameObject* button = world.findAny(std::to_string(level));
  return button ? button->getComponent<bc::Animator>() : nullptr;
}
void press(ProgressWorld& world, int level) { world.findAny(std::to_string(level))->getComponent<bc::Button>()->click(); }

constexpr float kPitch = 210.0f;  // a card and the gap after it

const bc::UiRectF& rectOf(const bc::GameObject* o) { return o->getComponent<bc::UiRect>()->rect; }
bool inside(const bc::UiRectF& inner, const bc::UiRectF& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
         inner.y + inner.h <= outer.y + outer.h + 0.5f;
}
// Levels whose cards show whole, and whether any card shows only in part.
struct StripView {
  std::vector<int> whole;
  bool partCut = false;
};
StripView stripView(const LevelSelection& screen) {
  StripView v;
  const bc::UiRectF& view = rectOf(&screen.viewportParent->gameObject());
  for (const auto& button : screen.levelbuttons) {
    const bc::UiRectF& card = rectOf(button.get());
    const bool overlaps = card.x < view.x + view.w && card.x + card.w > view.x;
    if (inside(card, view))
      v.whole.push_back(button->getComponent<Level>()->levelno);
    else if (overlaps)
      v.partCut = true;
  }
  return v;
}
// Feeds one pointer or wheel event to the next frame.
struct Pointer {
  std::function<void(bc::Input&)> next;
  explicit Pointer(ProgressWorld& world) {
    world.engine.setInputSource([this](bc::Input& in) {
      if (next) next(in);
      next = nullptr;
    });
  }
  // Screen space is from the bottom left; canvas space (1280 x 720 here) from the top left.
  static glm::vec2 screenPoint(glm::vec2 canvas) { return {canvas.x, 720.0f - canvas.y}; }
};

TEST(LevelSelectionScreen, FreshInstallOnlyLevelOneOpen) {
  ProgressWorld world;
  bc::Prefs::setInt(Utility::levelKey(1), 1);
  world.controller->counterRopeTorn = 2;
  world.open("LevelSelection", buildLevelSelectionScene);
  world.frames(1);
  LevelSelection* screen = LevelSelection::instance.get();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->levelbuttons.size(), 20u);
  for (int n = 1; n <= 20; ++n) {
    bc::GameObject* button = screen->levelbuttons[static_cast<std::size_t>(n - 1)].get();
    ASSERT_EQ(button->name(), std::to_string(n));
    Level* level = button->getComponent<Level>();
    EXPECT_EQ(level->isUnlocked, n == 1) << "level " << n;
    EXPECT_EQ(shown(level->lockObj.front().get()), n != 1) << "level " << n;
  }
  EXPECT_EQ(screen->score->text, "0");
  EXPECT_EQ(world.controller->counterRopeTorn, 0);
  EXPECT_FALSE(shown(screen->continueButton.get()));
  EXPECT_FLOAT_EQ(screen->viewportParent->normalizedPosition().x, 0.0f);
  // Allowances of 30 s per level number: 45, 150 and 600 s read as the buttons show them.
  world.controller->allLevelObjective[0].totaltime = 45.0f;
  world.open("LevelSelection", buildLevelSelectionScene);
  world.frames(1);
  EXPECT_EQ(world.findAny("1")->getComponent<Level>()->levelText->text, "00:45MIN ");
  EXPECT_EQ(world.findAny("5")->getComponent<Level>()->levelText->text, "02:30MIN ");
  EXPECT_EQ(world.findAny("20")->getComponent<Level>()->levelText->text, "10:00MIN ");
}

TEST(LevelSelectionScreen, StripScrolledToProgress) {
  const std::pair<int, float> rows[] = {{0, 0.0f}, {10, 0.5f}, {20, 1.0f}};
  for (auto [finished, expected] : rows) {
    ProgressWorld world;
    ProgressWorld::setFinished(finished);
    world.open("LevelSelection", buildLevelSelectionScene);
    world.frames(1);
    EXPECT_NEAR(LevelSelection::instance->viewportParent->normalizedPosition().x, expected, 1e-4f) << "stored " << finished;
  }
}

// Once the strip has come to rest it shows whole cards only, the next level to play among them.
TEST(LevelSelectionScreen, StripSettlesOnWholeCardsWithTheNextLevelInView) {
  for (int finished : {0, 1, 7, 10, 19, 20}) {
    ProgressWorld world;
    ProgressWorld::setFinished(finished);
    world.open("LevelSelection", buildLevelSelectionScene);
    world.seconds(1.5f);
    const StripView v = stripView(*LevelSelection::instance);
    EXPECT_FALSE(v.partCut) << "stored " << finished;
    EXPECT_EQ(v.whole.size(), 5u) << "stored " << finished;
    const int next = std::min(finished + 1, 20);
    EXPECT_NE(std::find(v.whole.begin(), v.whole.end(), next), v.whole.end()) << "stored " << finished;
  }
}

// A drag that starts on a card scrolls the strip and picks nothing; the strip then settles on
// whole cards, and a wheel notch moves it by one card.
TEST(LevelSelectionScreen, DraggingFromACardScrollsTheStrip) {
  ProgressWorld world;
  for (int n = 1; n <= 3; ++n) bc::Prefs::setInt(Utility::levelKey(n), 1);
  Pointer pointer(world);
  world.open("LevelSelection", buildLevelSelectionScene);
  world.seconds(1.0f);
  LevelSelection* screen = LevelSelection::instance.get();
  bc::Transform& content = screen->viewportParent->content->transform();
  ASSERT_EQ(content.localPosition().x, 0.0f);

  const glm::vec2 onCard = rectOf(world.findAny("2")).center();
  pointer.next = [&](bc::Input& in) { in.pointerPress(Pointer::screenPoint(onCard)); };
  world.frames(1);
  for (int step = 1; step <= 8; ++step) {
    pointer.next = [&, step](bc::Input& in) { in.pointerMove(Pointer::screenPoint(onCard - glm::vec2(40.0f * step, 0))); };
    world.frames(1);
  }
  EXPECT_NEAR(content.localPosition().x, -320.0f, 1.0f);
  pointer.next = [&](bc::Input& in) { in.pointerRelease(Pointer::screenPoint(onCard - glm::vec2(320, 0))); };
  world.frames(1);
  EXPECT_EQ(screen->levelNo, 0);
  EXPECT_FALSE(shown(screen->continueButton.get()));
  EXPECT_TRUE(animatorOf(world, 2)->history().empty());

  world.seconds(1.0f);
  EXPECT_FLOAT_EQ(content.localPosition().x, -2.0f * kPitch);  // 320 is nearer two cards than one
  EXPECT_FALSE(stripView(*screen).partCut);

  pointer.next = [](bc::Input& in) { in.addScroll(1.0f); };
  world.seconds(1.0f);
  EXPECT_FLOAT_EQ(content.localPosition().x, -kPitch);

  // A press that stays put still picks the card under it.
  const glm::vec2 third = rectOf(world.findAny("3")).center();
  pointer.next = [&](bc::Input& in) { in.pointerPress(Pointer::screenPoint(third)); };
  world.frames(1);
  pointer.next = [&](bc::Input& in) { in.pointerRelease(Pointer::screenPoint(third)); };
  world.frames(1);
  EXPECT_EQ(screen->levelNo, 3);
  EXPECT_TRUE(shown(screen->continueButton.get()));
}

TEST(LevelSelectionScreen, PickAndRepick) {
  ProgressWorld world;
  for (int n = 1; n <= 5; ++n) bc::Prefs::setInt(Utility::levelKey(n), 1);
  world.controller->setPoints(1250);
  world.open("LevelSelection", buildLevelSelectionScene);
  world.frames(1);
  LevelSelection* screen = LevelSelection::instance.get();
  EXPECT_EQ(screen->score->text, "1250");

  // A locked button: no animation, Continue stays hidden.
  press(world, 9);
  EXPECT_TRUE(animatorOf(world, 9)->history().empty());
  EXPECT_FALSE(shown(screen->continueButton.get()));

  press(world, 3);
  EXPECT_TRUE(animatorOf(world, 3)->fired("Clicked"));
  EXPECT_FALSE(animatorOf(world, 3)->fired("reverse"));
  EXPECT_TRUE(animatorOf(world, 5)->fired("reverse"));
  EXPECT_EQ(screen->levelNo, 3);
  EXPECT_TRUE(shown(screen->continueButton.get()));

  for (int n = 1; n <= 20; ++n) animatorOf(world, n)->clearHistory();
  press(world, 5);
  EXPECT_TRUE(animatorOf(world, 3)->fired("reverse"));
  EXPECT_TRUE(animatorOf(world, 5)->fired("Clicked"));
  EXPECT_FALSE(animatorOf(world, 5)->fired("reverse"));
  EXPECT_EQ(screen->levelNo, 5);
  world.frames(30);  // the pick animation plays out

  screen->continueButton->getComponent<bc::Button>()->click();
  EXPECT_EQ(world.controller->currentlevelObjective.levelnumber, 5);
  EXPECT_EQ(world.controller->currentlevelObjective, world.controller->allLevelObjective[4]);
}

}  // namespace
}  // namespace brine::progresstest
