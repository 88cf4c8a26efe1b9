// The hooks of several behaviours over a scene load, three frames and a destroy, against the
// engine's documented frame order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bc {
namespace {

std::vector<std::string>* gTrace = nullptr;

class Recorder : public Behaviour {
 public:
  std::string tag;
  void record(const char* hook) {
    if (gTrace) gTrace->push_back(tag + "." + hook);
  }
  void awake() override { record("awake"); }
  void onEnable() override { record("onEnable"); }
  void start() override {
    record("start");
    startRoutine(loop(), "loop");
  }
  void update() override { record("update"); }
  void lateUpdate() override { record("lateUpdate"); }
  void fixedUpdate() override { record("fixedUpdate"); }
  void onDisable() override { record("onDisable"); }
  void onDestroy() override { record("onDestroy"); }
  void onGui() override { record("onGui"); }
  Routine loop() {
    while (true) {
      co_await nextFrame();
      record("routine");
      co_await endOfFrame();
      record("endOfFrame");
    }
  }
};

class Probe : public EngineSystem {
 public:
  void afterInput() override { gTrace->push_back("input"); }
  void physicsStep(float) override { gTrace->push_back("physics"); }
  void render() override { gTrace->push_back("render"); }
};

TEST(FrameOrder, HooksFollowTheDocumentedOrder) {
  Log::setEcho(false);
  std::vector<std::string> trace;
  gTrace = &trace;
  Engine engine;
  Probe probe;
  engine.addSystem(&probe);
  engine.registerScene("Test", [](Scene&) {
    auto* a = GameObject::create("A")->addComponent<Recorder>();
    a->tag = "A";
    auto* b = GameObject::create("B")->addComponent<Recorder>();
    b->tag = "B";
  });
  engine.onSceneLoaded(nullptr, [&](Scene& s, LoadSceneMode) { trace.push_back("loaded:" + s.name()); });
  engine.loadScene("Test");

  engine.tick(0.02f);  // frame 1: load, one physics step, start
  const std::vector<std::string> frame1 = {
      "A.awake", "A.onEnable", "B.awake", "B.onEnable", "loaded:Test", "input", "physics",
      "A.start", "B.start", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate",
      "render", "A.onGui", "B.onGui"};
  EXPECT_EQ(trace, frame1);

  trace.clear();
  engine.tick(0.02f);  // frame 2: started behaviours get fixedUpdate; routines resume after update
  const std::vector<std::string> frame2 = {
      "input", "A.fixedUpdate", "B.fixedUpdate", "physics", "A.update", "B.update", "A.routine", "B.routine",
      "A.lateUpdate", "B.lateUpdate", "render", "A.onGui", "B.onGui", "A.endOfFrame", "B.endOfFrame"};
  EXPECT_EQ(trace, frame2);

  trace.clear();
  destroy(engine.findObject("A"));
  engine.tick(0.01f);  // frame 3: half a step of time, so no physics step; A goes at the end
  const std::vector<std::string> frame3 = {"input", "A.update", "B.update", "A.routine", "B.routine",
                                           "A.lateUpdate", "B.lateUpdate", "render", "A.onGui", "B.onGui",
                                           "A.endOfFrame", "B.endOfFrame", "A.onDisable", "A.onDestroy"};
  EXPECT_EQ(trace, frame3);

  trace.clear();
  engine.tick(0.01f);  // frame 4: A was destroyed at the end of frame 3
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), "input");
  for (const auto& t : trace) EXPECT_EQ(t.rfind("A.", 0), std::string::npos) << t;

  // Destroyed at the end of the frame it was marked in, after the end-of-frame routines.
  trace.clear();
  destroy(engine.findObject("B"));
  engine.tick(0.0f);
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[trace.size() - 2], "B.onDisable");
  EXPECT_EQ(trace.back(), "B.onDestroy");
  gTrace = nullptr;
}

TEST(FrameOrder, InactiveObjectsWakeWhenFirstShown) {
  std::vector<std::string> trace;
  gTrace = &trace;
  Engine engine;
  GameObject* panel = nullptr;
  engine.registerScene("Test", [&](Scene&) {
    panel = GameObject::create("Panel");
    panel->addComponent<Recorder>()->tag = "P";
    panel->setActive(false);
  });
  engine.loadSceneNow("Test");
  engine.tick(0.016f);
  EXPECT_TRUE(trace.empty());
  panel->setActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"P.awake", "P.onEnable"}));
  trace.clear();
  panel->setActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"P.onDisable"}));
  gTrace = nullptr;
}

}  // namespace
}  // namespace bc
