/*
 * Runs the silent backend through tables of steps and checks after each one whether the voice
 * plays and, where given, its position. Time moves only through update(), so the results do not
 * depend on a clock or a device. Each table runs twice, with a sampled clip and with one that has
 * only a length. Separate tests cover gain, independence of voices and handles that outlive their
 * voice.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "platform/audio/NullAudioBackend.h"

namespace {

// A one-second clip at a rate where every step of these tables lands on whole samples.
bc::AudioClipPtr oneSecondClip() {
  // 1000 mono samples at 1000 a second make one second, so a step of 0.1 s is 100 samples.
  return std::make_shared<const bc::AudioClip>("second", 1000, 1, std::vector<std::int16_t>(1000, 0));
}

// Loop and Mute read any value but zero as on. PlayNothing plays a null clip.
enum class Op { Play, Advance, Stop, Loop, Pitch, Mute, PlayNothing };

// The position is in seconds of the clip, not of elapsed time, so pitch affects it. Left unset, it
// is not checked, while the playing state is checked after each step and defaults to false.
struct Step {
  Op op;
  float value = 0.0f;
  bool expectPlaying = false;
  std::optional<double> expectPosition{};
};

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
struct SemanticsCase {
  const char* label;
  std::vector<Step> steps;
};

class NullBackendSemantics : public ::testing::TestWithParam<SemanticsCase> {};

// A clip with samples and one with only its length play alike: time is all this backend keeps.
TEST_P(NullBackendSemantics, FollowsTheSteps) {
  for (const bc::AudioClipPtr& clip : {oneSecondClip(), bc::AudioClip::lengthOnly("second", 1000, 1, 1000)}) {
    SCOPED_TRACE(clip->samples().empty() ? "length-only clip" : "sampled clip");
    // A new backend for each clip keeps loop, pitch and mute settings of the first pass out of the
    // second.
    bc::NullAudioBackend backend;
    const bc::VoiceHandle voice = backend.createVoice();
    ASSERT_TRUE(voice);
    int n = 0;
    for (const Step& s : GetParam().steps) {
      switch (s.op) {
        case Op::Play: backend.play(voice, clip); break;
        case Op::PlayNothing: backend.play(voice, nullptr); break;
        case Op::Advance: backend.update(s.value); break;
        case Op::Stop: backend.stop(voice); break;
        case Op::Loop: backend.setLoop(voice, s.value != 0.0f); break;
        case Op::Pitch: backend.setPitch(voice, s.value); break;
        case Op::Mute: backend.setMuted(voice, s.value != 0.0f); break;
      }
      EXPECT_EQ(backend.isPlaying(voice), s.expectPlaying) << "after step " << n;
      // A tolerance is needed because steps such as 0.6f and 0.3f are not exact in binary.
      if (s.expectPosition) {
        EXPECT_NEAR(backend.playbackPosition(voice), *s.expectPosition, 1e-6) << "after step " << n;
      }
      ++n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, NullBackendSemantics,
    ::testing::Values(
        SemanticsCase{"playsForTheClipsLength",
                      {{Op::Play, 0, true, 0.0}, {Op::Advance, 0.6f, true, 0.6}, {Op::Advance, 0.3f, true, 0.9},
                       {Op::Advance, 0.2f, false, 0.0}}},
        SemanticsCase{"playWhilePlayingRestarts",
                      {{Op::Play, 0, true}, {Op::Advance, 0.7f, true}, {Op::Play, 0, true, 0.0},
                       {Op::Advance, 0.7f, true, 0.7}, {Op::Advance, 0.4f, false}}},
        SemanticsCase{"loopKeepsPlayingPastTheLength",
                      {{Op::Loop, 1, false}, {Op::Play, 0, true}, {Op::Advance, 0.9f, true}, {Op::Advance, 0.9f, true},
                       {Op::Advance, 0.9f, true, 0.7}}},
        SemanticsCase{"loopOffMidPlayEndsAtTheClipsEnd",
                      {{Op::Loop, 1, false}, {Op::Play, 0, true}, {Op::Advance, 1.5f, true, 0.5}, {Op::Loop, 0, true},
                       {Op::Advance, 0.4f, true}, {Op::Advance, 0.2f, false}}},
        SemanticsCase{"stopEndsAtOnce",
                      {{Op::Play, 0, true}, {Op::Advance, 0.2f, true}, {Op::Stop, 0, false, 0.0},
                       {Op::Advance, 0.2f, false}, {Op::Play, 0, true, 0.0}}},
        SemanticsCase{"mutedKeepsPlayingAndUnmutesWhereItIs",
                      {{Op::Mute, 1, false}, {Op::Play, 0, true}, {Op::Advance, 0.5f, true}, {Op::Mute, 0, true, 0.5},
                       {Op::Advance, 0.6f, false}}},
        SemanticsCase{"pitchTwoHalvesTheTime",
                      {{Op::Pitch, 2, false}, {Op::Play, 0, true}, {Op::Advance, 0.45f, true, 0.9},
                       {Op::Advance, 0.1f, false}}},
        SemanticsCase{"pitchChangeMidPlayScalesWhatIsLeft",
                      {{Op::Play, 0, true}, {Op::Advance, 0.5f, true}, {Op::Pitch, 0.5f, true, 0.5},
                       {Op::Advance, 0.9f, true, 0.95}, {Op::Advance, 0.2f, false}}},
        SemanticsCase{"nonFinitePitchIsIgnored",
                      {{Op::Pitch, std::numeric_limits<float>::quiet_NaN(), false}, {Op::Play, 0, true},
                       {Op::Advance, 0.9f, true, 0.9}}},
        SemanticsCase{"negativeOrNaNFrameTimeIsIgnored",
                      {{Op::Play, 0, true}, {Op::Advance, -5.0f, true, 0.0},
                       {Op::Advance, std::numeric_limits<float>::quiet_NaN(), true, 0.0}}},
        SemanticsCase{"playingNoClipStops",
                      {{Op::Play, 0, true}, {Op::PlayNothing, 0, false}, {Op::Advance, 0.1f, false}}}),
    [](const auto& entry) { return entry.param.label; });

// The audible gain is volume times listener gain, here 0.5 × 0.5 = 0.25, and zero while muted.
TEST(NullBackend, MuteAndVolumeSetTheAudibleGain) {
  bc::NullAudioBackend backend;
  const bc::VoiceHandle voice = backend.createVoice();
  backend.setVolume(voice, 0.5f);
  backend.setListenerGain(0.5f);
  EXPECT_FLOAT_EQ(backend.audibleGain(voice), 0.25f);
  backend.setMuted(voice, true);
  EXPECT_FLOAT_EQ(backend.audibleGain(voice), 0.0f);
  backend.setMuted(voice, false);
  // Volume is capped at 1, so 7 gives 1 × 0.5 and not 3.5.
  backend.setVolume(voice, 7.0f);
  EXPECT_FLOAT_EQ(backend.audibleGain(voice), 0.5f);
}

// One update moves both voices by 1.5 s: the plain one ends at 1 s, the looping one wraps and goes
// on.
TEST(NullBackend, VoicesAreIndependent) {
  bc::NullAudioBackend backend;
  const bc::AudioClipPtr clip = oneSecondClip();
  const bc::VoiceHandle a = backend.createVoice();
  const bc::VoiceHandle b = backend.createVoice();
  backend.setLoop(b, true);
  backend.play(a, clip);
  backend.play(b, clip);
  backend.update(1.5f);
  EXPECT_FALSE(backend.isPlaying(a));
  EXPECT_TRUE(backend.isPlaying(b));
}

// A handle must not come to mean a later voice, or calls made through the old one would start,
// mute or destroy a sound it never owned.
TEST(NullBackend, DestroyedHandleIsHarmlessAndNotReused) {
  bc::NullAudioBackend backend;
  const bc::AudioClipPtr clip = oneSecondClip();
  const bc::VoiceHandle old = backend.createVoice();
  backend.destroyVoice(old);
  const bc::VoiceHandle fresh = backend.createVoice();
  EXPECT_NE(old, fresh);
  backend.play(old, clip);
  backend.setMuted(old, true);
  backend.destroyVoice(old);
  EXPECT_FALSE(backend.isPlaying(old));
  EXPECT_FALSE(backend.isPlaying(fresh));
  // The second destroy of the old handle must not take the new voice with it, so one remains.
  EXPECT_EQ(backend.voiceCount(), 1);
  backend.play(fresh, clip);
  EXPECT_TRUE(backend.isPlaying(fresh));
  // A default handle names no voice and reads as not playing.
  EXPECT_FALSE(backend.isPlaying(bc::VoiceHandle{}));
}

}  // namespace
