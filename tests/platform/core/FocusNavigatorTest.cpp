// Keyboard and pad focus: reading order, moves by direction, what can be reached, pop-ups that
// take and give back the focus, Enter as a click, Escape as the back action, and the ring.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/UiSystem.h"

namespace bc {
namespace {

struct Screenful {
  Engine engine;
  UiSystem ui{engine};
  GameObject* canvas = nullptr;
  std::vector<Key> keys;  // pressed in the next frame, released in the one after
  std::vector<PadButton> pads;
  std::vector<Key> held;
  std::vector<std::string> clicks;

  Screenful() {
    engine.setInputSource([this](Input& in) {
      for (Key k : held) in.keyRelease(k);
      held.clear();
      for (Key k : keys) {
        in.keyPress(k);
        held.push_back(k);
      }
      for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) in.padRelease(static_cast<PadButton>(b));
      for (PadButton b : pads) in.padPress(b);
      if (pointerPress) in.pointerPress(*pointerPress);
      if (pointerRelease) in.pointerRelease(*pointerRelease);
      keys.clear();
      pads.clear();
      pointerPress.reset();
      pointerRelease.reset();
    });
    canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<UiRect>()->stretch();
    engine.tick(1.0f / 60.0f);
  }
  std::optional<glm::vec2> pointerPress, pointerRelease;

  // A button at a canvas point (its centre) that records its clicks.
  Button* button(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size = {120, 60}) {
    GameObject* o = GameObject::create(name);
    o->setParent(parent);
    o->addComponent<UiRect>()->place({0.0f, 0.0f}, centre, size);
    auto* image = o->addComponent<Image>();
    auto* b = o->addComponent<Button>();
    b->targetGraphic = image;
    b->addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // A full-screen shade over the canvas holding a modal scope.
  GameObject* panel(const std::string& name) {
    GameObject* o = GameObject::create(name);
    o->setParent(canvas);
    o->addComponent<UiRect>()->stretch();
    o->addComponent<Image>()->color = {0, 0, 0, 0.5f};
    return o;
  }
  void press(Key k) {
    keys.push_back(k);
    frame();
  }
  void pressPad(PadButton b) {
    pads.push_back(b);
    frame();
  }
  void shiftTab() {
    keys = {Key::LeftShift, Key::Tab};
    frame();
  }
  void frame() {
    engine.tick(1.0f / 60.0f);
    engine.tick(1.0f / 60.0f);  // releases what the first pressed
  }
  void click(Button* b) {
    const UiRect* r = b->gameObject().getComponent<UiRect>();
    const glm::vec2 p = UiSystem::toScreen(*canvas->getComponent<Canvas>(), r->rect.center(), engine.screen());
    pointerPress = p;
    engine.tick(1.0f / 60.0f);
    pointerRelease = p;
    engine.tick(1.0f / 60.0f);
  }
  std::string focused() const {
    Selectable* s = ui.focus().focused();
    return s ? s->gameObject().name() : "<none>";
  }
};

// Three rows: two buttons, one wide button, two buttons; a small one just over the last row.
struct Grid : Screenful {
  Button *a, *b, *c, *d, *e, *f;
  Grid() {
    a = button(canvas, "A", {300, 200});
    b = button(canvas, "B", {700, 205});  // a little lower: still the same row
    c = button(canvas, "C", {500, 360}, {400, 60});
    d = button(canvas, "D", {300, 520});
    e = button(canvas, "E", {700, 520});
    f = button(canvas, "F", {1000, 450}, {100, 40});
    engine.tick(1.0f / 60.0f);
  }
};

TEST(FocusNavigator, TabGoesThroughEveryControlInReadingOrderAndWraps) {
  Grid g;
  g.press(Key::Tab);  // the first key shows the ring on the first control
  EXPECT_TRUE(g.ui.focus().ringVisible());
  std::vector<std::string> order{g.focused()};
  for (int i = 0; i < 5; ++i) {
    g.press(Key::Tab);
    order.push_back(g.focused());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "F", "D", "E"}));
  g.press(Key::Tab);
  EXPECT_EQ(g.focused(), "A");  // round again
  g.shiftTab();
  EXPECT_EQ(g.focused(), "E");
  g.shiftTab();
  EXPECT_EQ(g.focused(), "D");
}

TEST(FocusNavigator, ArrowsAndTheDpadMoveToTheNearestControlThatWay) {
  struct Case {
    const char* from;
    Key key;
    PadButton pad;
    const char* to;
  };
  const Case cases[] = {
      {"A", Key::Right, PadButton::DpadRight, "B"}, {"B", Key::Left, PadButton::DpadLeft, "A"},
      {"A", Key::Down, PadButton::DpadDown, "C"},   {"C", Key::Down, PadButton::DpadDown, "D"},
      {"E", Key::Up, PadButton::DpadUp, "C"},       {"A", Key::Left, PadButton::DpadLeft, "A"},  // nothing there: stays
      {"D", Key::Right, PadButton::DpadRight, "E"},  // along the row, past the nearer F above it
      {"E", Key::Right, PadButton::DpadRight, "F"},  // nothing in the row: the nearest beside it
  };
  for (bool pad : {false, true}) {
    for (const Case& c : cases) {
      Grid g;
      g.press(Key::Tab);
      g.ui.focus().focus(g.engine.findObject(c.from)->getComponent<Button>());
      if (pad) g.pressPad(c.pad);
      else g.press(c.key);
      EXPECT_EQ(g.focused(), c.to) << c.from << " -> " << (pad ? "pad" : "key") << " " << static_cast<int>(c.key);
    }
  }
}

TEST(FocusNavigator, EnterAndAPressTheFocusedButtonAsAClickDoes) {
  Grid g;
  g.click(g.c);
  EXPECT_EQ(g.clicks, (std::vector<std::string>{"C"}));
  EXPECT_FALSE(g.ui.focus().ringVisible());
  EXPECT_EQ(g.focused(), "C");  // keys go on from what the pointer pressed
  g.press(Key::Enter);          // shows the ring first, presses nothing
  EXPECT_EQ(g.clicks.size(), 1u);
  g.press(Key::Enter);
  g.pressPad(PadButton::A);
  EXPECT_EQ(g.clicks, (std::vector<std::string>{"C", "C", "C"}));
  g.c->interactable = false;
  g.press(Key::Enter);
  EXPECT_EQ(g.clicks.size(), 3u);
  EXPECT_NE(g.focused(), "C");
}

TEST(FocusNavigator, OnlyWhatAClickCouldPressIsReachable) {
  Grid g;
  g.b->interactable = false;
  g.d->gameObject().setActive(false);
  // A picture over E takes the pointer there.
  GameObject* cover = GameObject::create("Cover");
  cover->setParent(g.canvas);
  cover->addComponent<UiRect>()->place({0.0f, 0.0f}, {700, 520}, {200, 120});
  cover->addComponent<Image>();
  g.engine.tick(1.0f / 60.0f);
  std::vector<std::string> reached;
  for (Selectable* s : g.ui.focus().reachable()) reached.push_back(s->gameObject().name());
  EXPECT_EQ(reached, (std::vector<std::string>{"A", "C", "F"}));
}

TEST(FocusNavigator, AModalTakesTheFocusKeepsItAndGivesItBack) {
  Grid g;
  GameObject* popUp = g.panel("PopUp");
  Button* no = g.button(popUp, "No", {500, 400});
  Button* yes = g.button(popUp, "Yes", {700, 400});
  addFocusScope(*popUp, yes, no);
  popUp->setActive(false);
  no->addListener([popUp] { popUp->setActive(false); });
  g.engine.tick(1.0f / 60.0f);

  g.press(Key::Tab);
  g.press(Key::Tab);
  ASSERT_EQ(g.focused(), "B");
  popUp->setActive(true);
  g.engine.tick(1.0f / 60.0f);
  EXPECT_EQ(g.focused(), "Yes");  // its default
  EXPECT_TRUE(g.ui.focus().modalOpen());
  std::vector<std::string> cycle;
  for (int i = 0; i < 4; ++i) {
    g.press(Key::Tab);
    cycle.push_back(g.focused());
  }
  EXPECT_EQ(cycle, (std::vector<std::string>{"No", "Yes", "No", "Yes"}));
  g.press(Key::Down);
  EXPECT_EQ(g.focused(), "Yes");  // nothing below it inside the pop-up

  g.press(Key::Escape);  // its back action
  EXPECT_EQ(g.clicks.back(), "No");
  EXPECT_FALSE(popUp->activeSelf());
  g.engine.tick(1.0f / 60.0f);
  EXPECT_EQ(g.focused(), "B");  // where it was
  EXPECT_FALSE(g.ui.focus().modalOpen());
}

TEST(FocusNavigator, EscapeWithoutABackActionIsLeftToTheScreen) {
  Grid g;
  GameObject* offer = g.panel("Offer");
  g.button(offer, "Take", {500, 400});
  addFocusScope(*offer, nullptr, nullptr);
  g.engine.tick(1.0f / 60.0f);
  g.keys.push_back(Key::Escape);
  g.engine.tick(1.0f / 60.0f);
  EXPECT_FALSE(g.ui.focus().backTaken());
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_TRUE(g.clicks.empty());
  EXPECT_EQ(g.focused(), "Take");  // the first in reading order, as it has no default
}

TEST(FocusNavigator, ThePlayScreenKeepsTheArrowsEnterAndThePadButTabStillMoves) {
  Grid g;
  addFocusScope(*g.canvas, g.a, nullptr)->keysForPlay = true;
  g.engine.tick(1.0f / 60.0f);
  g.press(Key::Right);
  g.press(Key::Down);
  g.pressPad(PadButton::DpadDown);
  g.pressPad(PadButton::A);
  g.press(Key::Enter);
  EXPECT_FALSE(g.ui.focus().ringVisible());
  EXPECT_TRUE(g.clicks.empty());
  g.press(Key::Tab);
  EXPECT_TRUE(g.ui.focus().ringVisible());
  EXPECT_EQ(g.focused(), "A");
  g.press(Key::Tab);
  g.press(Key::Enter);  // once the player has tabbed, Enter presses
  EXPECT_EQ(g.clicks, (std::vector<std::string>{"B"}));
}

TEST(FocusNavigator, ThePointerHidesTheRing) {
  Grid g;
  g.press(Key::Tab);
  ASSERT_TRUE(g.ui.focus().ringVisible());
  g.click(g.e);
  EXPECT_FALSE(g.ui.focus().ringVisible());
  g.press(Key::Tab);  // shows it again where the pointer left the focus
  EXPECT_EQ(g.focused(), "E");
  EXPECT_TRUE(g.ui.focus().ringVisible());
}

TEST(FocusNavigator, ASliderStepsWithLeftAndRight) {
  Screenful s;
  GameObject* o = GameObject::create("Volume");
  o->setParent(s.canvas);
  o->addComponent<UiRect>()->place({0.0f, 0.0f}, {640, 300}, {400, 40});
  o->addComponent<Image>();
  auto* slider = o->addComponent<Slider>();
  slider->setValue(0.5f);
  s.button(s.canvas, "Below", {640, 500});
  s.engine.tick(1.0f / 60.0f);
  s.press(Key::Tab);
  ASSERT_EQ(s.focused(), "Volume");
  s.press(Key::Right);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
  s.press(Key::Left);
  s.press(Key::Left);
  EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
  s.press(Key::Down);
  EXPECT_EQ(s.focused(), "Below");
}

TEST(FocusNavigator, EnterStartsTextEntryAndTabOrEscapeEndsIt) {
  Screenful s;
  GameObject* o = GameObject::create("Name");
  o->setParent(s.canvas);
  o->addComponent<UiRect>()->place({0.0f, 0.0f}, {640, 300}, {400, 60});
  o->addComponent<Image>();
  auto* field = o->addComponent<InputField>();
  s.button(s.canvas, "Send", {640, 500});
  s.engine.tick(1.0f / 60.0f);
  s.press(Key::Tab);
  s.press(Key::Enter);
  EXPECT_TRUE(field->focused());
  s.press(Key::Down);  // the arrows belong to the text while typing
  EXPECT_EQ(s.focused(), "Name");
  s.press(Key::Tab);
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(s.focused(), "Send");
  s.shiftTab();
  s.press(Key::Enter);
  ASSERT_TRUE(field->focused());
  s.keys.push_back(Key::Escape);
  s.engine.tick(1.0f / 60.0f);
  EXPECT_FALSE(field->focused());
  EXPECT_TRUE(s.ui.focus().backTaken());  // the screen does not also back out
}

TEST(FocusNavigator, FocusInAScrolledListScrollsItIntoView) {
  Screenful s;
  GameObject* view = GameObject::create("View");
  view->setParent(s.canvas);
  view->addComponent<UiRect>()->place({0.0f, 0.0f}, {640, 360}, {400, 120});
  view->addComponent<Image>();
  auto* scroll = view->addComponent<ScrollView>();
  GameObject* content = GameObject::create("Content");
  content->setParent(view);
  auto* cr = content->addComponent<UiRect>();
  cr->anchorMin = {0.0f, 0.0f};
  cr->anchorMax = {0.0f, 1.0f};
  cr->pivot = {0.0f, 0.5f};
  cr->size = {1200, 0};
  scroll->content = content;
  for (int i = 0; i < 8; ++i) s.button(content, "Item" + std::to_string(i), {75.0f + 150.0f * static_cast<float>(i), 60});
  s.engine.tick(1.0f / 60.0f);
  ASSERT_EQ(s.ui.focus().reachable().size(), 8u);  // the hidden ones too
  s.press(Key::Tab);
  for (int i = 0; i < 6; ++i) s.press(Key::Right);
  ASSERT_EQ(s.focused(), "Item6");
  const UiRect* item = s.engine.findObject("Item6")->getComponent<UiRect>();
  const UiRect* v = view->getComponent<UiRect>();
  EXPECT_GE(item->rect.x, v->rect.x - 0.5f);
  EXPECT_LE(item->rect.x + item->rect.w, v->rect.x + v->rect.w + 0.5f);
}

}  // namespace
}  // namespace bc
