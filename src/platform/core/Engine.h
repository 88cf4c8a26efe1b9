#pragma once
// The engine: clock, scenes, behaviours, routines and the frame. One Engine is current at a time
// (the game's, or a test's); Time, Input and scene calls go to it.
//
// Engine::tick(dt) runs one frame in the order documented in docs/architecture.md and reads no
// wall clock, so a run with a fixed frame time and seed replays exactly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace bc {

// Engine parts that run at fixed places in the frame (physics, rendering, audio, UI events).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void afterInput() {}           // step 3, after the platform's input
  virtual void physicsStep(float /*dt*/) {}  // step 4, after the fixedUpdate hooks
  virtual void render() {}               // step 9: the scene and the UI
  virtual void present() {}              // step 9, after the immediate UI pass
  virtual void endFrame() {}             // after step 11
};

struct Clock {
  double time = 0.0;           // game seconds, scaled
  double unscaledTime = 0.0;
  float deltaTime = 0.0f;      // this frame, scaled
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long stall does not become a burst of physics steps
  double fixedTime = 0.0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  // One frame of `dt` unscaled seconds.
  void tick(float dt);

  Clock& clock() { return clock_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }

  // Platform input, called at step 3 after the per-frame edges are cleared.
  void setInputSource(std::function<void(Input&)> source) { inputSource_ = std::move(source); }
  void addSystem(EngineSystem* system) { systems_.push_back(system); }
  void removeSystem(EngineSystem* system);

  // --- scenes --------------------------------------------------------------------------------
  // Appends to the scene list; the build index is the position in it.
  void registerScene(std::string_view name, SceneBuilder builder);
  // Builders that are not in the scene list (demo scenes); loadable by name.
  void registerExtraScene(std::string_view name, SceneBuilder builder);
  const std::vector<std::string>& sceneList() const { return sceneList_; }
  bool hasScene(std::string_view name) const;
  // Applied at step 1 of the next frame.
  void loadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  void loadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  void unloadScene(std::string_view name);
  bool hasPendingSceneOps() const { return !pendingOps_.empty(); }
  Scene* activeScene() const { return activeScene_; }
  Scene* findScene(std::string_view name) const;
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
  Scene& persistentScene() { return *persistent_; }
  // Builds a scene at once (tests and the first scene of a run): the same as a load at step 1.
  Scene* loadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

  using SceneLoadedFn = std::function<void(Scene&, LoadSceneMode)>;
  // The listener lives as long as `owner`. Listeners run in the game-callback guard; one added
  // while they are told hears of the next load, not this one.
  void onSceneLoaded(Object* owner, SceneLoadedFn fn);

  // --- objects ---------------------------------------------------------------------------------
  // Objects created between begin and end are awoken together at the end, in creation order
  // (scene loads and prefab instantiation use this).
  void beginBuild();
  void endBuild();
  Scene* buildTarget() const { return buildTarget_; }
  void setBuildTarget(Scene* scene) { buildTarget_ = scene; }

  // Visits every object of every loaded scene (persistent first), in tree order, as the tree
  // stood when the walk began: fn may create, move or destroy objects; what it creates is not
  // visited, what is freed meanwhile is passed over.
  void forEachObject(const std::function<void(GameObject&)>& fn) const;
  // First active object named `name` (or whose path ends with "/name" when name has a "/").
  GameObject* findObject(std::string_view name) const;

  // --- engine side -----------------------------------------------------------------------------
  void registerBehaviour(Behaviour* b);
  void forgetBehaviour(Behaviour* b);
  void queueDestroy(GameObject* object);
  void queueDestroy(Component* component);
  void moveToPersistent(GameObject* object);
  std::uint64_t addRoutine(Behaviour* owner, Routine::Handle handle, std::string_view name);
  void stopRoutines(const Behaviour* owner, std::string_view name);
  void stopRoutine(const Behaviour* owner, std::uint64_t id);
  void stopAllRoutines(const Behaviour* owner);
  bool isRoutineRunning(const Behaviour* owner, std::string_view name) const;
  int routineCount(const Behaviour* owner) const;
  int totalRoutineCount() const;
  void objectActiveChanged(GameObject& object, bool active);
  // Destroys everything at once (end of a run).
  void shutdown();

 private:
  struct RoutineRecord {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    std::uint64_t id = 0;
    std::string name;
    bool dead = false;
  };
  struct PendingSceneOp {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
  };
  struct SceneListener {
    HandleRegistry::Handle owner;
    SceneLoadedFn fn;
  };

  void applySceneOps();
  Scene* buildScene(const std::string& name, LoadSceneMode mode);
  void unloadSceneNow(Scene* scene);
  void destroyNow(GameObject* object);
  void notifyDestroy(GameObject& object);
  void tearDown(Behaviour& b);
  void destroyMarked();
  void resumeRoutines(bool endOfFrame);
  void sweepRoutines();
  void callHook(Behaviour* b, void (Behaviour::*hook)(), const char* hookName);
  void compactBehaviours();

  Clock clock_;
  Input input_;
  Screen screen_;
  std::function<void(Input&)> inputSource_;
  std::vector<EngineSystem*> systems_;

  std::vector<std::string> sceneList_;
  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // persistent first
  Scene* persistent_ = nullptr;
  Scene* activeScene_ = nullptr;
  Scene* buildTarget_ = nullptr;
  std::vector<PendingSceneOp> pendingOps_;
  std::vector<SceneListener> sceneListeners_;

  std::vector<Behaviour*> behaviours_;  // creation order; null where destroyed until compacted
  std::vector<Behaviour*> pendingAwake_;
  int buildDepth_ = 0;
  bool behavioursDirty_ = false;

  std::vector<std::unique_ptr<RoutineRecord>> routines_;  // start order
  std::uint64_t nextRoutineId_ = 1;
  bool routinesDirty_ = false;

  // Handles taken at destroy(): whatever goes before step 11 (with its parent, its object or
  // an unloaded scene) reads empty there and is passed over.
  std::vector<Ref<GameObject>> destroyQueue_;
  // objectActiveChanged's lists of the objects that changed, one per nesting depth.
  std::vector<std::unique_ptr<std::vector<GameObject*>>> activeChangeLists_;
  std::size_t activeChangeDepth_ = 0;
  std::vector<Ref<Component>> componentDestroyQueue_;
  float fixedAccumulator_ = 0.0f;
  Engine* previous_ = nullptr;
};

// Time as the game reads it, from the current engine.
namespace Time {
float deltaTime();          // scaled; the fixed step inside fixedUpdate
float unscaledDeltaTime();
float time();               // game seconds since start, scaled
float unscaledTime();
float timeScale();
void setTimeScale(float scale);
std::int64_t frameCount();
float fixedDeltaTime();
int targetFrameRate();
void setTargetFrameRate(int fps);
}  // namespace Time

namespace SceneManager {
void loadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
void loadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
void unloadScene(std::string_view name);
Scene* activeScene();
}  // namespace SceneManager

Input& input();
Screen& screen();

}  // namespace bc
