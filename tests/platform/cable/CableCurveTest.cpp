/*
 * Exercises the lazy solving of CableCurve: a setter that changes the shape raises the regenerate
 * flag, and the next points() call solves the curve and lowers the flag again. Most tests start
 * from settledCurve(), which has been solved already, so whatever the flag or the log shows
 * afterwards comes from the one call under test. Colours are kept apart from the points and follow
 * the step count and the colour without raising the flag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/cable/CableCurve.h"
#include "platform/core/Log.h"

namespace bc {
namespace {

class CableCurveTest : public ::testing::Test {
 protected:
  // Some tests provoke log messages on purpose. The echo setting is static, so TearDown has to put
  // it back for the tests that follow.
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }
};

// A curve whose points are up to date and whose flag is down.
CableCurve settledCurve() {
  CableCurve curve;
  curve.setStart({0, 5, 0});
  curve.setEnd({10, 0, 0});
  curve.setSlack(1.0f);
  curve.setStepCount(12);
  // The read is what solves the curve and lowers the flag. Without it the setters above would
  // leave the flag up.
  curve.points();
  return curve;
}

TEST_F(CableCurveTest, FirstReadSolvesTheCurve) {
  CableCurve curve;
  curve.setStart({0, 5, 0});
  curve.setEnd({10, 0, 0});
  ASSERT_TRUE(curve.regenerate());
  const std::vector<glm::vec3>& points = curve.points();
  ASSERT_EQ(points.size(), static_cast<std::size_t>(curve.stepCount()));
  // The ends are compared exactly: a cable must meet what it is tied to, with no rounding gap.
  EXPECT_EQ(points.front(), glm::vec3(0, 5, 0));
  EXPECT_EQ(points.back(), glm::vec3(10, 0, 0));
  EXPECT_FALSE(curve.regenerate());
  // The default slack makes it hang below the straight line.
  EXPECT_LT(points[points.size() / 2].y, 2.5f);
}

TEST_F(CableCurveTest, KeepsThePreviousPointsUntilTheFlagIsSet) {
  CableCurve curve = settledCurve();
  // A copy is needed because points() returns a reference, and the buffer would otherwise be
  // compared with itself.
  const std::vector<glm::vec3> before = curve.points();

  curve.setEnd({20, 0, 0});
  // setEnd has just raised the flag. Lowering it by hand holds the solve back, so the read still
  // gives the cable that ends at x = 10.
  curve.setRegenerate(false);
  EXPECT_EQ(curve.points(), before);

  curve.setRegenerate(true);
  const std::vector<glm::vec3>& after = curve.points();
  EXPECT_EQ(after.back(), glm::vec3(20, 0, 0));
  EXPECT_FALSE(curve.regenerate());
}

TEST_F(CableCurveTest, SettersRaiseTheFlagOnlyOnChange) {
  struct SetterCase {
    const char* name;
    void (*apply)(CableCurve&);
    bool raises;
  };
  // The "same" rows repeat the values set in settledCurve(), so the two must be changed together.
  const SetterCase cases[] = {
      {"same start",
       [](CableCurve& c) {
         c.setStart({0, 5, 0});
       },
       false},
      {"new start",
       [](CableCurve& c) {
         c.setStart({0, 6, 0});
       },
       true},
      {"same end",
       [](CableCurve& c) {
         c.setEnd({10, 0, 0});
       },
       false},
      {"new end",
       [](CableCurve& c) {
         c.setEnd({10, 0, 1});
       },
       true},
      {"same slack", [](CableCurve& c) { c.setSlack(1.0f); }, false},
      {"new slack", [](CableCurve& c) { c.setSlack(1.1f); }, true},
      {"same step count", [](CableCurve& c) { c.setStepCount(12); }, false},
      {"new step count", [](CableCurve& c) { c.setStepCount(13); }, true},
      {"colour",
       [](CableCurve& c) {
         c.setColour({1, 0, 0, 1});
       },
       false},
  };
  for (const SetterCase& c : cases) {
    // Each row gets a fresh curve, so a flag raised by one setter cannot hide what the next one
    // does.
    CableCurve curve = settledCurve();
    ASSERT_FALSE(curve.regenerate());
    c.apply(curve);
    EXPECT_EQ(curve.regenerate(), c.raises) << c.name;
  }
}

TEST_F(CableCurveTest, SlackNeverGoesBelowZero) {
  CableCurve curve = settledCurve();
  // The slack goes from 1 to 0, which is a change, so the flag must rise even though the value
  // asked for was not kept.
  curve.setSlack(-2.0f);
  EXPECT_EQ(curve.slack(), 0.0f);
  EXPECT_TRUE(curve.regenerate());
  // Taut: the points lie on the straight line.
  const std::vector<glm::vec3>& points = curve.points();
  for (std::size_t i = 0; i < points.size(); ++i) {
    // With 12 points t runs from 0 at i = 0 to 11 / 11 = 1 at the last point.
    const float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
    EXPECT_NEAR(glm::length(points[i] - glm::mix(glm::vec3(0, 5, 0), glm::vec3(10, 0, 0), t)), 0.0f,
                1e-5f);
  }
  // Reeling in past zero holds it at zero without asking for a new solve.
  curve.setSlack(0.05f);
  curve.points();
  // 0.05 - 0.1 is held at 0, still a change from 0.05. The second step down asks for -0.1, is held
  // at 0 again and changes nothing, so the comparison has to be made with the held value.
  curve.setSlack(curve.slack() - 0.1f);
  EXPECT_EQ(curve.slack(), 0.0f);
  curve.points();
  curve.setSlack(curve.slack() - 0.1f);
  EXPECT_FALSE(curve.regenerate());
}

TEST_F(CableCurveTest, NonFiniteSlackIsRefusedAndLogged) {
  for (float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    CableCurve curve = settledCurve();
    // The mark is taken after the curve is set up, so only messages from setSlack count.
    const std::size_t mark = Log::count();
    curve.setSlack(bad);
    EXPECT_EQ(curve.slack(), 1.0f);
    EXPECT_FALSE(curve.regenerate());
    EXPECT_TRUE(Log::containsSince(mark, "slack"));
  }
}

TEST_F(CableCurveTest, PointsAndColoursFollowTheStepCount) {
  struct CountCase {
    int asked;
    int kept;
    bool logged;
  };
  // Zero is a valid count and stays silent, while -4 is raised to 0 and one above the maximum is
  // cut to it, both with a message.
  const CountCase cases[] = {
      {2, 2, false},   {1, 1, false},
      {0, 0, false},   {-4, 0, true},
      {50, 50, false}, {CableCurve::kMaxStepCount + 1, CableCurve::kMaxStepCount, true},
  };
  const glm::vec4 colour(0.2f, 0.9f, 0.4f, 1.0f);
  for (const CountCase& c : cases) {
    CableCurve curve = settledCurve();
    curve.setColour(colour);
    // Builds the colours for 12 steps first, so the later read has to resize a filled buffer.
    curve.colours();
    const std::size_t mark = Log::count();
    curve.setStepCount(c.asked);
    EXPECT_EQ(curve.stepCount(), c.kept) << "asked " << c.asked;
    EXPECT_EQ(Log::containsSince(mark, "step count"), c.logged) << "asked " << c.asked;
    const auto size = static_cast<std::size_t>(c.kept);
    EXPECT_EQ(curve.points().size(), size) << "asked " << c.asked;
    const std::vector<glm::vec4>& colours = curve.colours();
    ASSERT_EQ(colours.size(), size) << "asked " << c.asked;
    for (const glm::vec4& each : colours) EXPECT_EQ(each, colour);
  }
}

TEST_F(CableCurveTest, ColoursFollowAColourChange) {
  CableCurve curve = settledCurve();
  // The colours exist in the old colour before the change, so a stale buffer would show.
  curve.colours();
  curve.setColour({0, 0, 1, 0.5f});
  for (const glm::vec4& each : curve.colours()) EXPECT_EQ(each, glm::vec4(0, 0, 1, 0.5f));
}

TEST_F(CableCurveTest, ResolvingReusesThePointBuffer) {
  CableCurve curve = settledCurve();
  const glm::vec3* storage = curve.points().data();
  for (int frame = 1; frame <= 10; ++frame) {
    // The end moves from 10.1 to 11.0 over the loop, so each read really solves again. The step
    // count stays the same, so the buffer has no need to grow or move.
    curve.setEnd({10.0f + 0.1f * static_cast<float>(frame), 0, 0});
    EXPECT_EQ(curve.points().data(), storage);
  }
}

}  // namespace
}  // namespace bc
