// Changing the tree while it is walked or while listeners are told, reordering siblings, and
// reaching through an empty Ref.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bc {
namespace {

// Joins the direct children's names in sibling order, so a whole order compares as one string such
// as "dabc".
std::string childNames(const GameObject& parent) {
  std::string names;
  for (const auto& c : parent.children()) names += c->name();
  return names;
}

TEST(TreeWalk, VisitsTheTreeAsItStoodWhenTheWalkBegan) {
  Log::setEcho(false);
  Engine engine;
  GameObject* reef = GameObject::create("Reef");
  GameObject::create("Coral", reef);
  GameObject* wreck = GameObject::create("Wreck");
  GameObject::create("Hold", wreck);
  std::vector<std::string> visited;
  engine.forEachObject([&](GameObject& o) {
    visited.push_back(o.name());
    if (visited.size() > 50) return;  // keeps a walk that follows its own additions finite
    GameObject::create("Spawn", &o);   // a child under every object
    GameObject::create("Drift");       // and a new root
    // Hold becomes a root before the walk has reached it or Wreck, yet it must still be visited
    // once, in its old place after Wreck.
    if (o.name() == "Reef") wreck->child(0)->setParent(nullptr);
    if (o.name() == "Coral") destroy(wreck);
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"Reef", "Coral", "Wreck", "Hold"}));
  // destroy has only marked Wreck, so the raw pointer can still be turned into a Ref; that Ref
  // becomes empty once the tick carries the destruction out.
  Ref<GameObject> wreckRef = wreck;
  engine.tick(0.016f);
  EXPECT_FALSE(wreckRef);
  EXPECT_TRUE(engine.findObject("Hold"));  // moved out before its old parent went
}

TEST(TreeWalk, NestedWalksKeepTheirOwnSnapshot) {
  Engine engine;
  GameObject::create("A");
  GameObject::create("B");
  int inner = 0;
  std::string outer;
  engine.forEachObject([&](GameObject& o) {
    outer += o.name();
    // Each of the two outer visits runs a full inner walk, so 2 x 2 = 4; walks sharing one cursor
    // would disturb the outer one.
    engine.forEachObject([&](GameObject&) { ++inner; });
  });
  EXPECT_EQ(outer, "AB");
  EXPECT_EQ(inner, 4);
}

TEST(SceneListeners, AddingListenersAndObjectsWhileTheyAreTold) {
  Log::setEcho(false);
  Engine engine;
  engine.registerScene("Cove", [](Scene&) { GameObject::create("Rock"); });
  std::vector<std::string> heard;
  engine.onSceneLoaded(nullptr, [&](Scene& scene, LoadSceneMode) {
    heard.push_back("first:" + scene.name());
    // Only the first call changes anything: at the second load the push above makes the size 2, so
    // no further late listener is added.
    if (heard.size() == 1) {
      engine.onSceneLoaded(nullptr, [&](Scene& s, LoadSceneMode) { heard.push_back("late:" + s.name()); });
      GameObject::create("Flag", scene);
      destroy(scene.find("Rock"));
    }
  });
  engine.loadScene("Cove");
  engine.tick(0.016f);
  EXPECT_EQ(heard, (std::vector<std::string>{"first:Cove"}));  // the late one hears the next load
  EXPECT_TRUE(engine.findObject("Flag"));
  EXPECT_FALSE(engine.findObject("Rock"));
  engine.loadScene("Cove");
  engine.tick(0.016f);
  EXPECT_EQ(heard, (std::vector<std::string>{"first:Cove", "first:Cove", "late:Cove"}));
}

struct SiblingCase {
  int child;  // which of "abcd" moves
  // Position counted after the child has been taken out: moving a to 2 leaves b, c, d and gives
  // "bcad". Both -1 and 99 mean the end.
  int index;
  const char* order;
};

class SiblingIndex : public testing::TestWithParam<SiblingCase> {};

TEST_P(SiblingIndex, MovesOneChildAndKeepsTheRestInOrder) {
  Engine engine;
  GameObject* parent = GameObject::create("Rack");
  for (const char* name : {"a", "b", "c", "d"}) GameObject::create(name, parent);
  GameObject* moved = parent->child(GetParam().child);
  moved->setSiblingIndex(GetParam().index);
  EXPECT_EQ(childNames(*parent), GetParam().order);
  EXPECT_EQ(moved->parent(), parent);
}

INSTANTIATE_TEST_SUITE_P(Cases, SiblingIndex,
                         testing::Values(SiblingCase{3, 0, "dabc"}, SiblingCase{0, 2, "bcad"}, SiblingCase{1, 1, "abcd"},
                                         SiblingCase{0, -1, "bcda"}, SiblingCase{2, 99, "abdc"}));

TEST(SiblingIndex, ReordersTheRootsOfAScene) {
  Engine engine;
  GameObject::create("Sea");
  GameObject* sky = GameObject::create("Sky");
  sky->setSiblingIndex(0);
  // Objects created without a parent are roots of the persistent scene, and the call that orders
  // children orders these roots too.
  EXPECT_EQ(engine.persistentScene().root(0), sky);
}

#ifndef NDEBUG
// The statement runs in a child process, so its abort does not end the test run; the pattern is
// matched against what that process writes to stderr.
TEST(RefDeathTest, ReachingThroughAnEmptyRefSaysWhatToDo) {
  Ref<GameObject> none;
  EXPECT_DEATH((void)none->name(), "empty Ref.*test the Ref");
}
#endif

}  // namespace
}  // namespace bc
