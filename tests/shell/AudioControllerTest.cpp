/*
 * Checks how the audio controller assigns clips to its sources and how the stored music and sound
 * settings mute them. The fixture writes both settings, loads the Base scene and takes the
 * controller singleton; tests then call its methods and read source state, stored settings and the
 * fake sound device's play counts and positions. Muting and playing are separate throughout: a
 * muted source keeps running. The last test lets the sound bank's workers run beside the
 * controller, so clips may arrive after it is built.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "ShellWorld.h"
#include "content/sounds/SoundBank.h"
#include "data/Utility.h"
#include "shell/AudioController.h"

namespace brine {
namespace {

using testing::ShellWorld;

struct Audio {
  ShellWorld world;
  AudioController* audio = nullptr;
  // Settings are stored before the scene loads because the controller reads them as it starts.
  // Writing them afterwards would not exercise the startup path.
  explicit Audio(int musicSetting = 1, int soundSetting = 1) {
    bc::Prefs::setInt(Utility::Music, musicSetting);
    bc::Prefs::setInt(Utility::Sound, soundSetting);
    world.engine.loadScene("Base");
    world.frames(2);
    audio = AudioController::instance.get();
  }
  // Seconds into the clip on the voice that last started it.
  double position(const bc::AudioClipPtr& clip) { return world.sound.playbackPosition(world.sound.voiceOf(clip)); }
};

TEST(AudioController, StartsTheHarbourThemeAtOnceEvenWhenMusicIsOff) {
  // With music off the theme must still be playing, only muted, so that switching music on later
  // needs no new start.
  for (int music : {1, 0}) {
    Audio a(music);
    ASSERT_NE(a.audio, nullptr);
    EXPECT_TRUE(a.audio->backGroundMusic->isPlaying());
    EXPECT_TRUE(a.audio->backGroundMusic->loop());
    EXPECT_EQ(a.audio->backGroundMusic->clip, a.audio->backgroundSong[0]);
    EXPECT_EQ(a.audio->backGroundMusic->mute(), music == 0);
    EXPECT_EQ(a.audio->buttonClickAudioSource->clip, a.audio->buttonclick);
    EXPECT_FALSE(a.audio->buttonClickAudioSource->loop());
    EXPECT_TRUE(a.audio->audioForSeaFx->loop());
    EXPECT_FALSE(a.audio->rottorAudioSource->loop());
    EXPECT_EQ(a.audio->backgroundSong.size(), 6u);
    EXPECT_EQ(a.audio->audiofx.size(), 5u);
  }
}

TEST(AudioController, SettingsMuteTheirSourcesAndAnythingButOneCountsAsOff) {
  // Only the exact value 1 means on. The last row stores 2 and -1, and both settings must read as
  // off.
  const struct {
    int music, sound;
    bool musicOn, soundOn;
  } cases[] = {{1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}, {2, -1, false, false}};
  for (const auto& c : cases) {
    Audio a(c.music, c.sound);
    EXPECT_EQ(a.audio->IsMusicOn(), c.musicOn);
    EXPECT_EQ(a.audio->IsSoundOn(), c.soundOn);
    EXPECT_EQ(a.audio->backGroundMusic->mute(), !c.musicOn);
    for (auto* s : {&a.audio->buttonClickAudioSource, &a.audio->audioForSeaFx, &a.audio->otherFx, &a.audio->rottorAudioSource})
      EXPECT_EQ((*s)->mute(), !c.soundOn);
    // Toggling an "off" of any value stores 1.
    a.audio->ChangeMusicMode();
    a.audio->ChangeSoundMode();
    // The fallback -7 is a value no toggle writes, so a setting that was never stored could not
    // pass for 0 or 1. From 2, for example, the toggle must store 1.
    EXPECT_EQ(bc::Prefs::getInt(Utility::Music, -7), c.musicOn ? 0 : 1);
    EXPECT_EQ(bc::Prefs::getInt(Utility::Sound, -7), c.soundOn ? 0 : 1);
    EXPECT_EQ(a.audio->backGroundMusic->mute(), c.musicOn);
    EXPECT_EQ(a.audio->otherFx->mute(), c.soundOn);
  }
}

TEST(AudioController, MusicSwitchedOffAndOnGoesOnWhereItWas) {
  Audio a;
  const bc::AudioClipPtr theme = a.audio->backgroundSong[0];
  a.world.seconds(2.0f);
  a.audio->ChangeMusicMode();
  a.world.seconds(1.0f);
  a.audio->ChangeMusicMode();
  // Still one play after off and on shows that the switch mutes instead of stopping. The clip ran
  // for 2 seconds audible and 1 second muted, so its position is near 3, beyond the 2.5 tested.
  EXPECT_EQ(a.world.sound.playsOf(theme), 1);
  EXPECT_GT(a.position(theme), 2.5);
  EXPECT_FALSE(a.audio->backGroundMusic->mute());
  // Asking for the track that plays does start it again.
  a.audio->backGroundMusicPlay(0);
  EXPECT_EQ(a.world.sound.playsOf(theme), 2);
  EXPECT_LT(a.position(theme), 0.1);
}

TEST(AudioController, EffectsPlayOnlyWhenAskedAndSetTheirLoopAsTheyShould) {
  Audio a;
  // The loop flag is set first so that a call with false can be seen to leave it alone, as well as
  // playing nothing.
  a.audio->otherFx->setLoop(true);
  a.audio->RodSwingSound(false);
  a.audio->DropInWaterSound(false);
  a.audio->RopeTornSound(false);
  EXPECT_FALSE(a.audio->otherFx->isPlaying());
  EXPECT_TRUE(a.audio->otherFx->loop());

  // Pairs each method taking a flag with its index in audiofx, so one loop can check that all
  // three choose the right clip and clear the loop flag.
  const struct {
    void (AudioController::*play)(bool);
    int clip;
  } withFlag[] = {{&AudioController::RodSwingSound, 0}, {&AudioController::DropInWaterSound, 1}, {&AudioController::RopeTornSound, 2}};
  for (const auto& c : withFlag) {
    a.audio->otherFx->setLoop(true);
    (a.audio->*c.play)(true);
    EXPECT_TRUE(a.audio->otherFx->isPlaying());
    EXPECT_FALSE(a.audio->otherFx->loop());
    EXPECT_EQ(a.audio->otherFx->clip, a.audio->audiofx[static_cast<std::size_t>(c.clip)]);
  }
  // Win and loss leave the loop flag alone.
  a.audio->otherFx->setLoop(true);
  a.audio->WinSoundPLay();
  EXPECT_EQ(a.audio->otherFx->clip, a.audio->audiofx[3]);
  EXPECT_TRUE(a.audio->otherFx->loop());
  a.audio->LooseSoundPlay();
  EXPECT_EQ(a.audio->otherFx->clip, a.audio->audiofx[4]);
  EXPECT_TRUE(a.audio->otherFx->loop());
}

TEST(AudioController, TheMusicMakesRoomForTheSnapAndComesBack) {
  Audio a;
  const float full = a.audio->backGroundMusic->volume();
  a.audio->RopeTornSound(true);
  a.world.seconds(0.5f);
  const float ducked = a.audio->backGroundMusic->volume();
  // Converts the volume ratio to decibels, 20 times its base 10 logarithm, to compare it with the
  // ducking depth. A ratio of 0.5, for instance, would be about -6 dB.
  EXPECT_NEAR(20.0f * std::log10(ducked / full), MusicDucking::kDepthDb, 0.05f);
  // The click and the cast are not cues to duck for.
  a.world.seconds(4.0f);
  // By 4.5 seconds after the snap the music has to be back at its exact former volume, which also
  // gives the next check a clean starting level.
  EXPECT_FLOAT_EQ(a.audio->backGroundMusic->volume(), full);
  a.audio->RodSwingSound(true);
  a.audio->ButtonClickSound();
  a.world.seconds(0.3f);
  EXPECT_FLOAT_EQ(a.audio->backGroundMusic->volume(), full);
}

TEST(AudioController, PanelAndCoinSoundsPlayUnderTheSoundSwitch) {
  for (int sound : {1, 0}) {
    Audio a(1, sound);
    a.audio->PanelWhooshSound();
    EXPECT_TRUE(a.audio->uiFx->isPlaying());
    EXPECT_EQ(a.audio->uiFx->clip->name(), "PanelWhoosh");
    // The source plays in both rounds, and only its mute flag follows the sound setting.
    EXPECT_EQ(a.audio->uiFx->mute(), sound == 0);
    a.audio->CoinTickSound(0.0f);
    EXPECT_EQ(a.audio->uiFx->clip->name(), "CoinTick");
    const float low = a.audio->uiFx->pitch();
    a.audio->CoinTickSound(1.0f);
    EXPECT_GT(a.audio->uiFx->pitch(), low);  // the ticks rise as the count does
  }
}

TEST(AudioController, AMutedReelStillCountsAsPlayingAndIsNotRestarted) {
  Audio a(1, 0);
  // Looping keeps the reel from running out during the half second below, so the second request
  // surely meets a source that is still playing.
  a.audio->rottorAudioSource->setLoop(true);
  a.audio->RottorMovingSound(true);
  EXPECT_TRUE(a.audio->rottorAudioSource->isPlaying());
  EXPECT_TRUE(a.audio->rottorAudioSource->mute());
  a.world.seconds(0.5f);
  a.audio->ChangeSoundMode();
  a.audio->RottorMovingSound(true);
  const bc::AudioClipPtr reel = a.audio->rottorAudioSource->clip;
  // The second RottorMovingSound(true) must find the reel playing and leave it running. A restart
  // on each call would raise this count to 2 and send the position back to 0.
  EXPECT_EQ(a.world.sound.playsOf(reel), 1);
  EXPECT_GT(a.position(reel), 0.0);
  EXPECT_FALSE(a.audio->rottorAudioSource->mute());
  a.audio->RottorMovingSound(false);
  EXPECT_FALSE(a.audio->rottorAudioSource->isPlaying());
}

TEST(AudioController, TheSeaPlaysFromItsStartAndStops) {
  Audio a;
  const bc::AudioClipPtr sea = a.audio->audioForSeaFx->clip;
  a.audio->SeaFxPlay(true);
  a.world.seconds(1.0f);
  EXPECT_GT(a.position(sea), 0.5);
  a.audio->SeaFxPlay(true);
  // Unlike the reel, the sea starts over on every request: the count goes to 2 and the position
  // returns to nearly 0.
  EXPECT_EQ(a.world.sound.playsOf(sea), 2);
  EXPECT_LT(a.position(sea), 0.1);
  a.audio->SeaFxPlay(false);
  EXPECT_FALSE(a.audio->audioForSeaFx->isPlaying());
}

TEST(AudioController, MusicTracksByIndexAndABadIndexIsIgnored) {
  Audio a;
  // The order ends on track 1, which is the clip that must still be set after the two bad
  // requests.
  for (int n : {2, 5, 1}) {
    a.audio->backGroundMusicPlay(n);
    EXPECT_EQ(a.audio->backGroundMusic->clip, a.audio->backgroundSong[static_cast<std::size_t>(n)]);
    EXPECT_TRUE(a.audio->backGroundMusic->isPlaying());
  }
  // Six tracks make 0 to 5 the valid range, so 6 is the first index past the end and -1 the first
  // before it. Each writes one line and changes nothing.
  a.audio->backGroundMusicPlay(6);
  a.audio->backGroundMusicPlay(-1);
  EXPECT_EQ(a.audio->backGroundMusic->clip, a.audio->backgroundSong[1]);
  EXPECT_EQ(a.world.logCount("there is no music track"), 2);
}

TEST(AudioController, ASecondControllerGoesAndTheMusicPlaysOn) {
  Audio a;
  bc::Ref<AudioController> first = a.audio;
  // Track 3 differs from the theme played at startup, so a second controller that touched the
  // music would be noticed by the clip or by the theme's play count.
  a.audio->backGroundMusicPlay(3);
  a.world.engine.loadScene("Base");
  a.world.frames(2);
  EXPECT_TRUE(first);
  EXPECT_EQ(AudioController::instance, first);
  EXPECT_EQ(a.world.countComponents<AudioController>(), 1);
  EXPECT_TRUE(first->backGroundMusic->isPlaying());
  EXPECT_EQ(first->backGroundMusic->clip, first->backgroundSong[3]);
  EXPECT_EQ(a.world.sound.playsOf(first->backgroundSong[0]), 1);  // the copy started no music of its own
}

// As in the game: the bank's workers are still making the sounds while the controller is built,
// so it asks for them by name. One played before it is made is waited for then; the rest arrive
// in place, the harbour theme starting with its arrival.
TEST(AudioController, SoundsStillBeingMadeArriveInPlaceOrAreWaitedForWhenPlayed) {
  // The bank has to be started before the fixture builds the controller, or the controller would
  // not meet sounds that are still being made.
  SoundBank::start();
  Audio a;
  a.audio->RopeTornSound(true);
  // Read with no frame in between: the play call itself must have waited for the clip and stored
  // it in the list, not just on the source.
  ASSERT_NE(a.audio->audiofx[2], nullptr);
  EXPECT_EQ(a.audio->otherFx->clip, a.audio->audiofx[2]);
  a.audio->SeaFxPlay(true);
  EXPECT_NE(a.audio->audioForSeaFx->clip, nullptr);
  EXPECT_TRUE(a.audio->audioForSeaFx->isPlaying());
  const auto allMade = [&] {
    for (const auto* list : {&a.audio->backgroundSong, &a.audio->audiofx})
      for (const bc::AudioClipPtr& c : *list)
        if (!c) return false;
    return a.audio->buttonclick && a.audio->rottorAudioSource->clip;
  };
  // Two minutes is a limit against hanging, not an expected duration. The steady clock keeps it
  // unaffected by changes to the system time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!allMade() && std::chrono::steady_clock::now() < until) {
    // Frames give the controller its chance to take in finished clips, and the short sleep leaves
    // processor time for the workers making them.
    a.world.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(allMade());
  EXPECT_TRUE(a.audio->backGroundMusic->isPlaying());
  EXPECT_EQ(a.audio->backGroundMusic->clip, a.audio->backgroundSong[0]);
  EXPECT_EQ(a.audio->buttonClickAudioSource->clip, a.audio->buttonclick);
  EXPECT_EQ(a.audio->backgroundSong[3]->name(), "Music/3");
}

}  // namespace
}  // namespace brine
