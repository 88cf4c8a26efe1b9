// Every kind of game callback that throws: one log line naming the object and the callback, the
// other callbacks of the same kind still run and the frame goes on.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/core/Animator.h"
#include "platform/core/CompletionQueue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace bc {
namespace {

// The text thrown here closes the expected line of each entry in kCases, so the two must change
// together.
[[noreturn]] void sink() { throw std::runtime_error("line snapped"); }

// Witness that a frame went on: it sits on an object of its own, so its count can rise even when
// something on Dock/Winch throws in that frame.
class UpdateCounter : public Behaviour {
 public:
  int updates = 0;
  void update() override { ++updates; }
};

class ThrowingUpdate : public Behaviour {
 public:
  void update() override { sink(); }
};

// Runs two routines on one behaviour, so that the failure of one can be shown to leave the other
// alone.
class Hauler : public Behaviour {
 public:
  // Must be set before the first tick after the component is added: holds() writes through it with
  // no null check.
  bool* ran = nullptr;
  void start() override {
    startRoutine(snaps(), "Haul");
    startRoutine(holds(), "Hold");
  }
  Routine snaps() {
    co_await nextFrame();
    sink();
  }
  Routine holds() {
    // The second wait puts the write one frame after snaps() has thrown. With a single wait both
    // would resume in the same frame, and nothing would show that this routine outlives the
    // failure.
    co_await nextFrame();
    co_await nextFrame();
    *ran = true;
  }
};

// One table row. The test relies on fire doing three things: throwing exactly once inside a
// guarded callback, leaving *ran true, and ticking the engine at least once so that the counter
// moves.
struct Case {
  const char* name;
  // Fires, on `owner`, one callback that throws and then one of the same kind that sets *ran.
  std::function<void(Engine& engine, GameObject& owner, bool* ran)> fire;
  const char* expectedLine;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name; without it
// a failure would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GuardedCallbacks : public testing::TestWithParam<Case> {};

TEST_P(GuardedCallbacks, ThrowIsOneLineAndTheFrameGoesOn) {
  Log::setEcho(false);
  // The log is shared by the whole process, so lines left by an earlier case would upset the count
  // of errors below.
  Log::clear();
  Engine engine;
  GameObject* owner = GameObject::create("Dock");
  GameObject::create("Winch", owner);
  auto* counter = GameObject::create("Counter")->addComponent<UpdateCounter>();
  // A first frame without failures, so that the counter's baseline is taken from an engine that is
  // already running.
  engine.tick(0.016f);
  bool ran = false;
  int updatesBefore = counter->updates;
  // The callback owner is the child, not Dock itself. The expected lines can therefore check that
  // the log gives the whole path, Dock/Winch, and not just the object's own name.
  EXPECT_NO_THROW(GetParam().fire(engine, *owner->child(0), &ran));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(Log::contains(GetParam().expectedLine)) << "log has: " << (Log::lines().empty() ? "" : Log::lines().back());
  int errors = 0;
  // rfind with position 0 can match only at the start of the line, so this is a prefix test; the
  // bool adds 0 or 1 to the count.
  for (const auto& line : Log::lines()) errors += line.rfind("Error in ", 0) == 0;
  EXPECT_EQ(errors, 1);
  EXPECT_GT(counter->updates, updatesBefore);  // the frame went on
}

const Case kCases[] = {
    {"BehaviourHook",
     [](Engine& e, GameObject& o, bool* ran) {
       o.addComponent<ThrowingUpdate>();
       // Exactly one frame, because update throws each time it is called and the test accepts a
       // single error line. Here *ran is set by hand after the tick, so it shows that tick
       // returned normally.
       e.tick(0.016f);
       *ran = true;
     },
     "Error in update of Dock/Winch: line snapped"},
    {"SceneLoadedListener",
     [](Engine& e, GameObject& o, bool* ran) {
       e.registerScene("Pier", [](Scene&) {});
       // The first listener is owned by a component on Winch, which is where the path in the log
       // line comes from; the second has no owner and has to run all the same.
       e.onSceneLoaded(o.addComponent<Behaviour>(), [](Scene&, LoadSceneMode) { sink(); });
       e.onSceneLoaded(nullptr, [ran](Scene&, LoadSceneMode) { *ran = true; });
       // Additive, because a Single load would destroy Dock, Winch and the counter that the test
       // reads afterwards.
       e.loadScene("Pier", LoadSceneMode::Additive);
       e.tick(0.016f);
     },
     "Error in scene-loaded listener of Dock/Winch: line snapped"},
    {"MainThreadCompletion",
     [](Engine& e, GameObject&, bool* ran) {
       // A completion is posted without an owner, so its expected line names no object.
       mainThreadQueue().post([] { sink(); });
       mainThreadQueue().post([ran] { *ran = true; });
       e.tick(0.016f);
     },
     "Error in main-thread completion: line snapped"},
    {"ButtonClick",
     [](Engine& e, GameObject& o, bool* ran) {
       auto* button = o.addComponent<Button>();
       button->addListener([] { sink(); });
       button->addListener([ran] { *ran = true; });
       button->click();
       // The click is not a frame; this tick gives the counter the update that the test looks for.
       e.tick(0.016f);
     },
     "Error in onClick listener of Dock/Winch: line snapped"},
    {"SliderValueChanged",
     [](Engine& e, GameObject& o, bool* ran) {
       auto* slider = o.addComponent<Slider>();
       slider->onValueChanged.push_back([](float) { sink(); });
       slider->onValueChanged.push_back([ran](float) { *ran = true; });
       slider->setValue(0.5f);
       e.tick(0.016f);
     },
     "Error in onValueChanged listener of Dock/Winch: line snapped"},
    {"SliderPointerDown",
     [](Engine& e, GameObject& o, bool* ran) {
       auto* slider = o.addComponent<Slider>();
       slider->onPointerDown.push_back([] { sink(); });
       slider->onPointerDown.push_back([ran] { *ran = true; });
       slider->pointerDown({0.0f, 0.0f});
       e.tick(0.016f);
     },
     "Error in onPointerDown listener of Dock/Winch: line snapped"},
    {"Routine",
     [](Engine& e, GameObject& o, bool* ran) {
       o.addComponent<Hauler>()->ran = ran;
       // Tick 1 calls start, tick 2 resumes both routines and snaps() throws, tick 3 lets holds()
       // set *ran. The fourth is to spare.
       for (int i = 0; i < 4; ++i) e.tick(0.016f);
     },
     "Error in routine Haul of Dock/Winch: line snapped"},
    {"AnimationEvent",
     [](Engine& e, GameObject& o, bool* ran) {
       auto* animator = o.addComponent<Animator>();
       AnimClip clip;
       // The last key is at 0.1 s, while the four ticks after the trigger cover 4 * 0.016 = 0.064
       // s, so the clip is still short of its last key when the case ends.
       clip.tracks.push_back({"", AnimProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {0.1f, {0, 1, 0}}}, false});
       // The event times straddle a tick boundary: 0.01 s is within the first 0.016 s step and
       // 0.02 s within the second, so the animator has to keep playing after the throw to reach
       // the second event.
       clip.events.push_back({0.01f, [] { sink(); }});
       clip.events.push_back({0.02f, [ran] { *ran = true; }});
       animator->addClip("Haul", clip);
       e.tick(0.016f);
       animator->setTrigger("Haul");
       for (int i = 0; i < 4; ++i) e.tick(0.016f);
     },
     "Error in animation event of Dock/Winch: line snapped"},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, GuardedCallbacks, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& entry) { return std::string(entry.param.name); });

}  // namespace
}  // namespace bc
