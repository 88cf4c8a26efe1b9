// Deferred destruction when hooks destroy things that go away by another road before step 11:
// with a scene being unloaded, with their parent, or with their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bc {
namespace {

std::vector<std::string> gDestroyed;

// Records its onDestroy and, once, destroys what it was told to.
class Destroyer : public Behaviour {
 public:
  Ref<GameObject> objectToDestroy;
  Ref<Component> componentToDestroy;
  void onDestroy() override {
    gDestroyed.push_back(gameObject().name());
    destroy(objectToDestroy.get());
    destroy(componentToDestroy.get());
  }
};

struct World {
  Engine engine;
  World() {
    Log::setEcho(false);
    Log::clear();
    gDestroyed.clear();
  }
  ~World() { gDestroyed.clear(); }
};

int timesDestroyed(const std::string& name) {
  int n = 0;
  for (const auto& d : gDestroyed) n += d == name;
  return n;
}

TEST(DestroyQueue, ARootDestroyedByAnotherRootWhileTheirSceneUnloads) {
  World w;
  w.engine.registerScene("Bay", [](Scene&) {
    auto* first = GameObject::create("First")->addComponent<Destroyer>();
    auto* second = GameObject::create("Second")->addComponent<Destroyer>();
    // The unload frees the last root first; the one it frees first destroys the other.
    second->objectToDestroy = &first->gameObject();
  });
  w.engine.registerScene("Harbour", [](Scene&) { GameObject::create("Quay"); });
  w.engine.loadScene("Bay");
  w.engine.tick(0.016f);
  w.engine.loadScene("Harbour");
  w.engine.tick(0.016f);  // the unload at step 1, the queued destroy at step 11
  w.engine.tick(0.016f);
  EXPECT_EQ(timesDestroyed("First"), 1);
  EXPECT_EQ(timesDestroyed("Second"), 1);
  EXPECT_TRUE(w.engine.findObject("Quay"));
}

TEST(DestroyQueue, AComponentOfAChildDestroyedFromItsParentsOnDestroy) {
  World w;
  GameObject* boat = GameObject::create("Boat");
  GameObject* mast = GameObject::create("Mast", boat);
  auto* sail = mast->addComponent<Destroyer>();
  boat->addComponent<Destroyer>()->componentToDestroy = sail;
  w.engine.tick(0.016f);
  Ref<GameObject> boatRef = boat;
  destroy(boat);
  w.engine.tick(0.016f);
  w.engine.tick(0.016f);
  EXPECT_FALSE(boatRef);
  EXPECT_EQ(timesDestroyed("Boat"), 1);
  EXPECT_EQ(timesDestroyed("Mast"), 1);
}

TEST(DestroyQueue, TwoComponentsOfOneObjectInOneFrame) {
  World w;
  GameObject* buoy = GameObject::create("Buoy");
  auto* light = buoy->addComponent<Destroyer>();
  auto* bell = buoy->addComponent<Destroyer>();
  w.engine.tick(0.016f);
  destroy(light);
  destroy(bell);
  w.engine.tick(0.016f);
  EXPECT_EQ(timesDestroyed("Buoy"), 2);  // each component leaves through its own onDestroy
  EXPECT_TRUE(buoy->components().empty());
}

TEST(DestroyQueue, AComponentThatDestroysItsOwnObjectLeavesOnce) {
  World w;
  GameObject* net = GameObject::create("Net");
  auto* keeper = net->addComponent<Destroyer>();
  keeper->objectToDestroy = net;
  net->addComponent<Destroyer>();
  Ref<GameObject> netRef = net;
  w.engine.tick(0.016f);
  destroy(keeper);
  w.engine.tick(0.016f);
  EXPECT_FALSE(netRef);
  EXPECT_EQ(timesDestroyed("Net"), 2);
}

}  // namespace
}  // namespace bc
