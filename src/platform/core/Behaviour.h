#pragma once
// Behaviours are the game's code on scene objects. The engine calls their hooks in the frame
// order of docs/architecture.md: awake once when created; onEnable each time it becomes enabled
// with its object active; start once before its first update; update, lateUpdate every frame;
// fixedUpdate every physics step; onContactBegin when a contact starts; onDisable; onDestroy;
// onGui in the immediate UI pass.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

#define BC_WIRE(field) ::bc::Behaviour::Wire{#field, static_cast<bool>(field)}

namespace bc {

class RigidBody;

struct Contact {
  Ref<GameObject> other;       // the other collider's object
  Ref<RigidBody> otherBody;    // its body, if any
  glm::vec3 point{0.0f};       // world contact point
  glm::vec3 otherPosition{0.0f};
  float relativeSpeed = 0.0f;  // speed of the pair at the contact point
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onContactBegin(const Contact& /*contact*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onGui() {}

  // Runs the routine at once up to its first wait. A named routine can be stopped by name.
  // Starting needs an active object (like the engine the game was designed for); otherwise
  // the routine is dropped with a log line.
  std::uint64_t startRoutine(Routine routine, std::string_view name = {});
  void stopRoutine(std::string_view name);
  void stopRoutine(std::uint64_t id);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;
  int runningRoutineCount() const;

  // Calls `fn` after `delay` game seconds, then every `period` seconds (period > 0).
  // Implemented as a routine named `name`, so stopRoutine(name) cancels it.
  template <typename Fn>
  void invokeRepeating(std::string_view name, float delay, float period, Fn fn);
  template <typename Fn>
  void invoke(std::string_view name, float delay, Fn fn);

  // A reference a scene builder must give. BC_WIRE(field) names the field after itself.
  struct Wire {
    const char* field;
    bool set;
  };
  // From awake: one log line "TYPE on PATH: FIELD is not set" for each reference left empty,
  // so a builder that forgot one is seen at once, not as a silent feature. True when all are set.
  bool checkWiring(std::string_view type, std::initializer_list<Wire> wires) const;

  // --- engine side ---------------------------------------------------------------------------
  void onAttach() override;
  void onHierarchyActiveChanged(bool active) override;

 private:
  // The lifecycle state belongs to the engine: it alone decides when a hook is due.
  friend class Engine;
  void runAwake();
  void notifyEnabledState();
  bool awoken = false;
  bool started = false;
  bool enabledNotified = false;  // onEnable has run and onDisable has not since
  bool enabled_ = true;
};

template <typename Fn>
void Behaviour::invokeRepeating(std::string_view name, float delay, float period, Fn fn) {
  auto loop = [](Fn f, float d, float p) -> Routine {
    co_await waitSeconds(d);
    while (true) {
      f();
      co_await waitSeconds(p);
    }
  };
  startRoutine(loop(std::move(fn), delay, period), name);
}

template <typename Fn>
void Behaviour::invoke(std::string_view name, float delay, Fn fn) {
  auto once = [](Fn f, float d) -> Routine {
    co_await waitSeconds(d);
    f();
  };
  startRoutine(once(std::move(fn), delay), name);
}

}  // namespace bc
