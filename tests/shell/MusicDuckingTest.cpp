// The music's gain under a gameplay cue, frame by frame: down a few dB quickly, held while the
// cue lasts, back up slowly, and never in a step loud enough to hear as a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shell/MusicDucking.h"

namespace brine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

float db(float gain) { return 20.0f * std::log10(gain); }

// The gain after each frame for `seconds`, with ducks asked for at the given times.
std::vector<float> run(float seconds, std::vector<std::pair<float, float>> ducks) {
  MusicDucking d;
  std::vector<float> gains;
  for (int f = 0; f * kFrame < seconds; ++f) {
    for (const auto& [at, hold] : ducks)
      if (std::abs(f * kFrame - at) < kFrame / 2) d.duck(hold);
    gains.push_back(d.advance(kFrame));
  }
  return gains;
}

float at(const std::vector<float>& gains, float seconds) { return gains[static_cast<std::size_t>(seconds / kFrame)]; }

TEST(MusicDucking, GoesDownHoldsAndComesBack) {
  const std::vector<float> g = run(4.0f, {{0.0f, 1.0f}});
  EXPECT_NEAR(db(at(g, 0.2f)), MusicDucking::kDepthDb, 0.01f);  // down within the attack
  EXPECT_NEAR(db(at(g, 0.95f)), MusicDucking::kDepthDb, 0.01f);  // held for the cue
  EXPECT_GT(db(at(g, 1.3f)), MusicDucking::kDepthDb + 1.0f);    // on its way back
  EXPECT_LT(at(g, 1.3f), 1.0f);
  EXPECT_FLOAT_EQ(at(g, 2.2f), 1.0f);  // all the way back after the release
  EXPECT_FLOAT_EQ(g.back(), 1.0f);
}

TEST(MusicDucking, MovesSmoothlyAndNeverBelowItsDepth) {
  const std::vector<float> g = run(5.0f, {{0.0f, 0.4f}, {0.7f, 0.3f}, {2.0f, 1.5f}, {2.1f, 0.2f}});
  float previous = 1.0f;
  for (float gain : g) {
    EXPECT_GE(db(gain), MusicDucking::kDepthDb - 1e-3f);
    EXPECT_LE(gain, 1.0f);
    // A frame's step stays under 1 dB: the attack's 8 dB take about nine frames.
    EXPECT_LT(std::abs(db(gain) - db(previous)), 1.0f);
    previous = gain;
  }
}

TEST(MusicDucking, ASecondCueKeepsTheLongerHold) {
  MusicDucking d;
  d.duck(2.0f);
  d.duck(0.5f);  // a short cue during a long one does not cut it short
  for (int f = 0; f < 90; ++f) d.advance(kFrame);
  EXPECT_NEAR(db(d.gain()), MusicDucking::kDepthDb, 0.01f);
  EXPECT_TRUE(d.active());
}

TEST(MusicDucking, BadTimesChangeNothing) {
  MusicDucking d;
  d.duck(NAN);
  EXPECT_FALSE(d.active());
  d.duck(1.0f);
  for (float dt : {0.0f, -1.0f, NAN, INFINITY}) EXPECT_FLOAT_EQ(d.advance(dt), 1.0f) << dt;
}

}  // namespace
}  // namespace brine
