/*
 * Checks how a clip turns its rate, channel count and samples into frames and seconds, and what it
 * does with data that does not fit. Bad shapes leave an empty clip or a shortened one with a log
 * line. Clips with only a length, clip ids and the conversion from floats are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace {

struct ClipCase {
  const char* label;
  int sampleRate;
  int channels;
  std::size_t sampleCount;
  std::size_t expectFrames;
  double expectSeconds;
  bool expectLogged;
};

class AudioClipShape : public ::testing::TestWithParam<ClipCase> {};

TEST_P(AudioClipShape, KeepsPlayableDataAndRejectsTheRest) {
  const ClipCase& c = GetParam();
  bc::Log::setEcho(false);
  // Counting from here keeps log lines of earlier cases out of the check.
  const std::size_t before = bc::Log::count();
  bc::AudioClip clip("tone", c.sampleRate, c.channels, std::vector<std::int16_t>(c.sampleCount, 100));
  EXPECT_EQ(clip.frameCount(), c.expectFrames);
  EXPECT_DOUBLE_EQ(clip.lengthSeconds(), c.expectSeconds);
  EXPECT_EQ(bc::Log::containsSince(before, "clip 'tone'"), c.expectLogged);
  bc::Log::setEcho(true);
}

// A frame holds one sample per channel: 44100 stereo samples are 22050 frames, or 0.5 s at 44100 a
// second. From 2001 stereo samples the odd one is dropped and logged, leaving 1000 frames. An
// empty clip is valid and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Clips, AudioClipShape,
    ::testing::Values(ClipCase{"mono", 22050, 1, 22050, 22050, 1.0, false},
                      ClipCase{"stereo", 44100, 2, 44100, 22050, 0.5, false},
                      ClipCase{"stereoPartialFrame", 1000, 2, 2001, 1000, 1.0, true},
                      ClipCase{"sixChannels", 48000, 6, 600, 0, 0.0, true},
                      ClipCase{"zeroRate", 0, 1, 100, 0, 0.0, true},
                      ClipCase{"empty", 22050, 1, 0, 0, 0.0, false}),
    [](const auto& entry) { return entry.param.label; });

// Emptiness goes by frames, not samples: 44100 frames at 22050 a second last 2 s although no
// sample is held.
TEST(AudioClip, LengthOnlyHasALengthAndNoSamples) {
  bc::AudioClipPtr clip = bc::AudioClip::lengthOnly("tone", 22050, 1, 44100);
  EXPECT_EQ(clip->frameCount(), 44100u);
  EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 2.0);
  EXPECT_FALSE(clip->empty());
  EXPECT_TRUE(clip->samples().empty());
  bc::Log::setEcho(false);
  EXPECT_TRUE(bc::AudioClip::lengthOnly("tone", 0, 1, 44100)->empty());  // a refused rate keeps no length
  bc::Log::setEcho(true);
}

// Name, rate and content are equal here, so only the id tells the two apart.
TEST(AudioClip, IdsAreUniquePerClip) {
  bc::AudioClip a("a", 22050, 1, {});
  bc::AudioClip b("a", 22050, 1, {});
  EXPECT_NE(a.id(), b.id());
}

// Full scale is 32767 on both sides, so -1 gives -32767. Half scale is 16383.5 and rounds to
// 16384. Values beyond ±1 are clipped first.
TEST(AudioClip, FromFloatsClipsRangeAndSilencesNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> in{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f, nan};
  bc::AudioClipPtr clip = bc::makeAudioClip("x", 22050, 1, in);
  const std::vector<std::int16_t> expect{0, 16384, -16384, 32767, -32767, 32767, -32767, 0};
  EXPECT_EQ(clip->samples(), expect);
}

}  // namespace
