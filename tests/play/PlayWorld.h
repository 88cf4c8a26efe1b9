#pragma once
// A small world for the play scene's classes: an engine with the in-memory store, the level
// controller filled from the game's own table, and (when asked) the game's models.
#include <gtest/gtest.h>

#include "content/models/Models.h"
#include "data/LevelController.h"
#include "data/LevelTable.h"
#include "play/GamePlay.h"
#include "play/SecondLevelTutorialController.h"
#include "play/TutorialController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Resources.h"

namespace brine::playtest {

struct PlayWorld {
  bc::Engine engine;
  LevelController* controller = nullptr;

  explicit PlayWorld(bool withModels = false) {
    bc::Log::setEcho(false);
    bc::Log::clear();
    bc::Prefs::setBackend(nullptr);
    bc::Prefs::resetMemory();
    bc::Resources::clear();
    if (withModels) models::registerModels();
    LevelController::instance.reset();
    GamePlay::instance.reset();
    TutorialController::instance.reset();
    SecondLevelTutorialController::instance.reset();
    auto loaded = loadGameTable(sourceContentFolder());
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    controller = bc::GameObject::create("LevelController", engine.persistentScene())->addComponent<LevelController>();
    if (loaded.ok()) controller->applyTable(loaded.value());
  }
  ~PlayWorld() { engine.shutdown(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(1.0f / 60.0f);
  }
};

}  // namespace brine::playtest
