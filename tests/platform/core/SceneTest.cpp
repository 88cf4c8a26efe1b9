/*
 * Checks which objects live on through scene loads, unloads and destroys, and how they are found
 * in the tree. Loads and destroys are requests: a load applies at the start of the next tick and a
 * destroy at the end of one, so most tests ask, tick and then look. Refs are used to watch objects
 * that may disappear, since they read empty once their target is gone. The singleton's static
 * reference outlives an engine, so the Scenes fixture resets it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bc {
namespace {

// Keeps the first instance across scene loads; any later one removes its own object.
class Singleton : public Behaviour {
 public:
  static inline Ref<Singleton> instance;
  int id = 0;
  void awake() override {
    // A Ref reads empty once its target is destroyed, so a new instance can take over after the
    // old one has gone.
    if (instance && instance.get() != this) {
      destroy(&gameObject());
      // destroy only marks the object, so awake would otherwise carry on, replace the instance and
      // move the duplicate to the persistent scene.
      return;
    }
    instance = this;
    dontDestroyOnLoad(&gameObject());
  }
};

struct Scenes {
  Engine engine;
  int builds = 0;
  Scenes() {
    Log::setEcho(false);
    Singleton::instance.reset();
    engine.registerScene("Splash", [this](Scene&) {
      auto* s = GameObject::create("Controller")->addComponent<Singleton>();
      // Numbers the controllers in the order they are built, so an id of 1 identifies the one from
      // the first Splash load.
      s->id = ++builds;
      GameObject::create("Logo");
    });
    // The plain Behaviour gives the Refs test a component to hold a reference to.
    engine.registerScene("Menu", [](Scene&) { GameObject::create("Title")->addComponent<Behaviour>(); });
    engine.registerScene("Shop", [](Scene&) { GameObject::create("ShopPanel"); });
  }
};

TEST(Scenes, SingleLoadDestroysWhatDoesNotSurvive) {
  Scenes s;
  s.engine.loadScene("Splash");
  s.engine.tick(0.016f);
  Ref<GameObject> logo = s.engine.findObject("Logo");
  ASSERT_TRUE(logo);
  s.engine.loadScene("Menu");
  EXPECT_TRUE(logo);  // loads apply at the start of the next frame
  s.engine.tick(0.016f);
  EXPECT_FALSE(logo);
  EXPECT_TRUE(s.engine.findObject("Controller"));
  EXPECT_EQ(s.engine.activeScene()->name(), "Menu");
  // The controller survived because its awake moved it out of Splash into the persistent scene,
  // which a Single load leaves alone.
  EXPECT_EQ(s.engine.findObject("Controller")->scene(), &s.engine.persistentScene());
}

TEST(Scenes, AdditiveLoadAndUnload) {
  Scenes s;
  std::vector<std::pair<std::string, LoadSceneMode>> loaded;
  // Lives in the persistent scene so that the Single load of Menu does not destroy it, and its
  // listener with it.
  GameObject* listener = GameObject::create("Listener", s.engine.persistentScene());
  s.engine.onSceneLoaded(listener, [&](Scene& sc, LoadSceneMode m) { loaded.emplace_back(sc.name(), m); });
  s.engine.loadScene("Menu");
  s.engine.tick(0.016f);
  s.engine.loadScene("Shop", LoadSceneMode::Additive);
  s.engine.tick(0.016f);
  EXPECT_TRUE(s.engine.findObject("Title"));
  EXPECT_TRUE(s.engine.findObject("ShopPanel"));
  // An additive load adds its objects but leaves the active scene as it was.
  EXPECT_EQ(s.engine.activeScene()->name(), "Menu");
  s.engine.unloadScene("Shop");
  s.engine.tick(0.016f);
  EXPECT_TRUE(s.engine.findObject("Title"));
  EXPECT_FALSE(s.engine.findObject("ShopPanel"));
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0], std::make_pair(std::string("Menu"), LoadSceneMode::Single));
  EXPECT_EQ(loaded[1], std::make_pair(std::string("Shop"), LoadSceneMode::Additive));
  // A listener goes with its owner.
  destroy(listener);
  // Lets the destroy take effect before the next load; that load then reaches no listener, and the
  // count stays at 2.
  s.engine.tick(0.016f);
  s.engine.loadScene("Menu");
  s.engine.tick(0.016f);
  EXPECT_EQ(loaded.size(), 2u);
}

TEST(Scenes, UnknownSceneIsALogLineNotACrash) {
  Scenes s;
  s.engine.loadScene("Nowhere");
  s.engine.tick(0.016f);
  EXPECT_TRUE(Log::contains("Scene Nowhere cannot be loaded"));
}

TEST(Refs, ReadEmptyAfterDestroyAndAfterTheirSceneIsUnloaded) {
  Scenes s;
  s.engine.loadScene("Menu");
  s.engine.tick(0.016f);
  Ref<GameObject> title = s.engine.findObject("Title");
  Ref<Behaviour> behaviour = title->getComponent<Behaviour>();
  ASSERT_TRUE(title && behaviour);
  s.engine.loadScene("Shop");
  s.engine.tick(0.016f);
  EXPECT_FALSE(title);
  EXPECT_FALSE(behaviour);

  Ref<GameObject> panel = s.engine.findObject("ShopPanel");
  destroy(panel.get());
  EXPECT_TRUE(panel);  // until the end of the frame
  s.engine.tick(0.016f);
  EXPECT_FALSE(panel);
}

TEST(Singletons, DuplicateFromAReloadDestroysItself) {
  Scenes s;
  s.engine.loadScene("Splash");
  s.engine.tick(0.016f);
  Singleton* first = Singleton::instance.get();
  ASSERT_NE(first, nullptr);
  // Builds a second controller while the first is still alive; its awake finds the instance set
  // and destroys the new object.
  s.engine.loadScene("Splash");
  s.engine.tick(0.016f);
  s.engine.tick(0.016f);
  EXPECT_EQ(Singleton::instance.get(), first);
  EXPECT_EQ(first->id, 1);
  int controllers = 0;
  // Counts by name over the objects, since a duplicate that stayed alive would not show through
  // the instance reference.
  s.engine.forEachObject([&](GameObject& o) { controllers += o.name() == "Controller"; });
  EXPECT_EQ(controllers, 1);
}

TEST(Objects, TreeOrderFindAndPaths) {
  Scenes s;
  s.engine.loadScene("Menu");
  s.engine.tick(0.016f);
  GameObject* root = GameObject::create("Root");
  GameObject* a = GameObject::create("A", root);
  GameObject::create("B", root);
  GameObject* leaf = GameObject::create("Leaf", a);
  EXPECT_EQ(root->child(1)->name(), "B");
  EXPECT_EQ(root->find("A/Leaf"), leaf);
  EXPECT_EQ(root->find("A/None"), nullptr);
  EXPECT_EQ(leaf->path(), "Root/A/Leaf");
  // The search accepts the tail of a path: the full one is Root/A/Leaf.
  EXPECT_EQ(s.engine.findObject("A/Leaf"), leaf);
  // Hiding the parent hides the leaf too, and findObject passes over inactive objects.
  a->setActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_EQ(s.engine.findObject("Leaf"), nullptr);
  // Under an active parent the leaf is active again, as its own flag was never cleared. It joins
  // after A and B, hence index 2.
  leaf->setParent(root);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(root->child(2), leaf);
}

}  // namespace
}  // namespace bc

namespace bc {
namespace {
class StartCounter : public Behaviour {
 public:
  // Shared by all instances, so it can be read after the duplicate is gone; the test has to reset
  // it first.
  static inline int starts = 0;
  void awake() override {
    // Relies on the object having its name before the component is added.
    if (gameObject().name() == "Duplicate") destroy(&gameObject());
  }
  void start() override { ++starts; }
};

TEST(Objects, DestroyedInAwakeNeverStarts) {
  Engine engine;
  StartCounter::starts = 0;
  GameObject::create("Original")->addComponent<StartCounter>();
  GameObject::create("Duplicate")->addComponent<StartCounter>();
  engine.tick(0.016f);
  // A second frame would catch a start that was merely put off rather than cancelled.
  engine.tick(0.016f);
  EXPECT_EQ(StartCounter::starts, 1);
}
}  // namespace
}  // namespace bc
