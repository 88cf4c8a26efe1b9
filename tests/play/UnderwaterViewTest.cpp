// The underwater view's behaviours: the fish animation and the camera move of the task, and the
// view's sound muted with the sound setting.
#include <gtest/gtest.h>

#include <functional>

#include "PlayWorld.h"
#include "scenes/GamePlayScene.h"
#include "data/Utility.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Animator.h"
#include "shell/AudioController.h"
#include "world/UnderWaterController.h"

namespace brine::playtest {
namespace {

// Opens the real play scene on level 3 and switches its underwater view on. The hook `before` runs
// once PlayWorld has reset the preferences and made the engine, but ahead of the scene load, so
// what it stores is there when the scene is built.
struct View {
  PlayWorld world{true};
  bc::Ref<GamePlay> play;
  explicit View(int animation, const std::function<void()>& before = {}) {
    if (before) before();
    world.engine.registerScene("GamePlay", buildGamePlayScene);
    world.controller->LevelButtonClicked(3);  // one task, with the underwater view
    // Set after the level is picked, which fills the current objective, and before the scene that
    // reads it is loaded.
    world.controller->currentlevelObjective.allTask[0].AnimatorTriggerNumber = animation;
    world.engine.loadScene("GamePlay");
    // The scene comes in on this frame, so GamePlay::instance is read only afterwards.
    world.frames(1);
    play = GamePlay::instance;
    play->underwaterSceneObject->setActive(true);
    world.frames(1);
  }
};

TEST(UnderwaterView, ShowsTheTasksFishAnimationAndCameraMove) {
  // Task numbers count from 1 and the entries from 0: for 2, only entry 1 may be active, and the
  // camera must have fired the trigger named "2".
  for (int n = 1; n <= 3; ++n) {
    View v(n);
    auto* controller = v.play->underwaterSceneObject->getComponent<UnderWaterController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->underWaterFishAnimation.size(), 3u);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(controller->underWaterFishAnimation[static_cast<std::size_t>(k)]->activeSelf(), k == n - 1) << n;
    bc::GameObject* camera = v.play->underwaterSceneObject->find("UnderwaterCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->getComponent<bc::Animator>()->fired(std::to_string(n)));
    // The swimmer carries the fish being fished.
    bc::GameObject* swimmer = controller->underWaterFishAnimation[static_cast<std::size_t>(n - 1)]->find("Swimmer");
    ASSERT_NE(swimmer, nullptr);
    EXPECT_EQ(swimmer->childCount(), 1);
  }
}

TEST(UnderwaterView, AnAnimationNumberWithoutAnEntryShowsNoneAndSaysSo) {
  // With three entries, 7 is out of range: the view must leave them all inactive and log the
  // number.
  View v(7);
  auto* controller = v.play->underwaterSceneObject->getComponent<UnderWaterController>();
  for (const auto& entry : controller->underWaterFishAnimation) EXPECT_FALSE(entry->activeSelf());
  EXPECT_TRUE(bc::Log::contains("The underwater view has no fish animation 7"));
}

TEST(UnderwaterView, ItsSoundFollowsTheSoundSettingFromItsFirstFrame) {
  // Setting 0 must mute the source and 1 must not. Each pass builds a new View, whose world clears
  // the stored preferences first.
  for (int setting : {0, 1}) {
    View v(1, [setting] {
      bc::Prefs::setInt(Utility::Sound, setting);
      bc::GameObject::create("AudioController", bc::Engine::current()->persistentScene())->addComponent<AudioController>();
    });
    auto* source = v.play->underwaterSceneObject->getComponent<bc::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->mute(), setting == 0) << setting;
  }
}

}  // namespace
}  // namespace brine::playtest
