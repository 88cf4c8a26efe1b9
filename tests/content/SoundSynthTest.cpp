/*
 * Checks the built-in sounds as raw samples: their loudness, their ends or loop seams, length,
 * repeatability and the handling of unknown names, along with the note and sine helpers beneath
 * them. The EachSound tests run once for every name the synthesis lists, so a newly listed sound
 * is covered without a change here. Most tests take their clips from one shared cache, while those
 * that watch the log or compare two makings call the synthesis directly. Log echo is switched off
 * around expected messages and back on afterwards, as that setting is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "content/sounds/SoundSynth.h"
#include "content/sounds/SynthKit.h"
#include "platform/core/Log.h"

namespace {

// Every clip is made once for the whole suite: the music takes a moment in a debug build.
const bc::AudioClipPtr& clipNamed(std::string_view name) {
  // The transparent std::less<> lets a string_view be looked up without building a string. Map
  // nodes stay put on insertion, so references handed out earlier remain valid as more clips are
  // added.
  static std::map<std::string, bc::AudioClipPtr, std::less<>> made;
  auto it = made.find(name);
  if (it == made.end()) it = made.emplace(std::string(name), brine::synthesizeSound(name)).first;
  return it->second;
}

// Scales 16-bit samples to about -1 to 1; 16384 becomes roughly 0.5.
float sampleAt(const bc::AudioClip& clip, std::size_t i) { return clip.samples()[i] / 32767.0f; }

class EachSound : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EachSound, IsAudibleWithHeadroom) {
  const bc::AudioClipPtr& clip = clipNamed(GetParam());
  ASSERT_NE(clip, nullptr);
  ASSERT_FALSE(clip->empty());
  EXPECT_EQ(clip->name(), GetParam());
  float peak = 0.0f;
  double energy = 0.0;
  for (std::size_t i = 0; i < clip->samples().size(); ++i) {
    const float v = sampleAt(*clip, i);
    peak = std::max(peak, std::abs(v));
    energy += static_cast<double>(v) * v;
  }
  // The peak alone would accept a single loud spike in silence; the root mean square asks for
  // sound throughout the clip.
  const double rms = std::sqrt(energy / static_cast<double>(clip->samples().size()));
  EXPECT_LT(peak, 0.9f);
  EXPECT_GT(peak, 0.3f);
  EXPECT_GT(rms, 0.02);
}

TEST_P(EachSound, JoinsWithoutAClick) {
  const bc::AudioClip& clip = *clipNamed(GetParam());
  const std::size_t n = clip.frameCount();
  ASSERT_GT(n, 256u);
  if (brine::isLoopingSound(GetParam())) {
    // A seam shows as a kink: the second difference across it stands out from the ones around.
    const auto at = [&](long long i) {
      // Wraps any index into the clip, negative ones too, because % keeps the sign in C++: with
      // 1000 frames, -1 gives 999 and 1000 gives 0.
      const auto size = static_cast<long long>(n);
      return sampleAt(clip, static_cast<std::size_t>((i % size + size) % size));
    };
    const auto kink = [&](long long i) { return at(i + 1) - 2.0f * at(i) + at(i - 1); };
    double energy = 0.0;
    int count = 0;
    for (long long i = -512; i < 512; ++i) {
      // Leaves out the seam and its neighbours, so that a bad join cannot raise the average it is
      // measured against. That leaves 1020 of the 1024 positions.
      if (i >= -2 && i <= 1) continue;
      energy += static_cast<double>(kink(i)) * kink(i);
      ++count;
    }
    const auto around = static_cast<float>(std::sqrt(energy / count));
    // Only kinks -1 and 0 combine samples from both sides of the join: the first reads n-2, n-1
    // and 0, the second n-1, 0 and 1. The small constant leaves room where the surroundings are
    // almost silent.
    EXPECT_LE(std::max(std::abs(kink(-1)), std::abs(kink(0))), 3.0f * around + 1e-4f);
  } else {
    // A one-shot starts from silence and returns to it, so a first or last sample away from zero
    // would be heard as a jump.
    EXPECT_LT(std::abs(sampleAt(clip, 0)), 0.01f);
    EXPECT_LT(std::abs(sampleAt(clip, n - 1)), 0.01f);
  }
}

// What a run that hears nothing gets instead: the same length and rate, no samples.
TEST_P(EachSound, LengthOnlyClipMatchesTheSynthesisedOne) {
  const bc::AudioClip& made = *clipNamed(GetParam());
  const bc::AudioClipPtr lengthOnly = brine::soundOfLengthOnly(GetParam());
  ASSERT_NE(lengthOnly, nullptr);
  EXPECT_EQ(lengthOnly->name(), made.name());
  EXPECT_EQ(lengthOnly->frameCount(), made.frameCount());
  EXPECT_EQ(lengthOnly->sampleRate(), made.sampleRate());
  EXPECT_EQ(lengthOnly->channels(), made.channels());
  EXPECT_TRUE(lengthOnly->samples().empty());
}

INSTANTIATE_TEST_SUITE_P(Sounds, EachSound, ::testing::ValuesIn(brine::soundNames().begin(), brine::soundNames().end()),
                         [](const auto& entry) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "Music/0" becomes "Music_0". The results must also stay
                           // distinct.
                           std::string name(entry.param);
                           std::replace(name.begin(), name.end(), '/', '_');
                           return name;
                         });

TEST(SoundSynth, AllAreMadeCleanlyAndFitInAFewMegabytes) {
  bc::Log::setEcho(false);
  const std::size_t before = bc::Log::count();
  std::size_t bytes = 0;
  // Synthesises afresh, as a clip from the cache would write nothing to the log after `before` was
  // taken.
  for (std::string_view name : brine::soundNames()) bytes += brine::synthesizeSound(name)->samples().size() * sizeof(std::int16_t);
  EXPECT_FALSE(bc::Log::containsSince(before, "sounds:")) << "a note in the scores did not parse";
  bc::Log::setEcho(true);
  EXPECT_LT(bytes, 8u * 1024 * 1024);
}

// Clicks the game plays in quick runs (a ratchet tooth a frame, a coin tick every few frames) on
// a source that the next one restarts must have died out by then, or the cut is heard.
TEST(SoundSynth, RepeatedClicksDieOutBeforeTheNext) {
  // The ratchet's two sources take turns, a tick a frame at most: each restarts every 2/60 s.
  const std::pair<std::string_view, double> cases[] = {{"ReelRatchet", 0.033}, {"CoinTick", 0.05}, {"ButtonClick", 0.08}};
  for (const auto& [name, gapSeconds] : cases) {
    const bc::AudioClip& clip = *clipNamed(name);
    float peak = 0.0f, tail = 0.0f;
    // The first sample at which the next click may cut in: at a rate of 44100, 0.033 s would give
    // 1455. From there on nothing may exceed 3% of the clip's peak, so a peak of 0.5 allows a tail
    // below 0.015.
    const auto gap = static_cast<std::size_t>(gapSeconds * clip.sampleRate());
    for (std::size_t i = 0; i < clip.frameCount(); ++i) {
      const float v = std::abs(sampleAt(clip, i));
      peak = std::max(peak, v);
      if (i >= gap) tail = std::max(tail, v);
    }
    EXPECT_LT(tail, 0.03f * peak) << name;
  }
}

TEST(SoundSynth, MusicLoopsAreShortPieces) {
  ASSERT_EQ(brine::kMusicTrackCount, 6);
  for (int i = 0; i < brine::kMusicTrackCount; ++i) {
    const bc::AudioClipPtr& clip = clipNamed(brine::musicSoundName(i));
    ASSERT_NE(clip, nullptr) << i;
    EXPECT_GE(clip->lengthSeconds(), 8.0) << i;
    EXPECT_LE(clip->lengthSeconds(), 20.0) << i;
    EXPECT_TRUE(brine::isLoopingSound(brine::musicSoundName(i)));
  }
}

TEST(SoundSynth, TheSameNameGivesTheSameSamples) {
  // Compares a new making with the cached one, so any random noise in a sound has to restart from
  // the same state on each call.
  for (std::string_view name : {"Sea", "RopeTorn", "Music/2"})
    EXPECT_EQ(brine::synthesizeSound(name)->samples(), clipNamed(name)->samples()) << name;
}

TEST(SoundSynth, EffectsAreListedInTheControllersOrder) {
  const auto effects = brine::effectSoundNames();
  ASSERT_EQ(effects.size(), 5u);
  EXPECT_EQ(effects[0], "RodSwing");
  EXPECT_EQ(effects[4], "LevelLost");
  for (std::string_view name : effects) EXPECT_FALSE(brine::isLoopingSound(name)) << name;
}

TEST(SoundSynth, UnknownNameHasNoLengthOnlyClip) {
  bc::Log::setEcho(false);
  const std::size_t before = bc::Log::count();
  EXPECT_EQ(brine::soundOfLengthOnly("Music/9"), nullptr);
  EXPECT_EQ(brine::soundOfLengthOnly("Whistle"), nullptr);
  EXPECT_TRUE(bc::Log::containsSince(before, "no built-in sound named 'Whistle'"));
  bc::Log::setEcho(true);
}

TEST(SoundSynth, UnknownNameIsLoggedAndEmpty) {
  bc::Log::setEcho(false);
  // With six tracks the last is "Music/5", so "Music/6" is just past the end; "music/0" shows that
  // case matters. The log mark is taken anew for each name, so an earlier message cannot satisfy a
  // later check.
  for (std::string_view name : {"Music/6", "Music/", "music/0", "", "Splash"}) {
    const std::size_t before = bc::Log::count();
    EXPECT_EQ(brine::synthesizeSound(name), nullptr) << name;
    EXPECT_TRUE(bc::Log::containsSince(before, "no built-in sound")) << name;
  }
  bc::Log::setEcho(true);
}

TEST(SynthKit, NoteNames) {
  // MIDI numbers, 12 * (octave + 1) plus the semitone above C: F#3 is 48 + 6 = 54 and B-1 is 0 +
  // 11 = 11. A result of -1 marks a name that cannot be read, such as one without an octave or
  // with a two-digit one; it is free for that because the lowest note, C-1, is 0.
  const std::pair<std::string_view, int> cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46},
                                                    {"B-1", 11}, {"C", -1},  {"H2", -1},  {"C#", -1},
                                                    {"E44", -1}, {"", -1}};
  for (const auto& [name, midi] : cases) EXPECT_EQ(brine::synth::noteNumber(name), midi) << name;
}

TEST(SynthKit, TableSineMatchesTheLibrary) {
  // Phase is counted in whole cycles and must wrap both ways: -0.2 equals 0.8, and 7.75 equals
  // 0.75, where the sine is -1.
  for (double cycles : {0.0, 0.1, 0.25, 0.5, 0.9, 1.3, -0.2, 7.75}) {
    EXPECT_NEAR(brine::synth::sine(cycles), std::sin(2.0 * brine::synth::kPi * cycles), 1e-5) << cycles;
    const auto phase = brine::synth::phaseOffset(static_cast<float>(cycles));
    // The same angle by way of phaseOffset, which starts from a float, so the tolerance is ten
    // times wider.
    EXPECT_NEAR(brine::synth::sine(phase), std::sin(2.0 * brine::synth::kPi * cycles), 1e-4) << cycles;
  }
}

}  // namespace
