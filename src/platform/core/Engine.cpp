/*
 * Drives a frame-based world from one call, tick, which applies queued scene changes, then runs
 * physics steps, behaviour hooks, coroutines, rendering and deferred destruction in a fixed order.
 * Scene loads, destruction and routine stops asked for during play are only recorded, then acted
 * on at a set point, so loops in progress keep valid indices. Scenes own the object trees, while
 * the engine lists behaviours by plain pointer. A file-wide pointer names the current engine; tick
 * and shutdown switch it for their duration, and the free functions at the end go through it.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/CompletionQueue.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"

namespace bc {
namespace {
Engine* gCurrent = nullptr;
// Shared by all engines and raised twice per tick, once for the normal routine pass and once for
// the end-of-frame pass.
std::int64_t gPass = 0;
constexpr int kMaxPhysicsStepsPerFrame = 8;
// Frame times are floats: fifty steps of 0.02 add up to a hair under one second.
constexpr double kTimeEpsilon = 1e-5;
// The routine being resumed, so that an exception it lets out names its owner and itself.
Behaviour* gRunningOwner = nullptr;
// Points into the routine's heap-allocated record, so it stays valid when the list of records
// grows during the resume.
const std::string* gRunningName = nullptr;

// Resumes `handle` of `owner`'s routine `name`; nests when a routine starts another.
void resumeRoutine(Routine::Handle handle, Behaviour* owner, const std::string& name) {
  // When routine A starts B, these saved values make a later exception in A count as A's again.
  Behaviour* outerOwner = gRunningOwner;
  const std::string* outerName = gRunningName;
  gRunningOwner = owner;
  gRunningName = &name;
  handle.resume();
  gRunningOwner = outerOwner;
  gRunningName = outerName;
}

// A listener without an owner (slot 0) lives as long as the engine.
bool listenerAlive(HandleRegistry::Handle owner) { return owner.slot == 0 || HandleRegistry::lookup(owner); }
// The object a listener's owner is or sits on, for the error line.
GameObject* listenerObject(HandleRegistry::Handle owner) {
  Object* o = HandleRegistry::lookup(owner);
  if (auto* object = dynamic_cast<GameObject*>(o)) return object;
  if (auto* component = dynamic_cast<Component*>(o)) return &component->gameObject();
  return nullptr;
}
}  // namespace

namespace routine_clock {
std::int64_t frame() { return gCurrent ? gCurrent->clock().frameCount : 0; }
std::int64_t pass() { return gPass; }
double gameTime() { return gCurrent ? gCurrent->clock().time : 0.0; }
double realTime() { return gCurrent ? gCurrent->clock().unscaledTime : 0.0; }
}  // namespace routine_clock

// The engine that was current is remembered first, so the destructor can hand back to it. The
// persistent scene takes index 0, and its build index of -1 puts it outside the scene list.
Engine::Engine() : previous_(gCurrent) {
  gCurrent = this;
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
  persistent_ = scenes_.back().get();
}

Engine::~Engine() {
  shutdown();
  if (gCurrent == this) gCurrent = previous_;
}

Engine* Engine::current() { return gCurrent; }

void Engine::removeSystem(EngineSystem* system) { std::erase(systems_, system); }

// --- the frame ---------------------------------------------------------------------------------

void Engine::callHook(Behaviour* b, void (Behaviour::*hook)(), const char* hookName) {
  guarded(&b->gameObject(), hookName, [b, hook] { (b->*hook)(); });
}

// Game time and physics use dt clamped to 0..maximumDeltaTime, but unscaled time takes dt as
// given: with the default limit of 1/3 and a scale of 1, a 2 second stall moves time by 0.333 and
// unscaledTime by 2.
void Engine::tick(float dt) {
  Engine* outer = gCurrent;
  gCurrent = this;
  Clock& c = clock_;
  float clamped = std::min(std::max(dt, 0.0f), c.maximumDeltaTime);
  c.unscaledDeltaTime = dt;
  c.deltaTime = clamped * c.timeScale;
  c.time += c.deltaTime;
  c.unscaledTime += dt;
  ++c.frameCount;

  // 1. Scene loads and unloads asked for in the previous frame.
  applySceneOps();
  // 2. Completions from worker threads.
  mainThreadQueue().drain();
  // 3. Input.
  input_.beginFrame();
  if (inputSource_) inputSource_(input_);
  for (EngineSystem* s : systems_) s->afterInput();
  // 4. Physics steps.
  fixedAccumulator_ += clamped * c.timeScale;
  // Leftover time carries over: at scale 1, a dt of 0.05 with steps of 0.02 runs two steps and
  // leaves 0.01 for the next frame.
  int steps = 0;
  // The tolerance lets a step run when rounding leaves the accumulator just short. The scale is
  // read again before each step, so a fixedUpdate that sets it to zero stops the remaining steps.
  while (fixedAccumulator_ + 1e-6f >= c.fixedDeltaTime && c.timeScale > 0.0f) {
    fixedAccumulator_ -= c.fixedDeltaTime;
    // Time beyond the cap is dropped, not deferred. A frame of 1/3 second holds 16 steps of 0.02;
    // 8 run, and the ninth round clears the accumulator, so slow steps cannot pile up more steps
    // for later frames.
    if (++steps > kMaxPhysicsStepsPerFrame) {
      fixedAccumulator_ = 0.0f;
      break;
    }
    c.inFixedStep = true;
    // The count is fixed up front and each slot is read by index, because hooks may append
    // behaviours and so move the vector's storage. Forgotten behaviours leave a null slot. The
    // update, late update and onGui loops work the same way.
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started && b->isActiveAndEnabled()) callHook(b, &Behaviour::fixedUpdate, "fixedUpdate");
    }
    for (EngineSystem* s : systems_) s->physicsStep(c.fixedDeltaTime);
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = false;
  }
  // 5. Start.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    // This loop rereads the size, so a behaviour added by a start hook can start in the same
    // frame.
    Behaviour* b = behaviours_[i];
    // An object destroyed before it started (a singleton's duplicate) never starts.
    if (b && b->awoken && !b->started && b->isActiveAndEnabled() && !b->gameObject().isMarkedForDestroy()) {
      // Set before the call, so a start hook that fails is not run again next frame.
      b->started = true;
      callHook(b, &Behaviour::start, "start");
    }
  }
  // 6. Update.
  {
    // Behaviours created from here on reach step 5 only in the next frame, and the started test
    // keeps them out of the remaining hooks until then.
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started && b->isActiveAndEnabled()) callHook(b, &Behaviour::update, "update");
    }
  }
  // 7. Routines whose wait is over.
  resumeRoutines(false);
  // 8. Late update.
  {
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started && b->isActiveAndEnabled()) callHook(b, &Behaviour::lateUpdate, "lateUpdate");
    }
  }
  // 9. Render the scene and the UI, then the immediate UI pass.
  for (EngineSystem* s : systems_) s->render();
  {
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started && b->isActiveAndEnabled()) callHook(b, &Behaviour::onGui, "onGui");
    }
  }
  for (EngineSystem* s : systems_) s->present();
  // 10. Routines waiting for the end of the frame.
  resumeRoutines(true);
  // 11. Destruction.
  destroyMarked();
  for (EngineSystem* s : systems_) s->endFrame();
  sweepRoutines();
  // The list shrinks only here, once the loops above have finished indexing it.
  compactBehaviours();
  gCurrent = outer ? outer : this;
}

// --- routines ----------------------------------------------------------------------------------

// A routine's exception ends that routine only: one line, as for any other game callback.
void Routine::promise_type::unhandled_exception() {
  // This runs while resumeRoutine is still on the stack, so the two running pointers describe the
  // routine that failed.
  std::string callback = "routine ";
  callback += gRunningName && !gRunningName->empty() ? *gRunningName : "(unnamed)";
  GameObject* object = gRunningOwner ? &gRunningOwner->gameObject() : nullptr;
  guarded(object, callback, [] { throw; });  // rethrows the exception being handled, into the guard
}

// The record is listed before the first resume, so the routine's own code can already find or stop
// it. Records live on the heap, which keeps raw valid if that code starts more routines and the
// list grows. The engine owns the handle from here on, and sweepRoutines destroys it.
std::uint64_t Engine::addRoutine(Behaviour* owner, Routine::Handle handle, std::string_view name) {
  auto record = std::make_unique<RoutineRecord>();
  record->handle = handle;
  record->owner = owner;
  record->id = nextRoutineId_++;
  record->name = name;
  RoutineRecord* raw = record.get();
  routines_.push_back(std::move(record));
  // Run at once up to the first wait.
  resumeRoutine(handle, owner, raw->name);
  if (handle.done()) {
    raw->dead = true;
    routinesDirty_ = true;
  }
  return raw->id;
}

// Resumes, in start order, the routines whose wait is over. A wait stamped with the current frame
// is not ready in the normal pass, nor one stamped with the current pass at the end of the frame,
// so a routine that waits in a loop does not spin within one pass.
void Engine::resumeRoutines(bool endOfFramePass) {
  std::int64_t thisPass = ++gPass;
  std::int64_t frame = clock_.frameCount;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineRecord* r = routines_[i].get();
    if (r->dead) continue;
    const WaitState& w = r->handle.promise().wait;
    bool ready = false;
    if (endOfFramePass) {
      // An end-of-frame wait made in normal pass 7 is met by pass 8 of the same frame; one made
      // during pass 8 is held until pass 10.
      ready = w.kind == WaitKind::EndOfFrame && w.sincePass < thisPass;
    } else if (frame > w.sinceFrame) {
      switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: ready = true; break;
        // With a deadline of 2.0, a clock at 1.999995 passes, since adding 0.00001 gives 2.000005;
        // without the tolerance the routine would resume a frame late. A time scale of 0 stops
        // this clock, while RealSeconds keeps counting.
        case WaitKind::GameSeconds: ready = clock_.time + kTimeEpsilon >= w.until; break;
        case WaitKind::RealSeconds: ready = clock_.unscaledTime + kTimeEpsilon >= w.until; break;
        case WaitKind::Condition: ready = w.condition(w.conditionContext); break;
        case WaitKind::EndOfFrame: break;
      }
    }
    if (!ready) continue;
    // Cleared before the resume, because the body sets its next wait while it runs and a later
    // reset would wipe it. The reference w sees this reset too, so it must not be read below.
    r->handle.promise().wait = {};
    resumeRoutine(r->handle, r->owner, r->name);
    if (r->handle.done()) {
      r->dead = true;
      routinesDirty_ = true;
    }
  }
  sweepRoutines();
}

// A coroutine may be destroyed only while it is suspended, which is why finishing or stopping one
// merely marks its record and leaves the frame to this sweep. Destroying the frame also runs the
// destructors of the locals it still holds.
void Engine::sweepRoutines() {
  if (!routinesDirty_) return;
  routinesDirty_ = false;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineRecord>& r) {
    if (!r->dead) return false;
    r->handle.destroy();
    return true;
  });
}

// A marked routine is not resumed by later passes. One that stops itself still runs on to its next
// suspension point.
void Engine::stopRoutines(const Behaviour* owner, std::string_view name) {
  for (auto& r : routines_)
    if (!r->dead && r->owner == owner && r->name == name) {
      r->dead = true;
      routinesDirty_ = true;
    }
}
// The owner must match as well as the id, so one behaviour cannot stop another's routine by
// number.
void Engine::stopRoutine(const Behaviour* owner, std::uint64_t id) {
  for (auto& r : routines_)
    if (!r->dead && r->owner == owner && r->id == id) {
      r->dead = true;
      routinesDirty_ = true;
    }
}
void Engine::stopAllRoutines(const Behaviour* owner) {
  for (auto& r : routines_)
    if (!r->dead && r->owner == owner) {
      r->dead = true;
      routinesDirty_ = true;
    }
}
// Stopped and finished routines drop out at once, even while their records await the sweep; the
// two counts below follow the same rule.
bool Engine::isRoutineRunning(const Behaviour* owner, std::string_view name) const {
  for (const auto& r : routines_)
    if (!r->dead && r->owner == owner && r->name == name) return true;
  return false;
}
int Engine::routineCount(const Behaviour* owner) const {
  int n = 0;
  for (const auto& r : routines_)
    if (!r->dead && r->owner == owner) ++n;
  return n;
}
int Engine::totalRoutineCount() const {
  int n = 0;
  for (const auto& r : routines_)
    if (!r->dead) ++n;
  return n;
}

// --- behaviours and objects --------------------------------------------------------------------

void Engine::registerBehaviour(Behaviour* b) {
  behaviours_.push_back(b);
  // During a build, waking waits for endBuild, so awake hooks can find objects built after their
  // own. Outside one, a behaviour on an active object wakes before this call returns.
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(b);
    return;
  }
  if (b->gameObject().activeInHierarchy()) {
    b->runAwake();
    b->notifyEnabledState();
  }
}

// The slot is nulled rather than erased because frame loops may be indexing the list;
// compactBehaviours closes the gap later.
void Engine::forgetBehaviour(Behaviour* b) {
  for (auto& slot : behaviours_)
    if (slot == b) {
      slot = nullptr;
      behavioursDirty_ = true;
      break;
    }
  std::erase(pendingAwake_, b);
  // Its routines cannot outlive it; deletion never happens while a routine runs.
  bool any = false;
  // Records already dead are included, as their frames exist until swept and have to go before b
  // does.
  for (auto& r : routines_)
    if (r->owner == b) {
      r->dead = true;
      any = true;
    }
  if (any) {
    routinesDirty_ = true;
    sweepRoutines();
  }
}

void Engine::compactBehaviours() {
  if (!behavioursDirty_) return;
  behavioursDirty_ = false;
  std::erase(behaviours_, nullptr);
}

// Builds nest, and only the outermost endBuild wakes the collected behaviours.
void Engine::beginBuild() { ++buildDepth_; }

void Engine::endBuild() {
  assert(buildDepth_ > 0 && "endBuild without beginBuild");
  if (--buildDepth_ > 0) return;
  std::vector<Behaviour*> batch;
  // Taken out first, so a build started by an awake hook collects into an empty list of its own.
  batch.swap(pendingAwake_);
  for (std::size_t i = 0; i < batch.size(); ++i) {
    Behaviour* b = batch[i];
    // Behaviours on inactive objects wake when their object is first activated.
    if (!b->gameObject().activeInHierarchy()) continue;
    b->runAwake();
    b->notifyEnabledState();
  }
}

namespace {
// Lists parents before children. The root counts whatever its own flag, while a descendant that is
// switched off is skipped with all below it: if A holds inactive B, which holds C, toggling A
// lists only A.
void visitSubtree(GameObject& o, bool isRoot, bool active, std::vector<GameObject*>& out) {
  // A descendant that is inactive itself did not change state.
  if (!isRoot && !o.activeSelf()) return;
  out.push_back(&o);
  for (int i = 0; i < o.childCount(); ++i) visitSubtree(*o.child(i), false, active, out);
}
}  // namespace

void Engine::objectActiveChanged(GameObject& object, bool active) {
  // One reused list per depth (a hook may show or hide objects in turn), so showing and hiding
  // during play allocates nothing once the lists have grown.
  const std::size_t depth = activeChangeDepth_;
  // Each list has its own heap allocation, so the reference below survives a nested call that
  // grows the outer vector.
  if (activeChangeLists_.size() <= depth) activeChangeLists_.push_back(std::make_unique<std::vector<GameObject*>>());
  std::vector<GameObject*>& changed = *activeChangeLists_[depth];
  changed.clear();
  visitSubtree(object, true, active, changed);
  struct Depth {
    std::size_t& depth;
    explicit Depth(std::size_t& d) : depth(d) { ++depth; }
    // Runs on an exception as well, so the depth always returns to its earlier value.
    ~Depth() { --depth; }
  } nested(activeChangeDepth_);
  for (std::size_t k = 0; k < changed.size(); ++k) {
    GameObject* o = changed[k];
    // Index loop: a hook may add components.
    for (std::size_t i = 0; i < o->components().size(); ++i) o->components()[i]->onHierarchyActiveChanged(active);
  }
}

void Engine::queueDestroy(GameObject* object) {
  // Marking an object marks its subtree, so a later destroy of one of those descendants stops here
  // and adds no second entry.
  if (object->isMarkedForDestroy()) return;
  object->markForDestroy();
  destroyQueue_.emplace_back(object);
}

void Engine::queueDestroy(Component* component) {
  if (component->isMarkedForDestroy()) return;
  component->markForDestroy();
  componentDestroyQueue_.emplace_back(component);
}

// The one order a behaviour leaves in, whether alone, with its object or with its scene.
void Engine::tearDown(Behaviour& b) {
  if (b.enabledNotified) {
    // Cleared before the call, so onDisable is not delivered again if the hook leads back here.
    b.enabledNotified = false;
    callHook(&b, &Behaviour::onDisable, "onDisable");
  }
  // A behaviour that never woke gets no onDestroy. Routines are stopped last, which also catches
  // those started by these two hooks.
  if (b.awoken) callHook(&b, &Behaviour::onDestroy, "onDestroy");
  stopAllRoutines(&b);
}

// The hooks run from the top down before destroyNow frees the tree, so they can still reach
// parents and children.
void Engine::notifyDestroy(GameObject& object) {
  // Index loops: a hook may add components or children, and they go too.
  for (std::size_t i = 0; i < object.components().size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(object.components()[i].get())) tearDown(*b);
  for (int i = 0; i < object.childCount(); ++i) notifyDestroy(*object.child(i));
}

// The order is hooks, then routine frames, then memory, so that locals in a frame are destroyed
// while the objects they may refer to still exist. Detaching moves ownership into `owned`, and the
// pointer is invalid once this returns.
void Engine::destroyNow(GameObject* object) {
  notifyDestroy(*object);
  sweepRoutines();
  std::unique_ptr<GameObject> owned;
  if (object->parent()) owned = object->parent()->detachChild(object);
  else if (object->scene()) owned = object->scene()->detachRoot(object);
  owned.reset();
}

void Engine::destroyMarked() {
  // Components first (their objects may stay), then objects; a hook may queue more.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    // Both queues are swapped into locals because hooks may add entries during the loop. The outer
    // loop repeats until both stay empty, so a destroy asked for in onDestroy is carried out in
    // the same frame.
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue_);
    for (const Ref<Component>& ref : components) {
      Component* c = ref.get();
      if (!c || c->gameObject().isMarkedForDestroy()) continue;  // already gone, or goes with its object
      if (auto* b = dynamic_cast<Behaviour*>(c)) tearDown(*b);
      sweepRoutines();
      // Looked up again, since a hook run by tearDown may have removed the component already.
      if (Component* still = ref.get()) still->gameObject().removeComponent(still);
    }
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyQueue_);
    for (const Ref<GameObject>& ref : objects)
      if (GameObject* o = ref.get()) destroyNow(o);  // a parent destroyed first took it along
  }
}

void Engine::moveToPersistent(GameObject* object) {
  object->setDontDestroy();
  if (object->scene() == persistent_) return;
  if (object->parent()) {
    // Only whole trees can survive: the engine the game was designed for warns the same way.
    logLine("dontDestroyOnLoad only works on root objects: " + object->path());
    return;
  }
  if (object->scene()) {
    std::unique_ptr<GameObject> owned = object->scene()->detachRoot(object);
    if (owned) persistent_->adoptRoot(std::move(owned));
  }
}

void Engine::forEachObject(const std::function<void(GameObject&)>& fn) const {
  TreeWalk walk;
  for (const auto& scene : scenes_) walk.addScene(*scene);
  walk.visit(fn);
}

// The walk cannot be cut short, so once something is found the remaining visits return at once,
// which keeps the first match.
GameObject* Engine::findObject(std::string_view name) const {
  GameObject* found = nullptr;
  bool byPath = name.find('/') != std::string_view::npos;
  forEachObject([&](GameObject& o) {
    if (found || !o.activeInHierarchy() || o.isMarkedForDestroy()) return;
    if (byPath) {
      // For "Panel/Button", the path "Canvas/Panel/Button" has 19 characters and the name 12, so
      // the text from index 7 is compared and index 6 must be a slash. That slash keeps
      // "Canvas/MyPanel/Button" from matching.
      std::string p = o.path();
      if (p.size() >= name.size() + 1 && p.compare(p.size() - name.size(), name.size(), name) == 0 &&
          p[p.size() - name.size() - 1] == '/')
        found = &o;
    } else if (o.name() == name) {
      found = &o;
    }
  });
  return found;
}

// --- scenes ------------------------------------------------------------------------------------

void Engine::registerScene(std::string_view name, SceneBuilder builder) {
  sceneList_.emplace_back(name);
  registerExtraScene(name, std::move(builder));
}

// A known name gets its builder replaced in place, so each name has one builder.
void Engine::registerExtraScene(std::string_view name, SceneBuilder builder) {
  for (auto& [n, b] : builders_)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  builders_.emplace_back(std::string(name), std::move(builder));
}

bool Engine::hasScene(std::string_view name) const {
  for (const auto& [n, b] : builders_)
    if (n == name) return true;
  return false;
}

// Only queues the request; an unknown name is reported when the load is applied.
void Engine::loadScene(std::string_view name, LoadSceneMode mode) {
  pendingOps_.push_back({PendingSceneOp::Kind::Load, std::string(name), mode});
}

void Engine::loadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
    logLine("Scene with build index " + std::to_string(buildIndex) + " is not in the scene list");
    return;
  }
  loadScene(sceneList_[static_cast<std::size_t>(buildIndex)], mode);
}

void Engine::unloadScene(std::string_view name) {
  // The mode is a filler here, as applySceneOps does not read it for unloads.
  pendingOps_.push_back({PendingSceneOp::Kind::Unload, std::string(name), LoadSceneMode::Additive});
}

// Leaves out the persistent scene and scenes being torn down, so an unload request cannot reach
// either.
Scene* Engine::findScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s.get() != persistent_ && s->name() == name && !s->unloading) return s.get();
  return nullptr;
}

void Engine::applySceneOps() {
  while (!pendingOps_.empty()) {
    std::vector<PendingSceneOp> ops;
    // Swapped out so that requests made by builders and hooks go to a fresh queue instead of
    // growing the one being read.
    ops.swap(pendingOps_);
    for (auto& op : ops) {
      if (op.kind == PendingSceneOp::Kind::Load) {
        buildScene(op.name, op.mode);
      } else if (Scene* s = findScene(op.name)) {
        unloadSceneNow(s);
      } else {
        logLine("Cannot unload scene " + op.name + ": it is not loaded");
      }
    }
    // Loads asked for while loading wait for the next frame, like any other.
    if (!pendingOps_.empty()) break;
  }
}

Scene* Engine::loadSceneNow(std::string_view name, LoadSceneMode mode) {
  return buildScene(std::string(name), mode);
}

// An unknown name returns null before anything is unloaded, so the current scenes stay up.
// Otherwise old scenes go first in Single mode, then the new one is built, woken and announced, in
// that order, so listeners meet objects that are already awake.
Scene* Engine::buildScene(const std::string& name, LoadSceneMode mode) {
  const SceneBuilder* builder = nullptr;
  for (const auto& [n, b] : builders_)
    if (n == name) builder = &b;
  if (!builder) {
    logLine("Scene " + name + " cannot be loaded: it is not in the scene list");
    return nullptr;
  }
  if (mode == LoadSceneMode::Single) {
    // Walks backwards because unloadSceneNow erases the entry, which would shift those after it.
    for (std::size_t i = scenes_.size(); i-- > 0;)
      if (scenes_[i].get() != persistent_) unloadSceneNow(scenes_[i].get());
  }
  int index = -1;
  for (std::size_t i = 0; i < sceneList_.size(); ++i)
    if (sceneList_[i] == name) index = static_cast<int>(i);
  scenes_.push_back(std::make_unique<Scene>(name, index));
  Scene* scene = scenes_.back().get();
  if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;
  Scene* previousTarget = buildTarget_;
  buildTarget_ = scene;
  beginBuild();
  try {
    (*builder)(*scene);
  } catch (const std::exception& ex) {
    // The scene is kept with whatever was built so far, and endBuild below still balances the
    // depth count.
    logLine("Error while building scene " + name + ": " + ex.what());
  }
  // The target is still set while behaviours wake, so parentless objects their hooks create join
  // this scene.
  endBuild();
  buildTarget_ = previousTarget;
  // Listeners may come and go while they are told: the ones added now hear of the next load.
  for (std::size_t i = 0, n = sceneListeners_.size(); i < n; ++i) {
    HandleRegistry::Handle owner = sceneListeners_[i].owner;
    if (!listenerAlive(owner)) continue;
    SceneLoadedFn fn = sceneListeners_[i].fn;  // a copy: the list may grow under it
    guarded(listenerObject(owner), "scene-loaded listener", [&] { fn(*scene, mode); });
  }
  // Removed only after the loop, which relies on stable indices.
  std::erase_if(sceneListeners_, [](const SceneListener& l) { return !listenerAlive(l.owner); });
  return scene;
}

void Engine::unloadSceneNow(Scene* scene) {
  // Set first so that findScene no longer returns this scene while its hooks run. Roots those
  // hooks add are taken by the same loop.
  scene->unloading = true;
  while (scene->rootCount() > 0) destroyNow(scene->root(scene->rootCount() - 1));
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
    if (it->get() == scene) {
      scenes_.erase(it);
      break;
    }
  // Falls back to the last remaining scene in load order, or to null when only the persistent one
  // is left.
  if (activeScene_ == scene) {
    activeScene_ = nullptr;
    for (auto& s : scenes_)
      if (s.get() != persistent_) activeScene_ = s.get();
  }
}

void Engine::onSceneLoaded(Object* owner, SceneLoadedFn fn) {
  sceneListeners_.push_back({owner ? owner->handle() : HandleRegistry::Handle{}, std::move(fn)});
}

// Empties the scenes from the back, so the persistent one goes last. This engine is made current
// meanwhile, so static calls in the hooks reach it. The destructor runs it again after an explicit
// call and then finds the lists empty.
void Engine::shutdown() {
  Engine* outer = gCurrent;
  gCurrent = this;
  pendingOps_.clear();
  for (std::size_t i = scenes_.size(); i-- > 0;) {
    Scene* s = scenes_[i].get();
    while (s->rootCount() > 0) destroyNow(s->root(s->rootCount() - 1));
  }
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  for (auto& r : routines_) r->dead = true;
  routinesDirty_ = true;
  sweepRoutines();
  behaviours_.clear();
  sceneListeners_.clear();
  gCurrent = outer;
}

// --- static access -------------------------------------------------------------------------------

namespace {
// Static access requires a current engine, unlike routine_clock, which falls back to zero.
Engine& cur() {
  assert(gCurrent && "no current Engine: construct one first");
  return *gCurrent;
}
}  // namespace

namespace Time {
float deltaTime() {
  // tick sets the flag around the fixedUpdate hooks and physicsStep, so code shared with update
  // gets the right step in both.
  const Clock& c = cur().clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float unscaledDeltaTime() { return cur().clock().unscaledDeltaTime; }
float time() { return static_cast<float>(cur().clock().time); }
float unscaledTime() { return static_cast<float>(cur().clock().unscaledTime); }
float timeScale() { return cur().clock().timeScale; }
// The current frame's delta is already computed, so a new scale shows in deltaTime from the next
// tick.
void setTimeScale(float scale) { cur().clock().timeScale = std::max(0.0f, scale); }
std::int64_t frameCount() { return cur().clock().frameCount; }
float fixedDeltaTime() { return cur().clock().fixedDeltaTime; }
int targetFrameRate() { return cur().clock().targetFrameRate; }
void setTargetFrameRate(int fps) { cur().clock().targetFrameRate = fps; }
}  // namespace Time

namespace SceneManager {
void loadScene(std::string_view name, LoadSceneMode mode) { cur().loadScene(name, mode); }
void loadScene(int buildIndex, LoadSceneMode mode) { cur().loadScene(buildIndex, mode); }
void unloadScene(std::string_view name) { cur().unloadScene(name); }
Scene* activeScene() { return cur().activeScene(); }
}  // namespace SceneManager

Input& input() { return cur().input(); }
Screen& screen() { return cur().screen(); }

}  // namespace bc
