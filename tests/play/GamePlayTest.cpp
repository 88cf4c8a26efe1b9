// The play scene built by its real scene builder and driven through its controller, without the
// rest of the game: set-up, the fight's accounting, pausing, landing once and the line break.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PlayWorld.h"
#include "scenes/GamePlayScene.h"
#include "data/PlayOptions.h"
#include "data/Utility.h"
#include "play/PlayRules.h"
#include "play/Timer.h"
#include "progress/ObjectiveComplete.h"
#include "platform/core/Prefs.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace brine::playtest {
namespace {

struct Fishing {
  PlayWorld world{true};
  bc::Ref<GamePlay> play;

  explicit Fishing(int level, const std::function<void(LevelObjective&)>& tune = {},
                   const std::function<void(LevelController&)>& prepare = {}) {
    world.engine.registerScene("GamePlay", buildGamePlayScene);
    if (prepare) prepare(*world.controller);
    world.controller->LevelButtonClicked(level);
    if (tune) tune(world.controller->currentlevelObjective);
    world.engine.loadScene("GamePlay");
    world.frames(1);
    play = GamePlay::instance;
  }
  LevelObjective& level() { return world.controller->currentlevelObjective; }
  Timer& clock() { return *play->clock(); }

  bool framesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) world.frames(1);
    return done();
  }
  void castAndWaitForBite() {
    play->StartFishing();
    ASSERT_TRUE(framesUntil([&] { return play->fishfound; }, 60 * 40));
  }
  // The reel as a player sets it before a frame: centred on the good band, or out in the bad band.
  void reelCentred() { play->slider->setValue(std::clamp(1.0f - play->counterDistannceDummy, 0.0f, 1.0f)); }
  void reelBad() { play->slider->setValue(play->counterDistannceDummy <= 0.6f ? 0.0f : 1.0f); }
  void hold(void (Fishing::*reel)(), int frames) {
    for (int i = 0; i < frames; ++i) {
      (this->*reel)();
      world.frames(1);
    }
  }
  void touchReel() {
    play->SliderValueChanged();
    play->SliderValueChanged(play->slider->value());
  }
};

TEST(GamePlaySetUp, BuildsTheTaskTheRodTheBaitsAndTheLevelsSea) {
  Fishing f(7);
  GamePlay& g = *f.play;
  const ObjectiveTask& task = f.level().allTask[static_cast<std::size_t>(g.taskno)];
  EXPECT_EQ(g.randomnumber, g.taskno);
  EXPECT_TRUE(bc::Log::contains("Fish/" + std::to_string(resourceNumber(task.fishtype)) + " : path"));
  EXPECT_TRUE(bc::Log::contains("You are in Gameplay"));
  EXPECT_EQ(bc::Prefs::getString(Utility::LAST_STATE), "GamePlay");
  EXPECT_EQ(bc::Prefs::getInt(Utility::LEVEL_COMPLETE_FLAG, -1), 0);

  ASSERT_EQ(g.fishingRodUp.size(), 3u);
  for (const auto& segment : g.fishingRodUp) EXPECT_TRUE(segment);
  EXPECT_TRUE(g.fishingRodPoleAnimator && g.handleOfRotor && g.rotor);
  EXPECT_EQ(g.fishingRodObject->name(), "FishRod" + std::to_string(resourceNumber(f.level().fishingRod)));
  // The end bait leads the line end's holder and is hidden with the fish until landing.
  bc::GameObject* holder = g.ropeEnd->child(0);
  EXPECT_EQ(holder->child(0), g.ropeEndObject.get());
  EXPECT_FALSE(g.ropeEndObject->activeSelf());
  EXPECT_FALSE(g.fishObject->activeSelf());
  EXPECT_FLOAT_EQ(g.fishObject->transform().localScale().x, task.sizeFoFish);
  EXPECT_EQ(g.biatAtStartObject->parent(), g.biatAtStart->child(0));

  // Level 7: the morning sky and the iceberg.
  EXPECT_EQ(bc::RenderSettings::skybox(), g.skyboxmatList[1].get());
  EXPECT_EQ(g.levelSkyboxMat.get(), g.skyboxmatList[1].get());
  EXPECT_NE(f.world.engine.findObject("iceberg"), nullptr);
  EXPECT_NE(f.world.engine.findObject("OceanSmooth"), nullptr);

  // Before the first frame: the allowance on the clock, the pull step from the difficulty.
  EXPECT_EQ(g.timeUi->child(1)->getComponent<bc::Text>()->text, "03:20");
  EXPECT_FLOAT_EQ(g.difficulty, f.level().difficulty * 0.01f);
  EXPECT_FLOAT_EQ(g.ropetornpredefinedTime, f.level().torn_Time);
  EXPECT_FALSE(g.healthCounterText->gameObject().activeSelf());
  EXPECT_TRUE(g.timeUi->activeSelf());
  EXPECT_FALSE(g.tutorialController->activeSelf());
  EXPECT_FALSE(g.secondTutorialController->activeSelf());
}

TEST(GamePlaySetUp, AReferenceTheBuilderLeftEmptyIsOneLineNamingIt) {
  PlayWorld world{true};
  world.engine.registerScene("GamePlay", [](bc::Scene& scene) {
    buildGamePlayScene(scene);
    scene.find("GamePlay")->getComponent<GamePlay>()->catchBar.reset();
  });
  world.controller->LevelButtonClicked(4);
  world.engine.loadScene("GamePlay");
  world.frames(1);
  int lines = 0;
  for (const auto& line : bc::Log::lines()) lines += line.find(" is not set") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(bc::Log::contains("GamePlay on GamePlay: catchBar is not set"));
}

TEST(GamePlaySetUp, ARodAheadOfTheLevelChangesDifficultyAtOnceAndTearTimeFromTheNextLoad) {
  Fishing f(4, {}, [](LevelController& lc) { lc.currentRod = FishingRod::BEAM_BALANCE_FISHING_ROD; });  // one rod ahead
  const auto& table = f.world.controller->allLevelObjective;
  EXPECT_FLOAT_EQ(f.play->ropetornpredefinedTime, table[3].torn_Time);  // taken before the advantage
  EXPECT_FLOAT_EQ(f.play->difficulty, table[4].difficulty * 0.95f * 0.01f);
  EXPECT_FLOAT_EQ(f.level().torn_Time, table[4].torn_Time + 0.1f * table[4].difficulty);

  Fishing same(4, {}, [](LevelController& lc) { lc.currentRod = FishingRod::TRIPLE_FLOATED_FISHING_ROD; });  // level 4's own rod
  EXPECT_FLOAT_EQ(same.play->difficulty, same.world.controller->allLevelObjective[3].difficulty * 0.01f);
  EXPECT_FLOAT_EQ(same.level().torn_Time, same.world.controller->allLevelObjective[3].torn_Time);
}

TEST(GamePlaySetUp, AStrongerLineBoughtWithARodAheadTakesEffectOnTopOfTheAdvantage) {
  Fishing f(4, {}, [](LevelController& lc) { lc.currentRod = FishingRod::BEAM_BALANCE_FISHING_ROD; });  // one rod ahead
  const LevelObjective next = f.world.controller->allLevelObjective[4];
  const float cut = f.world.controller->decreaseDifficulty;
  bc::Prefs::setInt(Utility::COIN, 100);
  f.play->MakeStrongRodContinue();
  f.world.frames(2);
  ASSERT_TRUE(GamePlay::instance);
  ASSERT_NE(GamePlay::instance.get(), f.play.get());
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN, 0), 50);
  EXPECT_FLOAT_EQ(GamePlay::instance->difficulty, (next.difficulty * 0.95f - cut) * 0.01f);
  EXPECT_FLOAT_EQ(f.level().torn_Time, next.torn_Time + 0.1f * next.difficulty + 2.0f * cut);
  // A fresh copy of the level carries no purchase.
  f.world.controller->LevelButtonClicked(4);
  EXPECT_EQ(f.world.controller->strongerLineCut, 0.0f);
}

TEST(GamePlayFight, NothingCountsBeforeTheReelIsTouched) {
  Fishing f(4);
  f.castAndWaitForBite();
  for (int i = 0; i < 240; ++i) {
    f.reelBad();
    f.world.frames(1);
  }
  EXPECT_EQ(f.play->timer, 0.0f);
  EXPECT_EQ(f.play->badtimer, 0.0f);
  EXPECT_EQ(f.play->ropebreaktime, 0.0f);
}

TEST(GamePlayFight, GoodTimeIsTakenBackOnlyAboveTwoSeconds) {
  struct Row {
    int goodFrames;  // centred first
    int badFrames;   // then out in the bad band
    float goodAfter;
    int badScore;
  };
  const Row rows[] = {
      {0, 210, 0.0f, 0},       // 3.5 s bad with no good time to lose
      {90, 150, 1.5f, 0},      // 1.5 s good is never reduced
      {300, 150, 1.0f, 2},     // 5 s good, then two bad seconds cost 2 s each
      {480, 100, 6.0f, 1},     // 8 s good, one bad second
  };
  for (const Row& row : rows) {
    Fishing f(4, [](LevelObjective& l) { l.torn_Time = 100.0f; });
    f.castAndWaitForBite();
    f.touchReel();
    f.hold(&Fishing::reelCentred, row.goodFrames);
    f.hold(&Fishing::reelBad, row.badFrames);
    EXPECT_NEAR(f.play->timer, row.goodAfter, 0.05f) << row.goodFrames << " good, " << row.badFrames << " bad";
    EXPECT_EQ(f.play->badscore, row.badScore);
    EXPECT_NEAR(f.play->badtimer, row.badFrames / 60.0f, 0.05f);
    EXPECT_FALSE(f.play->bfishCaught);
  }
}

TEST(GamePlayFight, TenSecondsOfGoodTimeLandTheFishExactlyOnce) {
  Fishing f(4);
  f.castAndWaitForBite();
  f.touchReel();
  const float leftAtBite = f.clock().timeLeft;
  f.hold(&Fishing::reelCentred, 60 * 10 + 2);
  ASSERT_TRUE(f.play->bfishCaught);
  EXPECT_EQ(f.play->ropebreaktime, 0.0f);
  EXPECT_EQ(f.play->badtimer, 0.0f);
  // Good time stays at 10 or more through the landing; the landing still runs once.
  f.hold(&Fishing::reelCentred, 60 * 6);
  EXPECT_TRUE(f.play->fishingDone);
  EXPECT_FALSE(f.play->fishfound);
  EXPECT_TRUE(f.play->rotateScreen);
  EXPECT_FLOAT_EQ(bc::Time::timeScale(), 1.0f);
  int counted = 0;
  for (const auto& line : bc::Log::lines()) counted += line == "set active particle Sysytem";
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(f.level().allTask[static_cast<std::size_t>(f.play->taskno)].collectedFish, 1);
  EXPECT_EQ(f.world.controller->allLevelObjective[3].allTask[static_cast<std::size_t>(f.play->taskno)].collectedFish, 0);
  EXPECT_EQ(bc::Prefs::getInt(Utility::LEVEL_COMPLETE_FLAG), 1);
  // The clock's time left went into the working copy; the table keeps the allowance.
  EXPECT_FLOAT_EQ(f.level().totaltime, f.clock().timeLeft);
  EXPECT_LT(f.level().totaltime, leftAtBite);
  EXPECT_FLOAT_EQ(f.world.controller->allLevelObjective[3].totaltime, 160.0f);
  // The fish hangs under the rod tip at the lift height, the cameras in the landing view.
  glm::vec3 tip = f.play->fishingRodUp[0]->transform().position();
  glm::vec3 end = f.play->ropeEnd->transform().position();
  EXPECT_NEAR(end.x, tip.x, 0.3f);
  EXPECT_FLOAT_EQ(end.y, 31.04f);
  EXPECT_TRUE(f.play->objectivepanel->activeSelf());
  EXPECT_FALSE(f.play->gameplaypanel->activeSelf());
  // The struggle on the hook plays out and stops: the animator is off, the fish hangs still.
  f.world.frames(60 * 3);
  auto* pickup = f.play->ropeEnd->getComponent<bc::Animator>();
  EXPECT_FALSE(pickup->enabled());
  const glm::quat still = f.play->ropeEnd->child(0)->transform().localRotation();
  f.world.frames(30);
  EXPECT_EQ(f.play->ropeEnd->child(0)->transform().localRotation(), still);
}

TEST(GamePlayFight, TheLandingOutlivesTheLevelController) {
  Fishing f(4);
  f.castAndWaitForBite();
  f.touchReel();
  ASSERT_TRUE(f.framesUntil([&] {
    f.reelCentred();
    return f.play->bfishCaught;
  }, 60 * 11));
  // The landing waits; the controller holding the working copy goes meanwhile.
  bc::destroy(&f.world.controller->gameObject());
  f.world.frames(60 * 6);
  EXPECT_TRUE(f.play->fishingDone);
  EXPECT_FALSE(LevelController::instance);
}

TEST(GamePlayFight, APausedFightKeepsJudgingTheLastIndicatorValue) {
  Fishing f(4, [](LevelObjective& l) { l.torn_Time = 100.0f; });
  f.castAndWaitForBite();
  f.touchReel();
  f.hold(&Fishing::reelBad, 30);
  ASSERT_EQ(catchBand(f.play->catchBar->value()), CatchBand::Bad);
  f.play->Pause();
  const float strain = f.play->ropebreaktime, bad = f.play->badtimer, left = f.clock().timeLeft;
  f.world.frames(60);
  EXPECT_NEAR(f.play->ropebreaktime, strain + 1.0f, 0.03f);
  EXPECT_NEAR(f.play->badtimer, bad + 1.0f, 0.03f);
  EXPECT_FLOAT_EQ(f.clock().timeLeft, left);  // the clock is held
  f.play->Resume();
  f.hold(&Fishing::reelCentred, 3);
  f.play->Pause();
  ASSERT_EQ(catchBand(f.play->catchBar->value()), CatchBand::Good);
  const float before = f.play->ropebreaktime;
  f.world.frames(60);
  EXPECT_NEAR(f.play->ropebreaktime, before - 0.5f, 0.03f);  // strain relaxes at half speed
  f.play->Resume();
  EXPECT_TRUE(f.clock().canStart);
}

// The relaxed fight switched on in the middle of a fight: from the next frame the indicator is
// judged by the wide bands, the bar shows them, the pull slows to 0.6 and the level is marked.
TEST(GamePlayFight, AssistSwitchedOnMidFightChangesTheBandsAtOnce) {
  struct OptionsOff {
    ~OptionsOff() {
      PlayOptions::store(PlayOption::RelaxedFight, false);
    }
  } restore;
  Fishing f(4, [](LevelObjective& l) { l.torn_Time = 100.0f; });
  f.castAndWaitForBite();
  f.touchReel();
  f.hold(&Fishing::reelCentred, 10);
  // 0.65: neutral in the standard bands, good in the relaxed ones.
  const auto reelToNeutral = [&] { f.play->slider->setValue(std::clamp(1.3f - f.play->counterDistannceDummy, 0.0f, 1.0f)); };
  for (int i = 0; i < 20; ++i) {
    reelToNeutral();
    f.world.frames(1);
  }
  ASSERT_NEAR(f.play->catchBar->value(), 0.65f, 0.02f);
  const float goodBefore = f.play->timer;
  EXPECT_FALSE(f.world.controller->levelAssisted);
  bc::GameObject* bands = f.play->catchBar->gameObject().find("Bands");
  ASSERT_NE(bands, nullptr);
  const auto goodBandBottom = [&] { return 1.0f - bands->child(2)->getComponent<bc::UiRect>()->anchorMax.y; };
  EXPECT_FLOAT_EQ(goodBandBottom(), 0.4f);

  PlayOptions::store(PlayOption::RelaxedFight, true);
  reelToNeutral();
  f.world.frames(1);
  EXPECT_EQ(f.play->fight.tolerances.bands.goodLow, 0.3f);
  EXPECT_FLOAT_EQ(goodBandBottom(), 0.3f);
  EXPECT_TRUE(f.world.controller->levelAssisted);
  // Each frame the pull moves by 0.6 of the level's step (or stands, where a sweep turns).
  int moved = 0;
  for (int i = 0; i < 10; ++i) {
    const float pullBefore = f.play->counterDistannceDummy;
    reelToNeutral();
    f.world.frames(1);
    const float step = std::fabs(f.play->counterDistannceDummy - pullBefore);
    if (step == 0.0f) continue;
    EXPECT_NEAR(step, 0.6f * f.play->difficulty, 1e-5f);
    ++moved;
  }
  EXPECT_GE(moved, 8);
  EXPECT_GT(f.play->timer, goodBefore + 0.1f);  // 0.65 now counts as good time

  PlayOptions::store(PlayOption::RelaxedFight, false);
  f.world.frames(1);
  EXPECT_FLOAT_EQ(goodBandBottom(), 0.4f);
  EXPECT_TRUE(f.world.controller->levelAssisted);  // the mark stays for the level
}

// The sound cue follows the indicator: the tone's pitch is one octave over the bar, the second
// tone is heard only in the good band, and the strain pulses quicken as the strain grows.
TEST(GamePlayFight, TheSoundCueFollowsTheIndicator) {
  struct OptionsOff {
    ~OptionsOff() { PlayOptions::store(PlayOption::AudioCue, false); }
  } restore;
  Fishing f(4, [](LevelObjective& l) { l.torn_Time = 100.0f; });
  f.castAndWaitForBite();
  f.touchReel();
  f.world.frames(2);
  bc::AudioSource* tone = f.play->cueTone.get();
  bc::AudioSource* band = f.play->cueBand.get();
  bc::AudioSource* pulse = f.play->cueStrain.get();
  ASSERT_TRUE(tone && band && pulse);
  EXPECT_TRUE(tone->mute());  // off by default
  PlayOptions::store(PlayOption::AudioCue, true);
  for (float target : {0.2f, 0.5f, 0.65f, 0.9f}) {
    for (int i = 0; i < 3; ++i) {
      f.play->slider->setValue(std::clamp(2.0f * target - f.play->counterDistannceDummy, 0.0f, 1.0f));
      f.world.frames(1);
    }
    const float c = f.play->catchBar->value();
    SCOPED_TRACE(c);
    EXPECT_FALSE(tone->mute());
    EXPECT_FLOAT_EQ(tone->pitch(), 1.0f + c);
    EXPECT_EQ(band->mute(), catchBand(c) != CatchBand::Good);
  }
  f.hold(&Fishing::reelBad, 60);
  EXPECT_GT(f.play->ropebreaktime, 0.5f);
  EXPECT_FALSE(pulse->mute());
  // The cue is set in the update, before that frame's strain step is counted.
  EXPECT_NEAR(pulse->pitch(), 1.0f + 3.0f * f.play->ropebreaktime / f.play->ropetornpredefinedTime, 0.01f);
  EXPECT_GT(pulse->pitch(), 1.01f);
  PlayOptions::store(PlayOption::AudioCue, false);
  f.world.frames(1);
  EXPECT_TRUE(tone->mute() && band->mute() && pulse->mute());
}

// Captions: the bite, the strain near its limit and the torn line each show a line near the
// centre once, which goes after a moment; off, none shows.
TEST(GamePlayFight, CaptionsNameTheFightsSoundEvents) {
  struct OptionsOff {
    ~OptionsOff() { PlayOptions::store(PlayOption::Captions, false); }
  } restore;
  Fishing f(4, [](LevelObjective& l) { l.torn_Time = 1.0f; });
  PlayOptions::store(PlayOption::Captions, true);
  ASSERT_TRUE(f.play->caption);
  bc::GameObject* box = f.play->caption->gameObject().parent();
  EXPECT_FALSE(box->activeSelf());
  f.castAndWaitForBite();
  f.world.frames(1);
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(f.play->caption->text, "[A fish bites]");
  f.world.frames(150);
  EXPECT_FALSE(box->activeSelf());  // gone after two seconds
  f.touchReel();
  std::vector<std::string> seen;
  for (int i = 0; i < 200 && !f.play->bfishCaught; ++i) {
    f.reelBad();
    f.world.frames(1);
    if (box->activeSelf() && (seen.empty() || seen.back() != f.play->caption->text)) seen.push_back(f.play->caption->text);
  }
  f.world.frames(1);
  if (box->activeSelf() && (seen.empty() || seen.back() != f.play->caption->text)) seen.push_back(f.play->caption->text);
  EXPECT_EQ(seen, (std::vector<std::string>{"[The line strains]", "[The line snaps]"}));
}

TEST(GamePlayFight, TimeUpFreezesThePullTheIndicatorAndTheAccounting) {
  Fishing f(4, [](LevelObjective& l) { l.torn_Time = 100.0f; });
  f.castAndWaitForBite();
  f.touchReel();
  f.hold(&Fishing::reelBad, 20);
  f.clock().timeLeft = 0.01f;
  f.world.frames(2);
  ASSERT_FLOAT_EQ(bc::Time::timeScale(), 0.0f);
  const float pull = f.play->counterDistannceDummy, shown = f.play->catchBar->value();
  const float good = f.play->timer, bad = f.play->badtimer, strain = f.play->ropebreaktime;
  f.world.frames(90);
  EXPECT_FLOAT_EQ(f.play->counterDistannceDummy, pull);
  EXPECT_FLOAT_EQ(f.play->catchBar->value(), shown);
  EXPECT_FLOAT_EQ(f.play->timer, good);
  EXPECT_FLOAT_EQ(f.play->badtimer, bad);
  EXPECT_FLOAT_EQ(f.play->ropebreaktime, strain);
  // A bought minute lets the fish pull again.
  f.play->clock()->StartTimer(60.0f);
  bc::Time::setTimeScale(1.0f);
  f.world.frames(10);
  EXPECT_NE(f.play->counterDistannceDummy, pull);
}

TEST(GamePlayFight, StrainPastTheTearTimeBreaksTheLine) {
  Fishing f(4, [](LevelObjective& l) { l.torn_Time = 1.0f; });
  f.castAndWaitForBite();
  f.touchReel();
  ASSERT_TRUE(f.framesUntil([&] {
    f.reelBad();
    return f.play->fishingDone;
  }, 600));
  EXPECT_EQ(f.world.controller->counterRopeTorn, 1);
  EXPECT_TRUE(f.play->TornPanel->activeSelf());
  EXPECT_TRUE(f.play->bfishCaught);
  EXPECT_FALSE(f.play->catchBar->gameObject().activeSelf());
  EXPECT_FALSE(f.clock().canStart);
  f.world.frames(70);
  EXPECT_FALSE(f.play->fishfound);
  EXPECT_FALSE(f.play->slider->interactable);
  EXPECT_FALSE(f.play->fishingRodUp[0]->getComponent<bc::RigidBody>()->useGravity());
}

// Escape for one frame, as a player presses it.
void pressEscape(Fishing& f) {
  bool pressed = false;
  f.world.engine.setInputSource([&](bc::Input& in) {
    if (!pressed) in.keyPress(bc::Key::Escape);
    else in.keyRelease(bc::Key::Escape);
    pressed = true;
  });
  f.world.frames(2);
  f.world.engine.setInputSource({});
}

TEST(GamePlayPause, NeitherEscapeNorThePauseButtonPauseOverAnOffer) {
  using Panel = bc::Ref<bc::GameObject> GamePlay::*;
  const struct {
    const char* name;
    Panel panel;  // shown by hand; null: the clock runs out for real
  } offers[] = {{"time up", nullptr},
                {"torn line", &GamePlay::TornPanel},
                {"stronger line", &GamePlay::BuyNewfishinggRodPanel},
                {"too few coins for the line", &GamePlay::notenoughCoin},
                {"too few coins for the minute", &GamePlay::notenoughCoin1}};
  for (const auto& offer : offers) {
    SCOPED_TRACE(offer.name);
    Fishing f(4, [](LevelObjective& l) { l.torn_Time = 100.0f; });
    f.castAndWaitForBite();
    if (offer.panel) {
      setShown(f.play.get()->*offer.panel, true);
    } else {
      f.clock().timeLeft = 0.01f;
      f.world.frames(2);
      ASSERT_TRUE(f.play->buyOneMinutePanel->activeSelf());
    }
    ASSERT_TRUE(f.play->pausebutton->activeInHierarchy());  // behind the offer
    pressEscape(f);
    EXPECT_FALSE(f.play->isPaused);
    EXPECT_FALSE(f.play->pausePanel->activeSelf());
    f.play->pausebutton->getComponent<bc::Button>()->click();
    EXPECT_FALSE(f.play->isPaused);
    EXPECT_FALSE(f.play->pausePanel->activeSelf());
  }
}

TEST(GamePlayPause, ResumeAfterALandingKeepsTheClockStoppedAndThePanelClear) {
  Fishing f(4);
  f.castAndWaitForBite();
  f.touchReel();
  f.play->timer = 10.0f;  // straight to the landing
  ASSERT_TRUE(f.framesUntil([&] { return f.play->bfishCaught; }, 60));
  EXPECT_FALSE(f.play->pausebutton->activeSelf());  // nothing to pause once the landing starts
  ASSERT_TRUE(f.framesUntil([&] { return f.play->fishingDone; }, 600));
  const float left = f.clock().timeLeft;
  f.play->Pause();
  f.play->Resume();
  f.world.frames(120);
  EXPECT_FALSE(f.clock().canStart);
  EXPECT_FLOAT_EQ(f.clock().timeLeft, left);
  EXPECT_FALSE(f.play->fishPointer->parent()->activeSelf());
  EXPECT_TRUE(f.play->objectivepanel->activeSelf());

  // Paused in the fight, the clock comes back.
  Fishing fight(4, [](LevelObjective& l) { l.torn_Time = 100.0f; });
  fight.castAndWaitForBite();
  fight.play->Pause();
  EXPECT_FALSE(fight.clock().canStart);
  fight.play->Resume();
  EXPECT_TRUE(fight.clock().canStart);
  EXPECT_TRUE(fight.play->fishPointer->parent()->activeSelf());
}

TEST(GamePlayLanding, ALandedFishStopsTheClockAndAFailedLevelCountsNothing) {
  {
    Fishing f(4);
    f.castAndWaitForBite();
    f.touchReel();
    f.play->timer = 10.0f;
    ASSERT_TRUE(f.framesUntil([&] { return f.play->bfishCaught; }, 60));
    f.clock().timeLeft = 0.2f;  // would run out in the landing's first half second
    ASSERT_TRUE(f.framesUntil([&] { return f.play->fishingDone; }, 600));
    EXPECT_FALSE(f.play->buyOneMinutePanel->activeSelf());
    EXPECT_FLOAT_EQ(bc::Time::timeScale(), 1.0f);
    EXPECT_EQ(f.level().allTask[static_cast<std::size_t>(f.play->taskno)].collectedFish, 1);
  }
  {
    // Failed while the fish was coming in (the result scene still fading in): nothing counts.
    Fishing f(4);
    f.castAndWaitForBite();
    f.touchReel();
    f.play->timer = 10.0f;
    ASSERT_TRUE(f.framesUntil([&] { return f.play->bfishCaught; }, 60));
    f.world.frames(10);
    f.play->LevelFailed();  // no result scene in this world: the play scene stays
    f.world.frames(60 * 6);
    EXPECT_EQ(f.level().levelstatus, Utility::FAILED);
    EXPECT_EQ(f.level().allTask[static_cast<std::size_t>(f.play->taskno)].collectedFish, 0);
  }
}

// Each way out of the play scene, taken while the game stands frozen (time up): the time scale
// is back at 1 before the next scene loads, so neither the fade nor that scene stands still.
TEST(GamePlayExits, EveryExitThatLoadsASceneRestoresTheTimeScaleFirst) {
  const struct {
    const char* name;
    std::function<void(GamePlay&)> leave;
    const char* arrives;  // the scene that must load
  } exits[] = {
      {"levels from the pause panel", [](GamePlay& g) { g.MainmenuBack(); }, "LevelSelection"},
      {"replay after a break", [](GamePlay& g) { g.TornedUIReplay(); }, "GamePlay"},
      {"continue after a break", [](GamePlay& g) { g.TornedUIContinue(); }, "GamePlay"},
      {"stronger line", [](GamePlay& g) { g.MakeStrongRodContinue(); }, "GamePlay"},
      {"give up", [](GamePlay& g) { g.LevelFailed(); }, "LevelWin"},
      {"next fish from the task-complete panel",
       [](GamePlay& g) { g.objectivepanel->getComponentInChildren<ObjectiveComplete>(true)->Continue(); }, "GamePlay"},
  };
  for (const auto& exit : exits) {
    SCOPED_TRACE(exit.name);
    Fishing f(4);
    for (const char* scene : {"LevelSelection", "LevelWin"})
      f.world.engine.registerScene(scene, [scene](bc::Scene&) { bc::GameObject::create(std::string("Arrived ") + scene); });
    bc::Prefs::setInt(Utility::COIN, 100);
    bc::Ref<GamePlay> before = f.play;
    bc::Time::setTimeScale(0.0f);
    exit.leave(*f.play);
    EXPECT_FLOAT_EQ(bc::Time::timeScale(), 1.0f);
    f.world.frames(2);
    if (std::string(exit.arrives) == "GamePlay") {
      EXPECT_TRUE(GamePlay::instance && GamePlay::instance.get() != before.get());
    } else {
      EXPECT_NE(f.world.engine.findObject(std::string("Arrived ") + exit.arrives), nullptr);
    }
    bc::Time::setTimeScale(1.0f);
  }
}

TEST(GamePlayLookAround, SwipesAfterLandingMoveBothCamerasWithinTheClamps) {
  Fishing f(4);
  f.castAndWaitForBite();
  f.touchReel();
  f.play->timer = 10.0f;  // straight to the landing
  ASSERT_TRUE(f.framesUntil([&] { return f.play->fishingDone; }, 600));
  bc::Camera* main = bc::Camera::main();
  ASSERT_NE(main, nullptr);
  bc::Transform& second = f.play->cameraAnimator2->transform();
  EXPECT_EQ(main->transform().position(), glm::vec3(552.0f, 29.04f, 330.6f));

  // A drag of `frames` steps of (dx, dy) screen pixels, pressed at the middle of the screen.
  glm::vec2 pointer(640.0f, 360.0f);
  int step = 0, steps = 0;
  glm::vec2 delta(0.0f);
  f.world.engine.setInputSource([&](bc::Input& in) {
    if (step > steps) return;
    if (step == 0) in.pointerPress(pointer);
    else if (step < steps) in.pointerMove(pointer += delta);
    else in.pointerRelease(pointer);
    ++step;
  });
  auto drag = [&](glm::vec2 d, int frames) {
    pointer = {640.0f, 360.0f};
    delta = d;
    step = 0;
    steps = frames;
    f.world.frames(frames + 2);
  };
  struct Row {
    glm::vec2 perFrame;
    int frames;
    float z, y;  // of the main camera afterwards
    const char* logged;
  };
  const Row rows[] = {
      // The landing pose lies outside the clamps: a swipe never pulls it back the other way.
      {{-100, 0}, 8, 330.6f, 29.04f, "swipeLeft"},
      {{0, 50}, 8, 330.6f, 29.04f, "swipe Up"},
      {{75, 0}, 8, 332.0f, 29.04f, "swipeRight"},  // the first step jumps into the range, then up to its end
      {{-100, 0}, 8, 330.9f, 29.04f, "swipeLeft"},
      {{0, -50}, 30, 330.9f, 26.7f, "swipeDown"},
      {{0, 50}, 8, 330.9f, 27.4f, "swipe Up"},
      {{0, -50}, 30, 330.9f, 26.7f, "swipeDown"},
      {{2, 0}, 8, 330.9f, 26.7f, nullptr},          // too slow a drag: each step is under the smallest swipe
      {{9, 16}, 8, 330.9f, 26.7f, nullptr},         // as far across as up: neither way
  };
  for (const Row& row : rows) {
    std::size_t mark = bc::Log::count();
    drag(row.perFrame, row.frames);
    glm::vec3 p = main->transform().position();
    EXPECT_NEAR(p.z, row.z, 1e-4f) << row.perFrame.x << "," << row.perFrame.y;
    EXPECT_NEAR(p.y, row.y, 1e-4f) << row.perFrame.x << "," << row.perFrame.y;
    EXPECT_NEAR(second.position().z, row.z, 1e-4f);
    EXPECT_NEAR(second.position().y, row.y, 1e-4f);
    if (row.logged) {
      EXPECT_TRUE(bc::Log::containsSince(mark, row.logged)) << row.logged;
    } else {
      EXPECT_FALSE(bc::Log::containsSince(mark, "Horizontal swipe"));
      EXPECT_FALSE(bc::Log::containsSince(mark, " vertical  swipe"));
      EXPECT_TRUE(bc::Log::containsSince(mark, "swipedistance"));
    }
  }
}

}  // namespace
}  // namespace brine::playtest
