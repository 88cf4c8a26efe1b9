#pragma once
// A small world for the progress screens: an engine with the UI system, the in-memory store, a
// level controller with a table the test writes, and the real scene builders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/pictures/ProgressPictures.h"
#include "data/LevelController.h"
#include "data/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Resources.h"
#include "platform/ui/UiSystem.h"
#include "shell/GameServices.h"

namespace brine::progresstest {

inline ObjectiveTask task(BiatType bait, FishType fish = FishType::TUNA, int32_t total = 2) {
  ObjectiveTask t;
  t.fishtype = fish;
  t.biattype = bait;
  t.totalFish = total;
  return t;
}

inline LevelObjective level(int32_t number, FishingRod rod, std::vector<FishingRod> usable, std::vector<ObjectiveTask> tasks,
                            float allowance = 150.0f) {
  LevelObjective l;
  l.levelnumber = number;
  l.totaltime = allowance;
  l.fishingRod = rod;
  l.listOfFishingRodThatCanbeUsed = std::move(usable);
  l.allTask = std::move(tasks);
  l.difficulty = 1.0f;
  l.torn_Time = 5.0f;
  return l;
}

struct ProgressWorld {
  bc::Engine engine;
  bc::UiSystem ui{engine};
  LevelController* controller = nullptr;

  ProgressWorld() {
    bc::Log::setEcho(false);
    bc::Log::clear();
    bc::Prefs::setBackend(nullptr);
    bc::Prefs::resetMemory();
    bc::Resources::clear();
    pictures::registerProgressPictures();
    services() = GameServices{};
    LevelController::instance.reset();
    controller = bc::GameObject::create("LevelController", engine.persistentScene())->addComponent<LevelController>();
    // Twenty levels of one task each, unless a test puts its own in.
    for (int n = 1; n <= 21; ++n)
      controller->allLevelObjective.push_back(level(n, FishingRod::OLD_FISHING_ROD, {}, {task(BiatType::CHUM)}, 30.0f * n));
    controller->priceRod.assign(kFishingRodCount, 150);
    controller->priceBiat.assign(kBiatTypeCount, 20);
  }
  ~ProgressWorld() {
    engine.shutdown();
    services() = GameServices{};
  }

  // Registers the scene under its name and loads it; one frame runs the load.
  void open(const std::string& name, bc::SceneBuilder builder) {
    if (!engine.hasScene(name)) engine.registerScene(name, std::move(builder));
    engine.loadScene(name);
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(1.0f / 60.0f);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  bc::GameObject* find(std::string_view name) const { return engine.findObject(name); }
  // An object by name, whether shown or not, in tree order.
  bc::GameObject* findAny(std::string_view name) const {
    bc::GameObject* found = nullptr;
    engine.forEachObject([&](bc::GameObject& o) {
      if (!found && o.name() == name) found = &o;
    });
    return found;
  }
  static void own(std::string_view key) { bc::Prefs::setInt(key, 1); }
  static void setCoins(int32_t coins) { bc::Prefs::setInt(Utility::COIN, coins); }
  static int32_t coins() { return bc::Prefs::getInt(Utility::COIN, 0); }
  static void setFinished(int32_t level) { bc::Prefs::setInt(Utility::LAST_UNLOCKED_LEVEL, level); }
};

// Whether an object is shown in its own right (its parents may be hidden).
inline bool shown(const bc::GameObject* o) { return o && o->activeSelf(); }
inline std::string labelOf(const bc::GameObject* o) {
  if (!o) return "<none>";
  auto* t = o->getComponentInChildren<bc::Text>(true);
  return t ? t->text : "<no label>";
}

}  // namespace brine::progresstest
