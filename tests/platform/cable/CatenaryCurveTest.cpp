/*
 * Checks CatenaryCurve, which hangs a line between two ends with a length of their distance plus
 * the slack. The curve is settled by its constructor arguments and then read through fill(),
 * pointAt() and lowestPoint(). A table of hanging cases runs through three property tests, for
 * length, plane and lowest point, so a new row is covered by them all. The plain tests take the
 * straight and folded shapes, a catenary with known numbers, point counts, buffer reuse and
 * numbers that are not finite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/cable/CatenaryCurve.h"

namespace bc {
namespace {

// Sums in double because thousands of short steps added in float would gather rounding error close
// to the tolerances used here. Fewer than two points give 0.
double polylineLength(const std::vector<glm::vec3>& points) {
  double total = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    total += glm::length(glm::dvec3(points[i]) - glm::dvec3(points[i - 1]));
  }
  return total;
}

struct HangCase {
  const char* name;
  glm::vec3 start;
  glm::vec3 end;
  float slack;
};

// Fine enough that the polyline is the curve's length to well within the tolerance, even at the
// sharp bottom of a deep sag.
constexpr int kFinePoints = 8001;

// The ends of a row must differ in x or z, because the plane test normalizes the horizontal
// direction between them and a zero vector would give NaN. Names must stay distinct once their
// punctuation is replaced, as they become test names.
const HangCase kHangCases[] = {
    {"flat span, some slack", {0, 0, 0}, {10, 0, 0}, 1.0f},
    {"flat span along z", {0, 1, -5}, {0, 1, 5}, 0.3f},
    {"tiny slack", {0, 0, 0}, {10, 0, 0}, 1e-3f},
    {"slope up, diagonal", {0, 5, 0}, {3, 12, 4}, 2.0f},
    {"slope down, diagonal", {0, 5, 0}, {3, -2, 4}, 2.0f},
    {"steep climb that never dips", {0, 0, 0}, {10, 10, 0}, 0.1f},
    {"steep drop that never dips", {0, 10, 0}, {0, 0, -10}, 0.1f},
    {"big slack over a short span", {0, 0, 0}, {0.1f, 0, 0}, 20.0f},
    {"nearly vertical", {0, 0, 0}, {0.01f, 10, 0}, 0.5f},
    {"rod tip to a far bait", {1, 2, 3}, {40, -3, 25}, 0.2f},
    {"deep drop with a lot of line", {0, 0, 0}, {0.5f, 30, 0.2f}, 100.0f},
    {"far from the origin", {100, 50, 100}, {120, -1, 80}, 5.0f},
};

class HangingCurve : public ::testing::TestWithParam<HangCase> {};

TEST_P(HangingCurve, HasTheEndsExactlyAndTheLengthOfDistancePlusSlack) {
  const HangCase& c = GetParam();
  const CatenaryCurve curve(c.start, c.end, c.slack);
  std::vector<glm::vec3> points;
  curve.fill(kFinePoints, points);
  ASSERT_EQ(points.size(), static_cast<std::size_t>(kFinePoints));
  EXPECT_EQ(points.front(), c.start);
  EXPECT_EQ(points.back(), c.end);
  // For the first row this is 10 + 1 = 11. The polyline gets the looser tolerance, since its
  // chords cut slightly inside the curve while length() does not depend on the points.
  const double expected = glm::length(glm::dvec3(c.end) - glm::dvec3(c.start)) + c.slack;
  EXPECT_NEAR(polylineLength(points), expected, 1e-4 * expected);
  EXPECT_NEAR(curve.length(), expected, 1e-6 * expected);
}

TEST_P(HangingCurve, StaysInTheVerticalPlaneOfItsEnds) {
  const HangCase& c = GetParam();
  std::vector<glm::vec3> points;
  CatenaryCurve(c.start, c.end, c.slack).fill(101, points);
  const glm::dvec3 across = glm::normalize(glm::dvec3(c.end.x - c.start.x, 0, c.end.z - c.start.z));
  // Across turned by a quarter in the horizontal plane: (x, 0, z) becomes (-z, 0, x), and their
  // dot product is 0. The dot product with it below is therefore a point's distance from the
  // vertical plane.
  const glm::dvec3 side(-across.z, 0, across.x);
  for (const glm::vec3& p : points) {
    EXPECT_NEAR(glm::dot(glm::dvec3(p) - glm::dvec3(c.start), side), 0.0, 1e-4)
        << p.x << " " << p.z;
  }
}

TEST_P(HangingCurve, LowestPointIsTheBottomOfThePoints) {
  const HangCase& c = GetParam();
  const CatenaryCurve curve(c.start, c.end, c.slack);
  std::vector<glm::vec3> points;
  curve.fill(kFinePoints, points);
  const glm::vec3 lowest = curve.lowestPoint();
  const auto below =
      std::min_element(points.begin(), points.end(),
                       [](const glm::vec3& a, const glm::vec3& b) { return a.y < b.y; });
  // Scales with the line, as rounding does: 0.0011 for a length of 11.
  const float tolerance = 1e-4f * static_cast<float>(curve.length());
  EXPECT_GE(below->y, lowest.y - tolerance);
  // Some point lies (nearly) on it: the step along the line bounds how far the nearest can be.
  const float step = static_cast<float>(curve.length()) / (kFinePoints - 1);
  const auto nearest =
      std::min_element(points.begin(), points.end(), [&](const glm::vec3& a, const glm::vec3& b) {
        return glm::length(a - lowest) < glm::length(b - lowest);
      });
  // For a length of 11 the step is 11 / 8000 = 0.0014, so with the tolerance the nearest point may
  // be about 0.0025 away.
  EXPECT_LE(glm::length(*nearest - lowest), step + tolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, HangingCurve, ::testing::ValuesIn(kHangCases),
                         [](const ::testing::TestParamInfo<HangCase>& entry) {
                           std::string name = entry.param.name;
                           for (char& ch : name) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "tiny slack" becomes "tiny_slack". The cast matters because isalnum
                             // is undefined for negative char values.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(CatenaryCurve, MatchesAKnownCatenary) {
  // y = 10 cosh((x - 1) / 10) spans 2 units with a length of 20 sinh(0.1) and sags
  // 10 (cosh(0.1) - 1) at its middle.
  const double length = 20.0 * std::sinh(0.1);
  // The length is about 2.003335, so a slack of only 0.003335 has to lead back to the parameter
  // 10.
  const CatenaryCurve curve({0, 0, 0}, {2, 0, 0}, static_cast<float>(length - 2.0));
  EXPECT_EQ(curve.shape(), CatenaryCurve::Shape::Hanging);
  EXPECT_NEAR(curve.parameter(), 10.0, 1e-3);
  const glm::vec3 lowest = curve.lowestPoint();
  EXPECT_NEAR(lowest.x, 1.0f, 1e-5f);
  // 10 (cosh(0.1) - 1) is about 0.05004, measured down from ends at height 0.
  EXPECT_NEAR(lowest.y, -10.0 * (std::cosh(0.1) - 1.0), 1e-5);
  EXPECT_NEAR(lowest.z, 0.0f, 1e-6f);
  // pointAt takes a distance along the line, not a fraction. With level ends half the length is
  // the lowest point.
  EXPECT_NEAR(curve.pointAt(0.5 * length).y, lowest.y, 1e-6f);
}

TEST(CatenaryCurve, MoreSlackSagsLower) {
  // Both ends are at height 0, so even the smallest slack must dip below them.
  float previous = 0.0f;
  for (float slack : {0.01f, 0.1f, 0.5f, 1.0f, 3.0f, 10.0f}) {
    const float lowest = CatenaryCurve({0, 0, 0}, {8, 0, 0}, slack).lowestPoint().y;
    EXPECT_LT(lowest, previous) << "slack " << slack;
    previous = lowest;
  }
}

TEST(CatenaryCurve, PointsAreEvenlySpacedAlongTheLine) {
  std::vector<glm::vec3> points;
  CatenaryCurve({0, 4, 0}, {12, 0, 3}, 1.5f).fill(50, points);
  double shortest = 1e9, longest = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double d = glm::length(glm::dvec3(points[i]) - glm::dvec3(points[i - 1]));
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
  }
  // Equal steps along the curve still give slightly shorter chords where it bends more, so the
  // ratio is not exactly 1. Equal steps in x would fail, as the steep parts would get longer
  // chords.
  EXPECT_LT(longest / shortest, 1.001);
}

TEST(CatenaryCurve, TautIsTheStraightLine) {
  const glm::vec3 start(1, 2, 3), end(4, -2, 7);
  // The last value is positive but tiny against a distance of about 6.4, and must also count as
  // taut.
  for (float slack : {0.0f, -1.0f, 1e-7f}) {
    const CatenaryCurve curve(start, end, slack);
    EXPECT_EQ(curve.shape(), CatenaryCurve::Shape::Straight) << "slack " << slack;
    std::vector<glm::vec3> points;
    curve.fill(5, points);
    ASSERT_EQ(points.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      // The points lie at quarters of the way: i = 2 gives (2.5, 0, 5).
      const glm::vec3 expected = start + (end - start) * (static_cast<float>(i) / 4.0f);
      EXPECT_NEAR(glm::length(points[i] - expected), 0.0f, 1e-5f)
          << "slack " << slack << " point " << i;
    }
    // A taut line has no sag, so its lowest point is the lower end, here at y = -2.
    EXPECT_EQ(curve.lowestPoint(), end);
  }
}

TEST(CatenaryCurve, NegativeSlackCountsAsNone) {
  const CatenaryCurve curve({0, 0, 0}, {3, 4, 0}, -2.0f);
  EXPECT_EQ(curve.slack(), 0.0);
  // The ends are 5 apart (3-4-5), and the length must not drop to 5 - 2 = 3.
  EXPECT_NEAR(curve.length(), 5.0, 1e-9);
}

struct FoldCase {
  const char* name;
  glm::vec3 start;
  glm::vec3 end;
  float slack;
  glm::vec3 bottom;
};

TEST(CatenaryCurve, EndsAboveEachOtherHangAFoldBelowTheLowerEnd) {
  // The slack goes down past the lower end and back up, so the bottom is half the slack below that
  // end: 0 - 2 / 2 = -1, -3 - 4 / 2 = -5 and 1 - 3 / 2 = -0.5.
  const FoldCase cases[] = {
      {"rod tip above the bait", {0, 10, 0}, {0, 0, 0}, 2.0f, {0, -1, 0}},
      {"bait above the rod tip", {2, -3, 1}, {2, 5, 1}, 4.0f, {2, -5, 1}},
      {"both ends at one point", {1, 1, 1}, {1, 1, 1}, 3.0f, {1, -0.5f, 1}},
  };
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CatenaryCurve curve(c.start, c.end, c.slack);
    EXPECT_EQ(curve.shape(), CatenaryCurve::Shape::Fold);
    EXPECT_NEAR(glm::length(curve.lowestPoint() - c.bottom), 0.0f, 1e-6f);
    const double expected = glm::length(glm::dvec3(c.end) - glm::dvec3(c.start)) + c.slack;
    EXPECT_NEAR(curve.length(), expected, 1e-6);
    // The polyline cuts the sharp bottom by up to one step, so the steps must be short.
    std::vector<glm::vec3> points;
    curve.fill(20001, points);
    EXPECT_EQ(points.front(), c.start);
    EXPECT_EQ(points.back(), c.end);
    EXPECT_NEAR(polylineLength(points), expected, 1e-4 * expected);
    for (const glm::vec3& p : points) {
      // The fold has no width: x and z stay those of the ends on the way down and up.
      EXPECT_FLOAT_EQ(p.x, c.start.x);
      EXPECT_FLOAT_EQ(p.z, c.start.z);
      EXPECT_GE(p.y, c.bottom.y - 1e-5f);
    }
  }
}

TEST(CatenaryCurve, FoldAndCatenaryMeetAsTheSpanCloses) {
  // Just wide enough to be solved as a catenary: it must hang where the fold would.
  const CatenaryCurve narrow({0, 10, 0}, {2e-3f, 0, 0}, 2.0f);
  ASSERT_EQ(narrow.shape(), CatenaryCurve::Shape::Hanging);
  // The fold's bottom for the same slack is 0 - 2 / 2 = -1. A jump here would show as the line
  // snapping when the ends pass over each other.
  EXPECT_NEAR(narrow.lowestPoint().y, -1.0f, 1e-2f);
  const CatenaryCurve fold({0, 10, 0}, {0, 0, 0}, 2.0f);
  EXPECT_NEAR(glm::length(narrow.lowestPoint() - fold.lowestPoint()), 0.0f, 1e-2f);
}

TEST(CatenaryCurve, WritesExactlyTheCountAsked) {
  struct CountCase {
    int count;
    std::size_t size;
  };
  const glm::vec3 start(0, 3, 0), end(6, 0, 0);
  const CatenaryCurve curve(start, end, 1.0f);
  for (const CountCase c : {CountCase{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {50, 50}}) {
    // Seven stale points to start with, so fill() has to shrink the vector for small counts and
    // grow it for 50, overwriting what was there.
    std::vector<glm::vec3> points(7, glm::vec3(99.0f));
    curve.fill(c.count, points);
    ASSERT_EQ(points.size(), c.size) << "count " << c.count;
    // front() and back() are undefined on an empty vector, hence the guards. A single point is the
    // start.
    if (c.size >= 1) {
      EXPECT_EQ(points.front(), start) << "count " << c.count;
    }
    if (c.size >= 2) {
      EXPECT_EQ(points.back(), end) << "count " << c.count;
    }
    if (c.size == 3) {
      // The middle of three points is halfway along the line, which on a slope is not halfway
      // across the span.
      EXPECT_NEAR(glm::length(points[1] - curve.pointAt(0.5 * curve.length())), 0.0f, 1e-6f);
    }
  }
}

TEST(CatenaryCurve, RefillReusesTheBuffer) {
  std::vector<glm::vec3> points;
  // Room for 64 covers both fills, so neither has a reason to reallocate. The second has no slack,
  // which takes the straight shape through the same buffer.
  points.reserve(64);
  const glm::vec3* storage = points.data();
  CatenaryCurve({0, 0, 0}, {5, 0, 0}, 1.0f).fill(50, points);
  CatenaryCurve({0, 2, 0}, {5, 0, 1}, 0.0f).fill(30, points);
  EXPECT_EQ(points.data(), storage);
  EXPECT_EQ(points.size(), 30u);
  EXPECT_EQ(points.front(), glm::vec3(0, 2, 0));
}

TEST(CatenaryCurve, BadNumbersGiveTheCountWithoutHanging) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct BadCase {
    const char* name;
    glm::vec3 start;
    glm::vec3 end;
    float slack;
  };
  const BadCase cases[] = {
      {"slack not a number", {0, 0, 0}, {4, 0, 0}, nan},
      {"infinite slack", {0, 0, 0}, {4, 0, 0}, inf},
      {"end not a number", {0, 0, 0}, {nan, 0, 0}, 1.0f},
      {"end at infinity", {0, 0, 0}, {inf, 0, 0}, 1.0f},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CatenaryCurve curve(c.start, c.end, c.slack);
    std::vector<glm::vec3> points;
    curve.fill(20, points);
    // Only the count and the first point are promised for such input; the other points are not
    // checked. Returning at all is part of the test.
    EXPECT_EQ(points.size(), 20u);
    EXPECT_EQ(points.front(), c.start);
  }
  // A slack that is not a number is no slack: the straight line.
  EXPECT_EQ(CatenaryCurve({0, 0, 0}, {4, 0, 0}, nan).shape(), CatenaryCurve::Shape::Straight);
}

}  // namespace
}  // namespace bc
