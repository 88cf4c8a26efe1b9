// The fight's sounds in the real play scene: the bite heard once as the fish takes the bait, the
// ratchet ticking with the reel's travel and silent while it is still, the creak rising with the
// strain, the landing's splash and fanfare, the music ducking under them, and all of it under the
// sound switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "PlayWorld.h"
#include "data/Utility.h"
#include "play/FightSounds.h"
#include "platform/audio/AudioSystem.h"
#include "scenes/GamePlayScene.h"
#include "shell/AudioController.h"
#include "support/RecordingAudioBackend.h"

namespace brine::playtest {
namespace {

struct FightHeard {
  PlayWorld world{true};
  bc::AudioSystem audio{world.engine, std::make_unique<testing::RecordingAudioBackend>()};
  testing::RecordingAudioBackend& heard = static_cast<testing::RecordingAudioBackend&>(audio.backend());
  AudioController* controller = nullptr;
  bc::Ref<GamePlay> play;
  FightSounds* sounds = nullptr;

  explicit FightHeard(int soundSwitch = 1) {
    bc::Prefs::setInt(Utility::Sound, soundSwitch);
    AudioController::instance.reset();
    controller = bc::GameObject::create("AudioController", world.engine.persistentScene())->addComponent<AudioController>();
    controller->uiFx = controller->gameObject().addComponent<bc::AudioSource>();
    world.engine.registerScene("GamePlay", buildGamePlayScene);
    world.controller->LevelButtonClicked(4);
    world.controller->currentlevelObjective.torn_Time = 100.0f;  // strain without a tear
    world.engine.loadScene("GamePlay");
    world.frames(1);
    play = GamePlay::instance;
    sounds = play->gameObject().getComponent<FightSounds>();
  }
  ~FightHeard() { AudioController::instance.reset(); }

  int playsOf(const bc::Ref<bc::AudioSource>& source) const { return heard.playsOf(source->clip); }
  void waitForBite() {
    play->StartFishing();
    for (int i = 0; i < 60 * 40 && !play->fishfound; ++i) world.frames(1);
    ASSERT_TRUE(play->fishfound);
    world.frames(1);
    play->SliderValueChanged();
  }
  // Moves the reel at `perSecond` of its travel for `frames` frames; the ticks heard meanwhile.
  int wind(float perSecond, int frames) {
    const int before = playsOf(sounds->ratchet[0]);
    for (int i = 0; i < frames; ++i) {
      play->slider->setValue(std::clamp(play->slider->value() + perSecond / 60.0f, 0.0f, 1.0f));
      world.frames(1);
    }
    return playsOf(sounds->ratchet[0]) - before;  // both sources hold the same clip
  }
};

TEST(FightSounds, TheBiteIsHeardOnceAndTheMusicMakesRoom) {
  FightHeard f;
  ASSERT_NE(f.sounds, nullptr);
  EXPECT_EQ(f.playsOf(f.sounds->bite), 0);
  f.waitForBite();
  EXPECT_EQ(f.playsOf(f.sounds->bite), 1);
  EXPECT_EQ(f.sounds->bite->clip->name(), "Bite");
  f.world.frames(6);
  EXPECT_LT(f.controller->musicDuckGain(), 0.9f);
  f.world.frames(120);
  EXPECT_EQ(f.playsOf(f.sounds->bite), 1);
  EXPECT_FLOAT_EQ(f.controller->musicDuckGain(), 1.0f);  // back once the bite has passed
}

TEST(FightSounds, TheRatchetTicksAtTheReelsSpeedAndNotWhenItIsStill) {
  FightHeard f;
  f.waitForBite();
  f.play->slider->setValue(0.05f);
  f.world.frames(2);
  EXPECT_EQ(f.wind(0.0f, 60), 0);
  // A tooth per 1/22 of the travel, whatever the frame rate of the winding.
  for (float speed : {0.15f, 0.3f, -0.4f, 0.6f}) {  // 0.05 to 0.2, 0.5, 0.1, 0.7
    const int ticks = f.wind(speed, 60);
    EXPECT_NEAR(ticks, std::abs(speed) * FightSounds::kTeethPerTravel, 1.0) << speed;
  }
  // Both sources take turns, so a tick never cuts off the one before.
  std::vector<bc::VoiceHandle> voices;
  for (const auto& p : f.heard.plays)
    if (p.clip == f.sounds->ratchet[0]->clip && std::find(voices.begin(), voices.end(), p.voice) == voices.end())
      voices.push_back(p.voice);
  EXPECT_EQ(voices.size(), 2u);
}

TEST(FightSounds, TheCreakIsSilentAtLowStrainAndRisesToTheLimit) {
  EXPECT_FLOAT_EQ(FightSounds::creakVolume(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(FightSounds::creakVolume(FightSounds::kCreakFrom), 0.0f);
  float previous = 0.0f;
  for (float share = FightSounds::kCreakFrom + 0.05f; share <= 1.0f; share += 0.05f) {
    EXPECT_GT(FightSounds::creakVolume(share), previous) << share;
    EXPECT_GT(FightSounds::creakPitch(share), FightSounds::creakPitch(share - 0.05f)) << share;
    previous = FightSounds::creakVolume(share);
  }
  EXPECT_FLOAT_EQ(FightSounds::creakVolume(1.5f), FightSounds::creakVolume(1.0f));

  FightHeard f;
  f.waitForBite();
  EXPECT_TRUE(f.sounds->creak->isPlaying());
  EXPECT_TRUE(f.sounds->creak->loop());
  EXPECT_FLOAT_EQ(f.sounds->creak->volume(), 0.0f);
  // Out of the safe band the strain grows, and the creak with it.
  for (int i = 0; i < 60 * 80 && f.play->ropebreaktime < 0.7f * f.play->ropetornpredefinedTime; ++i) {
    f.play->slider->setValue(f.play->counterDistannceDummy <= 0.6f ? 0.0f : 1.0f);
    f.world.frames(1);
  }
  f.world.frames(30);
  const float share = f.play->ropebreaktime / f.play->ropetornpredefinedTime;
  EXPECT_NEAR(f.sounds->creak->volume(), FightSounds::creakVolume(share), 0.05f);
  EXPECT_GT(f.sounds->creak->volume(), 0.2f);
  // Paused, it goes quiet.
  f.play->Pause();
  f.world.frames(60);
  EXPECT_LT(f.sounds->creak->volume(), 0.01f);
}

TEST(FightSounds, ALandedFishSplashesAndGetsItsFanfare) {
  FightHeard f;
  f.waitForBite();
  for (int i = 0; i < 60 * 11 && !f.play->bfishCaught; ++i) {
    f.play->slider->setValue(std::clamp(1.0f - f.play->counterDistannceDummy, 0.0f, 1.0f));
    f.world.frames(1);
  }
  ASSERT_TRUE(f.play->bfishCaught);
  f.world.frames(2);
  EXPECT_EQ(f.playsOf(f.sounds->landing), 1);
  bc::AudioSource* fanfare = f.play->soundForObjectiveComplete->getComponent<bc::AudioSource>();
  ASSERT_NE(fanfare, nullptr);
  EXPECT_EQ(fanfare->clip->name(), "Fanfare");
  EXPECT_EQ(f.heard.playsOf(fanfare->clip), 1);
  EXPECT_LT(f.controller->musicDuckGain(), 0.9f);
}

// Panels whoosh as they open, not as the scene builds them hidden, and once for a quick
// close-and-open.
TEST(FightSounds, PanelsWhooshAsTheyOpen) {
  FightHeard f;
  const auto whooshes = [&] {
    int n = 0;
    for (const auto& p : f.heard.plays) n += p.clip && p.clip->name() == "PanelWhoosh";
    return n;
  };
  f.world.frames(30);
  EXPECT_EQ(whooshes(), 0);
  f.play->Pause();
  f.world.frames(1);
  EXPECT_EQ(whooshes(), 1);
  f.play->Resume();
  f.world.frames(2);
  f.play->Pause();
  f.world.frames(1);
  EXPECT_EQ(whooshes(), 1);
  f.play->Resume();
  f.world.frames(30);
  f.play->Pause();
  f.world.frames(1);
  EXPECT_EQ(whooshes(), 2);
}

TEST(FightSounds, SoundOffMutesThemAll) {
  for (int sound : {1, 0}) {
    FightHeard f(sound);
    int i = 0;
    for (const bc::Ref<bc::AudioSource>* s : {&f.sounds->bite, &f.sounds->creak, &f.sounds->ratchet[0],
                                              &f.sounds->ratchet[1], &f.sounds->landing})
      EXPECT_EQ((*s)->mute(), sound == 0) << "source " << i++;
  }
}

}  // namespace
}  // namespace brine::playtest
