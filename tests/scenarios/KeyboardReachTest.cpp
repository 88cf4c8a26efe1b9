// The keyboard alone reaches every button on every screen: Tab goes through everything a click
// could press (and nothing a pop-up hides), Enter presses what is focused through the same
// listeners as a click, and Escape backs out of a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LevelOneRoad.h"
#include "data/ControlBindings.h"
#include "play/PlayRunner.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/UiSystem.h"
#include "shell/ControlsPanel.h"

namespace brine::playtest {
namespace {

// The whole game headless, from a scene or a level, with keys pressed between frames.
struct KeyRun {
  PlayRunner runner;
  std::vector<bc::Key> keys, held;

  KeyRun(int level, const std::string& scene, const std::string& script)
      : runner(level, script, {}, [&](bc::Options& o) {
          if (level == 0) {
            o.startLevel = 0;
            o.startScene = scene;
          }
        }) {
    runner.run.runtime->setInputDriver([this](bc::Input& in) {
      for (bc::Key k : held) in.keyRelease(k);
      held.clear();
      for (bc::Key k : keys) {
        in.keyPress(k);
        held.push_back(k);
      }
      keys.clear();
    });
  }
  bc::UiSystem& ui() { return runner.run.runtime->ui(); }
  bool scriptDone() { return runner.until([&] { return runner.run.runtime->script().finished(); }, 300.0); }
  void press(bc::Key k) {
    keys.push_back(k);
    runner.tick();
    runner.tick();
  }
  // What the pointer hits at a control's centre, for a failure's message.
  std::string hitAt(const bc::Selectable& s) {
    const bc::UiRect* r = s.gameObject().getComponent<bc::UiRect>();
    const bc::Canvas* canvas = nullptr;
    for (const bc::GameObject* g = &s.gameObject(); g && !canvas; g = g->parent()) canvas = g->getComponent<bc::Canvas>();
    if (!r || !canvas) return "<no rect>";
    ui().layout();
    bc::Graphic* g = ui().graphicAt(bc::UiSystem::toScreen(*canvas, bc::UiSystem::drawnRect(*r).center(), runner.engine().screen()));
    return g ? path(g->gameObject()) : "<nothing>";
  }
  std::string path(const bc::GameObject& o) const {
    std::string p = o.name();
    for (const bc::GameObject* g = o.parent(); g; g = g->parent()) p = g->name() + "/" + p;
    return p;
  }
  // What a click at its centre would press now: the pointer's own test, not the navigator's.
  std::set<bc::Selectable*> pressableByPointer() {
    std::set<bc::Selectable*> found;
    bc::Engine& e = runner.engine();
    e.forEachObject([&](bc::GameObject& o) {
      if (!o.activeInHierarchy()) return;
      for (const auto& c : o.components()) {
        auto* s = dynamic_cast<bc::Selectable*>(c.get());
        if (!s || dynamic_cast<bc::ScrollView*>(s) || !s->interactable || !s->isActiveAndEnabled()) continue;
        const bc::UiRect* r = o.getComponent<bc::UiRect>();
        const bc::Canvas* canvas = nullptr;
        for (const bc::GameObject* g = &o; g && !canvas; g = g->parent()) canvas = g->getComponent<bc::Canvas>();
        if (!r || !canvas) continue;
        const glm::vec2 p = bc::UiSystem::toScreen(*canvas, bc::UiSystem::drawnRect(*r).center(), e.screen());
        if (ui().selectableAt(p) == s) found.insert(s);
      }
    });
    return found;
  }
};

bool under(const bc::GameObject& o, const char* name) {
  for (const bc::GameObject* g = &o; g; g = g->parent())
    if (g->name() == name) return true;
  return false;
}
bool inScrollView(const bc::GameObject& o) {
  for (const bc::GameObject* g = o.parent(); g; g = g->parent())
    if (g->getComponent<bc::ScrollView>()) return true;
  return false;
}

struct ScreenCase {
  const char* name;
  int level;           // a level's play scene, or 0 for `scene`
  const char* scene;
  const char* script;  // brings the screen up
  const char* shown;   // an object that is shown once it is up
  const char* trap;    // the modal panel the focus must stay in, or null
  float allowance = 0.0f;  // a short level clock, so time runs out soon (0: the level's own)
  float tearAfter = 0.0f;  // seconds of strain that tear the line (0: the level's own)
};

constexpr const char* kToLevels = "wait 1\nclick Play\nwaitfor Scene loaded: LevelSelection 10\nwait 1\n";
constexpr const char* kInPlay = "waitfor You are in Gameplay 10\nwait 0.5\n";
constexpr const char* kTimeUp = "waitfor You are in Gameplay 10\nwait 0.5\nclick throwButton\nwaitfor GameOver 40\nwait 0.5\n";
constexpr const char* kTornLine =
    "waitfor You are in Gameplay 10\nwait 0.5\nclick throwButton\nwaitfor Start Scene Change 30\nwait 0.2\n"
    "hold slider 0\nwait 3\nrelease slider\nwait 1\n";

const std::vector<ScreenCase>& screens() {
  static const std::string timeUpToResult = std::string(kTimeUp) + "click buyOneMinutePanel/LevelFailed\nwaitfor Scene loaded: LevelWin 10\nwait 1\n";
  static const std::string tornToReplay = std::string(kTornLine) + "click WhatHappened\nwait 0.5\n";
  static const std::string toObjective = std::string(kToLevels) + "click 1\nclick continueButton\nwaitfor Scene loaded: Objective 10\nwait 2\n";
  static const std::string toTheCatch = std::string(testing::kLevelOneToTheCatch) + "wait 1\n";
  static const std::string toTheWin = toTheCatch + "click objectivepanel/Continue\nwaitfor Scene loaded: LevelWin 30\nwait 1\n";
  static const std::string pause = std::string(kInPlay) + "click pausebutton\nwait 0.5\n";
  static const std::vector<ScreenCase> cases = {
      {"main menu", 0, "MainMenu", "wait 1\n", "Play", nullptr},
      {"settings", 0, "MainMenu", "wait 1\nclick SettingOnclick\nwait 1\n", "CloseSettings", "settingPanel"},
      {"journal", 0, "MainMenu", "wait 1\nclick Journal\nwait 0.5\n", "CloseJournal", "journalPanel"},
      {"practice", 0, "MainMenu", "wait 1\nclick Practice\nwait 0.5\n", "ClosePractice", "practicePanel"},
      {"save code", 0, "MainMenu", "wait 1\nclick SettingOnclick\nwait 1\nclick SaveCode\nwait 0.5\n", "CloseSaveCode", "saveCodePanel"},
      {"account", 0, "MainMenu", "wait 1\nclick SettingOnclick\nwait 1\nclick Account\nwait 0.5\n", "CloseAccount", "accountPanel"},
      {"play options", 0, "MainMenu", "wait 1\nclick SettingOnclick\nwait 1\nclick PlayOptions\nwait 0.5\n", "ClosePlayOptions",
       "PlayOptionsPanel"},
      {"controls", 0, "MainMenu", "wait 1\nclick SettingOnclick\nwait 1\nclick Controls\nwait 0.5\n", "CloseControls", "ControlsPanel"},
      {"rating", 0, "MainMenu", "wait 1\nclick RatePanel\nwait 0.5\n", "CloseRatePanel", "ratePanel"},
      {"quit prompt", 0, "MainMenu", "wait 1\nkey Escape\nwait 0.5\n", "QuitApp", "quitPanel"},
      {"level selection", 0, "MainMenu", kToLevels, "viewportParent", nullptr},
      {"objective screen", 0, "MainMenu", toObjective.c_str(), "levelNo", nullptr},
      {"store", 0, "MainMenu", "wait 1\nclick Shop\nwaitfor Scene loaded: Shop 10\nwait 1\n", "ActiveRespectivePage1", nullptr},
      {"play", 1, "", kInPlay, "pausebutton", nullptr},
      {"pause", 1, "", pause.c_str(), "Resume", "pausePanel"},
      {"time-up offer", 2, "", kTimeUp, "BuyOneMinute", "buyOneMinutePanel", 4.0f},
      {"result", 2, "", timeUpToResult.c_str(), "Replay", nullptr, 4.0f},
      {"task complete", 0, "Splash", toTheCatch.c_str(), "objectivepanel", "objectivepanel"},
      {"won level", 0, "Splash", toTheWin.c_str(), "CONTINUEBUTTON", nullptr},
      {"line break", 4, "", kTornLine, "TornedUIContinue", "TornPanel", 0.0f, 0.3f},
      {"fight replay", 4, "", tornToReplay.c_str(), "CloseFightReplay", "fightReplayPanel", 0.0f, 0.3f},
  };
  return cases;
}

TEST(KeyboardReach, TabReachesEveryButtonOnEveryScreenAndEnterPressesItAsAClickDoes) {
  for (const ScreenCase& c : screens()) {
    SCOPED_TRACE(c.name);
    KeyRun run(c.level, c.scene, c.script);
    ASSERT_TRUE(run.runner.started);
    if (c.allowance > 0.0f || c.tearAfter > 0.0f) {
      ASSERT_TRUE(run.runner.until([&] { return run.runner.play() != nullptr; }, 10));
      if (c.allowance > 0.0f) run.runner.level().totaltime = c.allowance;
      if (c.tearAfter > 0.0f) run.runner.play()->ropetornpredefinedTime = c.tearAfter;
    }
    ASSERT_TRUE(run.scriptDone());
    bc::GameObject* shown = run.runner.engine().findObject(c.shown);
    ASSERT_TRUE(shown && shown->activeInHierarchy()) << c.shown << " is not shown";

    const std::set<bc::Selectable*> pressable = run.pressableByPointer();
    ASSERT_FALSE(pressable.empty());
    // Round the whole cycle: the first Tab shows the ring, then until focus comes back.
    run.press(bc::Key::Tab);
    ASSERT_TRUE(run.ui().focus().ringVisible());
    std::vector<bc::Selectable*> cycle{run.ui().focus().focused()};
    for (int i = 0; i < 200; ++i) {
      run.press(bc::Key::Tab);
      if (run.ui().focus().focused() == cycle.front()) break;
      cycle.push_back(run.ui().focus().focused());
    }
    ASSERT_EQ(run.ui().focus().focused(), cycle.front()) << "Tab never came round";
    const std::set<bc::Selectable*> reached(cycle.begin(), cycle.end());
    EXPECT_EQ(reached.size(), cycle.size()) << "a control came twice in one round";
    for (bc::Selectable* s : pressable) EXPECT_TRUE(reached.count(s)) << run.path(s->gameObject()) << " is not reached by Tab";
    for (bc::Selectable* s : cycle) {
      // Scrolled out of the pointer's reach is fine: focus scrolls it in.
      EXPECT_TRUE(pressable.count(s) || inScrollView(s->gameObject())) << run.path(s->gameObject()) << " is reached but a click there hits " << run.hitAt(*s);
      if (c.trap) {
        EXPECT_TRUE(under(s->gameObject(), c.trap)) << run.path(s->gameObject()) << " is outside " << c.trap;
      }
    }

    // Enter runs the focused button's click listeners once: the same path as a click.
    for (bc::Selectable* s : cycle) {
      auto* button = dynamic_cast<bc::Button*>(s);
      if (!button) continue;
      run.ui().focus().focus(button);
      int clicks = 0;
      std::vector<std::function<void()>> listeners;
      std::swap(listeners, button->onClick);
      button->addListener([&clicks] { ++clicks; });
      run.press(bc::Key::Enter);
      button->onClick = std::move(listeners);
      EXPECT_EQ(clicks, 1) << run.path(s->gameObject());
    }
  }
}

TEST(KeyboardReach, EscapeClosesAMainMenuPageWithoutAskingToQuit) {
  struct Page {
    const char* opener;  // script lines opening it
    const char* window;  // shown while it is open
  };
  const Page pages[] = {
      {"click SettingOnclick\nwait 1\n", "settingPanel/Window"},
      {"click Journal\nwait 0.5\n", "journalPanel"},
      {"click Practice\nwait 0.5\n", "practicePanel"},
      {"click RatePanel\nwait 0.5\n", "ratePanel"},
      {"click SettingOnclick\nwait 1\nclick SaveCode\nwait 0.5\n", "saveCodePanel"},
      {"click SettingOnclick\nwait 1\nclick Account\nwait 0.5\n", "accountPanel"},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.window);
    KeyRun run(0, "MainMenu", std::string("wait 1\n") + p.opener);
    ASSERT_TRUE(run.runner.started);
    ASSERT_TRUE(run.scriptDone());
    // Hidden objects are not found.
    const auto asked = [&] { return run.runner.engine().findObject("quitPanel") != nullptr; };
    const auto open = [&] {
      bc::GameObject* w = run.runner.engine().findObject(p.window);
      return w && w->activeInHierarchy();
    };
    ASSERT_TRUE(open());
    run.press(bc::Key::Escape);
    run.runner.seconds(0.5);
    EXPECT_FALSE(open());
    EXPECT_FALSE(asked()) << "Escape over a page asked to quit";
    // Pages over pages back out one at a time; on the menu itself Escape asks to quit.
    for (int i = 0; i < 2 && !asked(); ++i) {
      run.press(bc::Key::Escape);
      run.runner.seconds(0.5);
    }
    EXPECT_TRUE(asked());
    run.press(bc::Key::Escape);  // and Escape again stays
    EXPECT_FALSE(asked());
  }
}

// The settings page takes a moment to animate away; Escape pressed again in that moment (or a
// quick double press of Done) must not open it again.
TEST(KeyboardReach, EscapeTwiceInQuickSuccessionLeavesTheSettingsClosed) {
  KeyRun run(0, "MainMenu", "wait 1\nclick SettingOnclick\nwait 1\n");
  ASSERT_TRUE(run.runner.started);
  ASSERT_TRUE(run.scriptDone());
  const auto open = [&] {
    bc::GameObject* w = run.runner.engine().findObject("settingPanel/Window");
    return w && w->activeInHierarchy();
  };
  ASSERT_TRUE(open());
  run.press(bc::Key::Escape);
  ASSERT_TRUE(open()) << "the page should still be animating away";
  run.press(bc::Key::Escape);
  run.runner.seconds(0.5);
  EXPECT_FALSE(open());
  EXPECT_EQ(run.runner.engine().findObject("quitPanel"), nullptr) << "Escape over a closing page asked to quit";
}

// Back rebound to another key backs out of pages too; Escape still does, so no rebinding can
// shut a player in.
TEST(KeyboardReach, AReboundBackClosesAPageAndEscapeStillDoes) {
  for (const bc::Key key : {bc::Key::Q, bc::Key::Escape}) {
    SCOPED_TRACE(std::string(bc::keyName(key)));
    KeyRun run(0, "MainMenu", "wait 1\nclick Journal\nwait 0.5\n");
    ASSERT_TRUE(run.runner.started);
    ASSERT_EQ(ControlBindings::bindKey(Action::Back, bc::Key::Q), BindResult::Stored);
    ASSERT_TRUE(run.scriptDone());
    const auto open = [&] {
      bc::GameObject* w = run.runner.engine().findObject("journalPanel");
      return w && w->activeInHierarchy();
    };
    ASSERT_TRUE(open());
    run.press(key);
    run.runner.seconds(0.5);
    EXPECT_FALSE(open());
    ControlBindings::resetToDefaults();
  }
}

TEST(KeyboardReach, APanelTakesTheFocusAndGivesItBackWhenItCloses) {
  KeyRun run(0, "MainMenu", "wait 1\n");
  ASSERT_TRUE(run.scriptDone());
  bc::FocusNavigator& focus = run.ui().focus();
  run.press(bc::Key::Tab);
  ASSERT_EQ(focus.focused()->gameObject().name(), "Play");  // the menu starts on Play
  bc::Button* journal = run.runner.engine().findObject("Journal")->getComponent<bc::Button>();
  focus.focus(journal);
  run.press(bc::Key::Enter);
  run.runner.seconds(0.3);
  ASSERT_NE(focus.focused(), nullptr);
  EXPECT_EQ(focus.focused()->gameObject().name(), "NextFish");
  run.press(bc::Key::Escape);
  run.runner.seconds(0.3);
  EXPECT_EQ(focus.focused(), journal);
}

TEST(KeyboardReach, InPlayTheArrowsStayWithTheFightAndEscapeStillPauses) {
  KeyRun run(1, "", kInPlay);
  ASSERT_TRUE(run.scriptDone());
  GamePlay& g = *run.runner.play();
  bc::FocusNavigator& focus = run.ui().focus();
  for (bc::Key k : {bc::Key::Up, bc::Key::Down, bc::Key::Left, bc::Key::Right, bc::Key::Enter}) run.press(k);
  EXPECT_FALSE(focus.ringVisible());
  run.press(bc::Key::Escape);
  EXPECT_TRUE(g.isPaused);
  EXPECT_TRUE(run.runner.shown(g.pausePanel));
  run.runner.seconds(0.2);
  ASSERT_NE(focus.focused(), nullptr);
  EXPECT_EQ(focus.focused()->gameObject().name(), "Resume");
  run.press(bc::Key::Escape);
  EXPECT_FALSE(g.isPaused);
  EXPECT_FALSE(run.runner.shown(g.pausePanel));
}

TEST(KeyboardReach, AKeyAwaitedByTheControlsPageIsNotAlsoANavigationKey) {
  KeyRun run(0, "MainMenu", "wait 1\nclick SettingOnclick\nwait 1\nclick Controls\nwait 0.5\n");
  ASSERT_TRUE(run.scriptDone());
  auto* page = ControlsPanel::instance.get();
  ASSERT_NE(page, nullptr);
  bc::FocusNavigator& focus = run.ui().focus();
  bc::Button* choice = run.runner.engine().findObject("KeyReelUp")->getComponent<bc::Button>();
  run.press(bc::Key::Tab);
  focus.focus(choice);
  run.press(bc::Key::Enter);
  ASSERT_TRUE(page->listening());
  run.press(bc::Key::Down);  // the answer: bound, not a move
  EXPECT_EQ(focus.focused(), choice);
  EXPECT_FALSE(page->listening());
  EXPECT_EQ(ControlBindings::current().of(Action::ReelUp).key, bc::Key::Down);
  run.press(bc::Key::Down);  // and the arrows move the focus again
  EXPECT_NE(focus.focused(), choice);
}

TEST(KeyboardReach, TheLevelStripFollowsTheFocusedCard) {
  KeyRun run(0, "MainMenu", kToLevels);
  ASSERT_TRUE(run.scriptDone());
  bc::FocusNavigator& focus = run.ui().focus();
  run.press(bc::Key::Tab);
  ASSERT_EQ(focus.focused()->gameObject().name(), "1");  // the next level to play
  for (int i = 0; i < 11; ++i) run.press(bc::Key::Right);
  ASSERT_EQ(focus.focused()->gameObject().name(), "12");
  run.runner.seconds(1.0);  // the strip settles on whole cards
  const bc::UiRect* card = focus.focused()->gameObject().getComponent<bc::UiRect>();
  const bc::UiRect* view = run.runner.engine().findObject("viewportParent")->getComponent<bc::UiRect>();
  EXPECT_GE(card->rect.x, view->rect.x - 0.5f);
  EXPECT_LE(card->rect.x + card->rect.w, view->rect.x + view->rect.w + 0.5f);
}

}  // namespace
}  // namespace brine::playtest
