// The black box: what it keeps, and what it says about a fight.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "play/FightTrace.h"

namespace brine {
namespace {

// `seconds` of fight at 60 frames a second, the indicator and the slider given by time.
FightTrace fight(float seconds, const std::function<float(float)>& indicator, const std::function<float(float)>& slider) {
  FightTrace trace;
  for (int frame = 0; frame <= static_cast<int>(seconds * 60.0f); ++frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    trace.record({t, 0.5f, slider(t), indicator(t), 0.0f, 6.0f, 0.0f});
  }
  return trace;
}

TEST(FightTrace, KeepsTheLastSecondsInAFixedRing) {
  FightTrace trace;
  for (std::size_t i = 0; i < FightTrace::kCapacity + 500; ++i)
    trace.record({static_cast<float>(i) / 60.0f, 0, 0, 0, 0, 1, 0});
  EXPECT_EQ(trace.size(), FightTrace::kCapacity);
  EXPECT_FLOAT_EQ(trace.at(0).time, 500.0f / 60.0f);  // the oldest went first
  EXPECT_FLOAT_EQ(trace.at(trace.size() - 1).time, static_cast<float>(FightTrace::kCapacity + 499) / 60.0f);
  // The span looked at is the last 15 seconds, 900 frames at 60 a second.
  EXPECT_EQ(trace.size() - trace.firstInSpan(), 901u);
  trace.markTear(3.0f);
  EXPECT_TRUE(trace.torn());
  trace.record({99.0f, 0, 0, 0, 0, 1, 0});  // frames after the tear are not the fight's
  EXPECT_FLOAT_EQ(trace.at(trace.size() - 1).time, static_cast<float>(FightTrace::kCapacity + 499) / 60.0f);
  trace.clear();
  EXPECT_EQ(trace.size(), 0u);
  EXPECT_FALSE(trace.torn());
}

TEST(FightTrace, AdviceNamesWhatWentWrong) {
  const auto still = [](float) { return 0.2f; };
  const auto moving = [](float t) { return 0.5f + 0.4f * std::sin(t); };
  struct Row {
    const char* what;
    FightTrace trace;
    bool torn;
    const char* advice;  // the start of the sentence
  };
  const Row rows[] = {
      {"a reel never moved", fight(10, [](float) { return 0.2f; }, still), true, "The reel hardly moved"},
      {"high for 3.2 s at the end", fight(10, [](float t) { return t > 6.8f ? 0.8f : 0.5f; }, moving), true,
       "The indicator stayed above the band for 3.2 s: let the slider down"},
      {"low for 2 s in the middle", fight(10, [](float t) { return t > 4.0f && t < 6.0f ? 0.2f : 0.5f; }, moving), true,
       "The indicator stayed below the band for 2.0 s: push the slider up"},
      {"short slips that tore the line", fight(10, [](float t) { return std::fmod(t, 1.0f) < 0.5f ? 0.5f : 0.75f; }, moving), true,
       "The marker kept slipping out of the green"},
      {"a clean landing", fight(10, [](float) { return 0.5f; }, moving), false, "A clean fight: the marker was in the green 100%"},
      {"nothing recorded", FightTrace{}, true, "The fight was too short to tell."},
  };
  for (const Row& r : rows) {
    const std::string advice = fightAdvice(summarise(r.trace), r.torn);
    EXPECT_EQ(advice.rfind(r.advice, 0), 0u) << r.what << ": " << advice;
  }
}

TEST(FightTrace, TheSummaryLooksOnlyAtTheLastFifteenSeconds) {
  // Twenty seconds: badly low for the first five, then in the band.
  const FightTrace trace = fight(20, [](float t) { return t < 5.0f ? 0.1f : 0.5f; }, [](float t) { return t / 20.0f; });
  const FightSummary s = summarise(trace);
  EXPECT_NEAR(s.seconds, 15.0f, 0.02f);
  EXPECT_FLOAT_EQ(s.longestBelow, 0.0f);
  EXPECT_NEAR(s.inGoodBand, 1.0f, 0.01f);
}

}  // namespace
}  // namespace brine
