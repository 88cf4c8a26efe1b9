// The UI finds its canvases without walking every object, in the order such a walk gives them:
// by sorting order, ties in tree order; only an object's first canvas, only active ones.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace bc {
namespace {

std::string names(const UiSystem& ui) {
  std::string out;
  for (const Canvas* c : ui.canvases()) out += (out.empty() ? "" : " ") + c->gameObject().name();
  return out;
}

Canvas* canvasOn(const char* name, GameObject* parent = nullptr, int order = 0) {
  GameObject* o = GameObject::create(name);
  if (parent) o->setParent(parent, false);
  auto* c = o->addComponent<Canvas>();
  c->sortingOrder = order;
  return c;
}

TEST(CanvasOrder, SortingOrderFirstThenTreeOrder) {
  Engine engine;
  UiSystem ui(engine);
  // Made in an order unlike the tree's: a later root's canvas before an earlier root's.
  GameObject* first = GameObject::create("first root");
  canvasOn("second root");
  first->addComponent<Canvas>();
  canvasOn("inside first", first);
  Canvas* top = canvasOn("on top", nullptr, 5);
  canvasOn("under", nullptr, -1);
  GameObject* hidden = GameObject::create("hidden");
  canvasOn("under hidden", hidden);
  hidden->setActive(false);
  top->gameObject().addComponent<Canvas>();  // a second canvas on one object counts once

  ui.layout();
  EXPECT_EQ(names(ui), "under first root inside first second root on top");
}

}  // namespace
}  // namespace bc
