// The game's texts at the largest text size on a 4:3 screen and a wide phone: the whole game
// played through its screens (menu and its panels, the options and controls pages, levels, objective, store, the fight with its
// pause panel and options page, the landing card, the result), and on every screen each shown
// text fits its box at the size it is drawn (the font's own measurement) and each box is on the
// screen. And the size taken in the pause panel holds at once, mid-level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "play/PlayRunner.h"
#include "data/PlayOptions.h"
#include "data/Utility.h"
#include "platform/render/Font.h"
#include "platform/render/UiDraw.h"
#include "platform/ui/Widgets.h"

namespace brine::playtest {
namespace {

struct Shape {
  int width, height;
};

std::string describe(const bc::UiRectF& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
         std::to_string(static_cast<int>(r.w)) + " x " + std::to_string(static_cast<int>(r.h)) + ")";
}

// Whether `o` sits in a scroll view's content, which is clipped to its view on purpose.
bool scrolled(const bc::GameObject& o) {
  for (const bc::GameObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<bc::ScrollView>()) return true;
  return false;
}

// Checks every shown text of every shown canvas; each fault is told once, by its object's path.
struct TextFitCheck {
  std::vector<std::string> faults;
  int texts = 0;

  void add(const std::string& fault) {
    if (std::find(faults.begin(), faults.end(), fault) == faults.end()) faults.push_back(fault);
  }

  void checkCanvas(const bc::Canvas& canvas) {
    const bc::GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy()) return;
    walk(root, canvas.canvasSize);
  }

  void walk(const bc::GameObject& o, glm::vec2 screen) {
    if (!o.activeSelf()) return;
    const auto* rect = o.getComponent<bc::UiRect>();
    const auto* text = o.getComponent<bc::Text>();
    // Only settled objects: a widget animating its scale (a pop-up, a panel flying in) is drawn
    // where its resting box is not.
    if (rect && (rect->scale.x < 0.999f || rect->scale.y < 0.999f || rect->scale.x > 1.001f || rect->scale.y > 1.001f))
      return;
    if (text && rect && !text->text.empty() && text->color.a > 0.0f) {
      ++texts;
      const bc::Font& font = bc::Font::shared();
      const bc::UiRectF box = rect->rect;
      const bc::TextStyle style = bc::drawnTextStyle(font, *text, box);
      const glm::vec2 size = font.measure(text->text, style, box.w);
      const std::string what = o.path() + " \"" + text->text.substr(0, 40) + "\"";
      if (size.x > box.w + 0.5f || size.y > box.h + 0.5f)
        add(what + " needs " + std::to_string(static_cast<int>(size.x)) + " x " + std::to_string(static_cast<int>(size.y)) +
            " at " + std::to_string(style.size) + " px in " + describe(box));
      constexpr float slack = 0.5f;
      if (!scrolled(o) &&
          (box.x < -slack || box.y < -slack || box.x + box.w > screen.x + slack || box.y + box.h > screen.y + slack))
        add(what + " box " + describe(box) + " leaves the screen " + std::to_string(static_cast<int>(screen.x)) + " x " +
            std::to_string(static_cast<int>(screen.y)));
    }
    for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i), screen);
  }

  void checkAll(bc::Engine& engine) {
    engine.forEachObject([this](bc::GameObject& o) {
      if (const auto* canvas = o.getComponent<bc::Canvas>(); canvas && !o.parent()) checkCanvas(*canvas);
    });
  }
};

void storeTextSize(bc::KeyValueStore& store, int percent) { store.setInt(Utility::TEXT_SIZE, percent); }

// Plays `script` at 150 % text on `shape`, checking the texts every few frames once each screen
// has settled (a second after its scene loaded or a panel opened).
TextFitCheck playChecked(int level, const std::string& script, const Shape& shape, const std::string& lastScene) {
  TextFitCheck check;
  PlayRunner r(level, script, [](bc::KeyValueStore& s) { storeTextSize(s, 150); },
               [&](bc::Options& o) {
                 o.width = shape.width;
                 o.height = shape.height;
               });
  EXPECT_TRUE(r.started);
  if (!r.started) return check;
  EXPECT_FLOAT_EQ(bc::textScale(), 1.5f);
  long frame = 0;
  while (!r.run.runtime->script().finished() && !::testing::Test::HasFatalFailure()) {
    r.tick();
    if (++frame % 12 == 0) check.checkAll(r.engine());
  }
  EXPECT_GE(r.timeOf("Scene loaded: " + lastScene), 0.0) << "the tour did not get to " << lastScene;
  std::printf("%dx%d: %d texts looked at over %ld frames\n", shape.width, shape.height, check.texts, frame);
  return check;
}

void expectFits(const TextFitCheck& check, const Shape& shape) {
  EXPECT_GT(check.texts, 0);
  std::string all;
  for (const std::string& f : check.faults) all += "\n  " + f;
  EXPECT_TRUE(check.faults.empty()) << shape.width << "x" << shape.height << ":" << all;
}

const Shape kShapes[] = {{1024, 768}, {2400, 1080}};

// Waits are game seconds: each screen is looked at for a while after it settles.
const char* const kMenus =
    "waitfor Scene loaded: MainMenu 20\nwait 2\n"
    "click SettingOnclick\nwait 1.5\nclick PlayOptions\nwait 1.5\nclick ClosePlayOptions\nwait 0.5\n"
    "click Controls\nwait 1.5\nclick CloseControls\nwait 0.5\n"
    "click SaveCode\nwait 1.5\nclick CloseSaveCode\nwait 0.5\nclick CloseSettings\nwait 1\n"
    "click Journal\nwait 1.5\nclick CloseJournal\nwait 1\n"
    "click Practice\nwait 1.5\nclick ClosePractice\nwait 1\n"
    "click RatePanel\nwait 1.5\nclick CloseRatePanel\nwait 1\n"
    "click ShowLeaderBoard\nwait 1.5\nclick CloseLeaderboard\nwait 1\n"
    "click Play\nwaitfor Scene loaded: LevelSelection 10\nwait 1.5\n"
    "click 1\nwait 1\nclick continueButton\nwaitfor Scene loaded: Objective 10\nwait 2\n"
    "click Shop\nwaitfor Scene loaded: Shop 10\nwait 2\nclick Back\nwaitfor Scene loaded: Objective 10\nwait 1\n"
    "quit\n";

const char* const kFight =
    "waitfor You are in Gameplay 10\nwait 1.5\n"
    "click pausebutton\nwait 1.5\nclick PlayOptions\nwait 1.5\nclick ClosePlayOptions\nwait 0.5\nclick Resume\nwait 1\n"
    "click throwButton\nautoreel on\nwaitfor Start Scene Change 40\nwait 3\n"
    "waitfor set active particle Sysytem 120\nwait 2\n"
    "click Continue\nwait 2\nclick throwButton\nwaitfor set active particle Sysytem 120\nwait 2\n"
    "click Continue\nwaitfor Scene loaded: LevelWin 10\nwait 4\nquit\n";

TEST(TextFit, EveryMenuScreenFitsItsTextsAtTheLargestSize) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    expectFits(playChecked(0, kMenus, shape, "Shop"), shape);
  }
}

TEST(TextFit, TheFightItsPanelsAndTheResultFitTheirTextsAtTheLargestSize) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    expectFits(playChecked(3, kFight, shape, "LevelWin"), shape);
  }
}

TEST(TextFit, ASizeTakenInThePausePanelHoldsAtOnceMidLevel) {
  PlayRunner r(3, "waitfor You are in Gameplay 10\nwait 1\nclick pausebutton\nwait 1\nclick PlayOptions\nwait 1\n"
                  "click TextSize\nwait 0.1\n",
               [](bc::KeyValueStore& s) { storeTextSize(s, 100); });
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.until([&] { return r.run.runtime->script().finished(); }, 30));
  EXPECT_FLOAT_EQ(bc::textScale(), 1.25f);
  EXPECT_EQ(PlayOptions::current().textSize, 125);
  EXPECT_EQ(r.run.runtime->store()->getInt(Utility::TEXT_SIZE), 125);
  // The play scene's own texts are drawn at the new size in the next frame.
  ASSERT_NE(r.play(), nullptr);
  bc::GameObject* clock = r.play()->timeUi.get();
  ASSERT_NE(clock, nullptr);
  const bc::Text* time = clock->getComponent<bc::Text>();
  if (!time)
    for (int i = 0; i < clock->childCount() && !time; ++i) time = clock->child(i)->getComponent<bc::Text>();
  ASSERT_NE(time, nullptr);
  const bc::UiRectF wide{0.0f, 0.0f, 4000.0f, 4000.0f};
  EXPECT_FLOAT_EQ(bc::drawnTextStyle(bc::Font::shared(), *time, wide).size, time->fontSize * 1.25f);
  r.run.runtime->store()->setInt(Utility::TEXT_SIZE, 100);
  PlayOptions::reload();
}

}  // namespace
}  // namespace brine::playtest
