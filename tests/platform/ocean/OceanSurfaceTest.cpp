/*
 * Checks a repeating sea of height and sideways displacement samples by comparing its point
 * queries with the sample arrays that the same object exposes. Two tables pair each query with its
 * field, so one loop can hold height and both displacements to the same rule. Other tests set two
 * seas side by side that differ in one setting, in time or in nothing. The sea carries state:
 * queries read zero until update has run, configure takes it back to that, and height queries
 * leave behind a position that the AtLast queries answer for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ocean/OceanSurface.h"
#include "platform/ocean/OceanTestSupport.h"

namespace bc {
namespace {

using oceantest::largestNeighbourStep;
using oceantest::rms;
using oceantest::sampleAt;
using oceantest::seaAt;

// Each call returns a fresh value with the same seed, so a test can alter one setting and still
// compare against an untouched testSea().
OceanSettings testSea() { return oceantest::smallSea(5); }

using Query = std::function<float(const OceanSurface&, float, float)>;
// One row of a query table: the lambda asks the sea at a world position, and field names the array
// whose samples that answer must be built from.
struct NamedQuery {
  const char* name;
  Query query;
  // A pointer to the accessor rather than to data, so the tables need no sea; a test applies it as
  // (sea.*q.field)() to the sea it has built.
  const std::vector<float>& (OceanSurface::*field)() const;
};

// Each query must stand beside its own field, or the corner and interpolation tests compare
// unrelated numbers. displacedHeightFine has no row because its answer is not the blend of the
// samples around the asked position; it is tested separately.
const NamedQuery kFineQueries[] = {
    {"heightFine", [](const OceanSurface& o, float x, float z) { return o.heightFine(x, z); },
     &OceanSurface::heights},
    {"displacementXFine",
     [](const OceanSurface& o, float x, float z) { return o.displacementXFine(x, z); },
     &OceanSurface::displacementsX},
    {"displacementZFine",
     [](const OceanSurface& o, float x, float z) { return o.displacementZFine(x, z); },
     &OceanSurface::displacementsZ},
};

// The same three fields read without interpolation. These rows are kept apart because their
// answers can be compared exactly with one stored sample, while the fine ones need a tolerance.
const NamedQuery kCoarseQueries[] = {
    {"heightCoarse", [](const OceanSurface& o, float x, float z) { return o.heightCoarse(x, z); },
     &OceanSurface::heights},
    {"displacementXCoarse",
     [](const OceanSurface& o, float x, float z) { return o.displacementXCoarse(x, z); },
     &OceanSurface::displacementsX},
    {"displacementZCoarse",
     [](const OceanSurface& o, float x, float z) { return o.displacementZCoarse(x, z); },
     &OceanSurface::displacementsZ},
};

TEST(OceanSurface, IsNotReadyAndFlatUntilTheFirstUpdate) {
  OceanSurface sea(testSea());
  EXPECT_EQ(sea.readiness()[0], 0);
  for (const auto& q : kFineQueries) EXPECT_EQ(q.query(sea, 3.3f, -7.1f), 0.0f) << q.name;
  for (const auto& q : kCoarseQueries) EXPECT_EQ(q.query(sea, 3.3f, -7.1f), 0.0f) << q.name;
  EXPECT_EQ(sea.displacedHeightFine(3.3f, -7.1f), 0.0f);

  // Time zero is a time like any other: the first update must build the field even though the
  // clock has not moved.
  sea.update(0.0f);
  EXPECT_EQ(sea.readiness()[0], 1);
  EXPECT_GT(rms(sea.heights()), 0.0);

  // New settings mean a new spectrum: not current until synthesised again.
  sea.configure(OceanSettings::smooth());
  EXPECT_EQ(sea.readiness()[0], 0);
  // The heights of the old settings must not linger after configure; until the next update the sea
  // reads flat, just as after construction.
  EXPECT_EQ(sea.heightFine(3.3f, -7.1f), 0.0f);
}

TEST(OceanSurface, ReportsItsWindAndChoppiness) {
  OceanSettings s = testSea();
  s.wind = {-2.5f, 4.0f};
  s.choppinessScale = 0.7f;
  OceanSurface sea(s);
  EXPECT_EQ(sea.wind(), glm::vec2(-2.5f, 4.0f));
  EXPECT_FLOAT_EQ(sea.choppinessScale(), 0.7f);
  EXPECT_FLOAT_EQ(sea.cellSize(), s.tileSize / static_cast<float>(s.gridSize));
}

// Samples sit on grid corners: there coarse and fine both give the sample itself, whichever
// tile the corner belongs to.
TEST(OceanSurface, CoarseAndFineGiveTheSampleAtGridCorners) {
  const OceanSurface sea = seaAt(testSea(), 2.0f);
  const int n = sea.gridSize();
  const float cell = sea.cellSize();
  const float tile = sea.tileSize();
  // i and j pick a sample inside a tile, tileX and tileZ the copy of the tile it is looked up in.
  // On this 32-sample grid {7, 0, -1, 0} lies at x = 7 - 32 = -25 cells and must still answer with
  // sample 7.
  const struct {
    int i, j, tileX, tileZ;
  } corners[] = {{0, 0, 0, 0},   {5, 9, 0, 0},   {31, 31, 0, 0}, {7, 0, -1, 0},
                 {0, 13, 0, -1}, {20, 3, -3, 2}, {31, 17, 4, -5}};
  for (const auto& c : corners) {
    const float x = static_cast<float>(c.i) * cell + static_cast<float>(c.tileX) * tile;
    const float z = static_cast<float>(c.j) * cell + static_cast<float>(c.tileZ) * tile;
    const std::string where = "sample " + std::to_string(c.i) + "," + std::to_string(c.j) +
                              " of tile " + std::to_string(c.tileX) + "," + std::to_string(c.tileZ);
    for (const auto& q : kFineQueries) {
      const float expected = sampleAt((sea.*q.field)(), n, c.i, c.j);
      // The rounding of x and z can leave a position slightly off the corner, which gives a
      // neighbouring sample a tiny weight; hence a tolerance here and exact equality for the
      // coarse queries below.
      EXPECT_NEAR(q.query(sea, x, z), expected, 1e-4f) << q.name << " at " << where;
    }
    for (const auto& q : kCoarseQueries) {
      const float expected = sampleAt((sea.*q.field)(), n, c.i, c.j);
      EXPECT_EQ(q.query(sea, x, z), expected) << q.name << " at " << where;
    }
  }
}

TEST(OceanSurface, CoarseAnswersFromTheNearestSample) {
  const OceanSurface sea = seaAt(testSea(), 1.0f);
  const int n = sea.gridSize();
  const float cell = sea.cellSize();
  // Offsets stay under half a cell, so the nearest sample remains (i, j). At i = 0 an offset of
  // -0.45 makes x negative and must still give sample 0, where rounding down would give 31; at i =
  // 31, +0.45 must not move on to 0.
  const struct {
    float dx, dz;
  } offsets[] = {{0.45f, 0.0f}, {-0.45f, 0.0f}, {0.0f, 0.45f}, {0.0f, -0.45f}, {0.4f, -0.4f}};
  for (int i : {0, 1, 16, 31}) {
    for (int j : {0, 7, 31}) {
      for (const auto& o : offsets) {
        const float x = (static_cast<float>(i) + o.dx) * cell;
        const float z = (static_cast<float>(j) + o.dz) * cell;
        for (const auto& q : kCoarseQueries) {
          EXPECT_EQ(q.query(sea, x, z), sampleAt((sea.*q.field)(), n, i, j))
              << q.name << " near sample " << i << "," << j;
        }
      }
    }
  }
}

TEST(OceanSurface, FineQueriesInterpolateBetweenTheSurroundingSamples) {
  const OceanSurface sea = seaAt(testSea(), 1.0f);
  const int n = sea.gridSize();
  const float cell = sea.cellSize();
  // The middle of a cell is the mean of its four corners; a quarter along an edge is 3:1.
  for (const auto& q : kFineQueries) {
    const auto& f = (sea.*q.field)();
    // At 3.5 and 4.5 cells both fractions are one half, so the four samples around the point weigh
    // 0.5 x 0.5 = 0.25 each.
    const float mid = 0.25f * (sampleAt(f, n, 3, 4) + sampleAt(f, n, 4, 4) + sampleAt(f, n, 3, 5) +
                               sampleAt(f, n, 4, 5));
    EXPECT_NEAR(q.query(sea, 3.5f * cell, 4.5f * cell), mid, 1e-5f) << q.name;
    // -0.75 cells lies between samples -1 and 0, a quarter of the way along. Sample -1 wraps to
    // 31, which therefore gets 0.75 and sample 0 gets 0.25. This covers interpolation across the
    // tile border and at negative positions.
    const float edge = 0.75f * sampleAt(f, n, 31, 2) + 0.25f * sampleAt(f, n, 0, 2);
    EXPECT_NEAR(q.query(sea, -0.75f * cell, 2.0f * cell), edge, 1e-5f) << q.name;
  }
}

// Tiny steps across cell borders, tile borders and the origin change the fine answers by no
// more than the local slope allows: no jumps anywhere.
TEST(OceanSurface, FineQueriesAreContinuousAcrossCellAndTileBorders) {
  const OceanSurface sea = seaAt(testSea(), 3.0f);
  const float cell = sea.cellSize();
  const float tile = sea.tileSize();
  const struct {
    const char* name;
    float x, z;
  } borders[] = {{"origin", 0.0f, 0.0f},
                 {"cell border in x", 5.0f * cell, 2.3f * cell},
                 {"cell border in z", 7.6f * cell, 11.0f * cell},
                 {"cell corner", 9.0f * cell, 4.0f * cell},
                 {"tile border in x", tile, 6.4f},
                 {"tile border in z", -3.2f, -tile},
                 {"tile corner, negative", -2.0f * tile, -tile},
                 {"far tile corner", 12.0f * tile, 7.0f * tile}};
  // Small against a cell, so the two probes lie just either side of the border and a jump would
  // stand out from the ordinary slope.
  const float delta = 1e-3f * cell;
  const struct {
    float dx, dz;
  } directions[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {0.7f, 0.7f}, {-0.6f, 0.8f}};
  for (const auto& q : kFineQueries) {
    // The largest difference between neighbouring samples divided by their distance: the steepest
    // an interpolated field can be along one axis.
    const float slope = largestNeighbourStep((sea.*q.field)(), sea.gridSize()) / cell;
    for (const auto& b : borders) {
      for (const auto& d : directions) {
        const float before = q.query(sea, b.x - d.dx * delta, b.z - d.dz * delta);
        const float after = q.query(sea, b.x + d.dx * delta, b.z + d.dz * delta);
        // The probes are 2 * delta apart along d, and each axis may add its own share of slope.
        // For {-0.6, 0.8} that is 1.2 delta in x plus 1.6 delta in z, so 2.8 * delta * slope; the
        // constant covers float rounding.
        const float allowed = slope * 2.0f * delta * (std::fabs(d.dx) + std::fabs(d.dz)) + 1e-5f;
        EXPECT_LE(std::fabs(after - before), allowed) << q.name << " across " << b.name;
      }
    }
  }
}

TEST(OceanSurface, FieldRepeatsWithThePeriodOfOneTile) {
  const OceanSurface sea = seaAt(testSea(), 4.0f);
  const float tile = sea.tileSize();
  const float cell = sea.cellSize();
  // {-0.01, -0.01} sits just below the origin, where a wrap that truncated toward zero instead of
  // rounding down would pick the wrong cell.
  const struct {
    float x, z;
  } points[] = {{1.3f, 2.7f}, {-5.2f, 0.4f}, {17.9f, -33.3f}, {-0.01f, -0.01f}, {39.0f, 39.9f}};
  const struct { int tx, tz; } shifts[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -2}, {3, -4}, {-25, 25}};
  for (const auto& p : points) {
    for (const auto& s : shifts) {
      const float x = p.x + static_cast<float>(s.tx) * tile;
      const float z = p.z + static_cast<float>(s.tz) * tile;
      for (const auto& q : kFineQueries) {
        // Only the rounding of the shifted position differs.
        EXPECT_NEAR(q.query(sea, x, z), q.query(sea, p.x, p.z), 1e-4f) << q.name;
      }
      EXPECT_NEAR(sea.displacedHeightFine(x, z), sea.displacedHeightFine(p.x, p.z), 1e-4f);
    }
  }
  // Coarse answers repeat exactly away from the middle line between samples.
  for (const auto& s : shifts) {
    // 3.2 and -6.9 cells are 0.2 and 0.1 from samples 3 and -7. The rounding of a shifted position
    // is far too small to carry them over the half-way line, so exact equality can be asked for.
    const float x = 3.2f * cell, z = -6.9f * cell;
    const float sx = x + static_cast<float>(s.tx) * tile, sz = z + static_cast<float>(s.tz) * tile;
    for (const auto& q : kCoarseQueries)
      EXPECT_EQ(q.query(sea, sx, sz), q.query(sea, x, z)) << q.name;
  }
}

TEST(OceanSurface, WithoutChoppinessNothingMovesSideways) {
  OceanSettings flatSides = testSea();
  flatSides.choppinessScale = 0.0f;
  const OceanSurface sea = seaAt(flatSides, 2.5f);
  // The same seed and time with choppiness left on, as a reference for the heights and as proof
  // that this sea does move sideways otherwise.
  const OceanSurface choppy = seaAt(testSea(), 2.5f);
  for (float v : sea.displacementsX()) ASSERT_EQ(v, 0.0f);
  for (float v : sea.displacementsZ()) ASSERT_EQ(v, 0.0f);
  for (float x : {0.0f, 3.7f, -12.1f}) {
    for (float z : {0.0f, 8.8f, -0.3f}) {
      EXPECT_EQ(sea.displacementXFine(x, z), 0.0f);
      EXPECT_EQ(sea.displacementZFine(x, z), 0.0f);
      EXPECT_EQ(sea.displacementXCoarse(x, z), 0.0f);
      // With no displacement the point drawn above (x, z) is the one that rests there, so the
      // displaced lookup must end at the asked position and agree exactly.
      EXPECT_EQ(sea.displacedHeightFine(x, z), sea.heightFine(x, z));
      // Choppiness only moves points sideways; the heights at rest stay the same.
      EXPECT_NEAR(sea.heightFine(x, z), choppy.heightFine(x, z), 1e-5f);
    }
  }
  // Without this the zero checks above would also pass on a sea that never computes displacements.
  EXPECT_GT(rms(choppy.displacementsX()), 0.0);
}

// Surface points lean toward the crests: where the height rises in +x the displacement points
// along +x. A sign slip would widen crests instead.
TEST(OceanSurface, DisplacementLeansTowardTheCrests) {
  const OceanSurface sea = seaAt(testSea(), 1.5f);
  const int n = sea.gridSize();
  // Sums of displacement times the height difference across each sample. Single products may have
  // either sign; the total is positive when displacement and slope mostly agree. Only the sign is
  // tested, so the differences are not divided by their distance.
  double alongX = 0.0, alongZ = 0.0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const auto& h = sea.heights();
      // The neighbour indices run from -1 to n, so this relies on sampleAt wrapping around the
      // tile.
      alongX += sampleAt(sea.displacementsX(), n, i, j) *
                (sampleAt(h, n, i + 1, j) - sampleAt(h, n, i - 1, j));
      alongZ += sampleAt(sea.displacementsZ(), n, i, j) *
                (sampleAt(h, n, i, j + 1) - sampleAt(h, n, i, j - 1));
    }
  }
  EXPECT_GT(alongX, 0.0);
  EXPECT_GT(alongZ, 0.0);
}

// The surface half a second later matches the earlier one moved downwind better than moved
// upwind.
TEST(OceanSurface, WavesTravelWithTheWind) {
  const struct {
    glm::vec2 wind;
    int sx, sz;  // two cells downwind
  } cases[] = {{{6.0f, 0.0f}, 2, 0},
               {{-6.0f, 0.0f}, -2, 0},
               {{0.0f, 6.0f}, 0, 2},
               {{0.0f, -6.0f}, 0, -2},
               {{4.0f, 4.0f}, 2, 2}};
  for (const auto& c : cases) {
    OceanSettings s = testSea();
    s.gridSize = 64;
    // 64 samples over 64 units make a cell one unit wide, so the shifts in the table are also
    // distances: two units in half a second.
    s.tileSize = 64.0f;
    s.wind = c.wind;
    const OceanSurface early = seaAt(s, 10.0f);
    const OceanSurface late = seaAt(s, 10.5f);
    const int n = early.gridSize();
    // Correlates the early field with the late one read (sx, sz) cells further on. The sum is
    // large when the pattern has moved by about that much, since crests then multiply crests and
    // troughs multiply troughs.
    auto match = [&](int sx, int sz) {
      double sum = 0.0;
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          sum += sampleAt(early.heights(), n, i, j) * sampleAt(late.heights(), n, i + sx, j + sz);
        }
      }
      return sum;
    };
    // The upwind sum can be negative, and a plain comparison would then pass almost for nothing.
    // Taking its magnitude makes the downwind match stand out by a factor of two either way.
    EXPECT_GT(match(c.sx, c.sz), 2.0 * std::fabs(match(-c.sx, -c.sz)))
        << "wind " << c.wind.x << "," << c.wind.y;
  }
}

TEST(OceanSurface, HeavySeaRunsHigherThanSmooth) {
  OceanSurface smooth(OceanSettings::smooth());
  OceanSurface heavy(OceanSettings::heavy());
  // One pair of seas is updated in turn, so the ratio must hold at each of these moments and not
  // just on average over them.
  for (float t : {0.0f, 7.5f, 31.0f, 200.0f}) {
    smooth.update(t);
    heavy.update(t);
    EXPECT_GT(rms(heavy.heights()), 3.0 * rms(smooth.heights())) << "at " << t << " s";
  }
}

TEST(OceanSurface, WaveAmplitudeSetsTheRmsHeight) {
  const float amplitudes[] = {0.05f, 0.3f, 1.2f};
  for (float amplitude : amplitudes) {
    OceanSettings s = testSea();
    s.gridSize = 64;
    s.waveAmplitude = amplitude;
    OceanSurface sea(s);
    double mean = 0.0;
    // Twelve times, 5.3 s apart, cover 0 to 58.3 s. Averaging them evens out the swings of single
    // moments, which leaves a quarter of the amplitude as tolerance: 0.3 may come out between
    // 0.225 and 0.375.
    const int times = 12;
    for (int k = 0; k < times; ++k) {
      sea.update(5.3f * static_cast<float>(k));
      mean += rms(sea.heights()) / times;
    }
    // One sea is one random draw; its RMS wanders about the expected value.
    EXPECT_NEAR(mean, amplitude, 0.25 * amplitude) << "amplitude " << amplitude;
  }
  // The shape does not depend on the amplitude: twice as high is exactly twice everywhere.
  OceanSettings low = testSea(), high = testSea();
  high.waveAmplitude = 2.0f * low.waveAmplitude;
  const OceanSurface a = seaAt(low, 3.0f), b = seaAt(high, 3.0f);
  // A step of 37 shares no factor with the 32-sample rows, so the checked points drift through the
  // columns instead of staying in a few.
  for (std::size_t i = 0; i < a.heights().size(); i += 37) {
    EXPECT_NEAR(b.heights()[i], 2.0f * a.heights()[i], 1e-5f);
  }
}

TEST(OceanSurface, SameSeedGivesTheSameSea) {
  const OceanSurface a = seaAt(testSea(), 6.0f);
  const OceanSurface b = seaAt(testSea(), 6.0f);
  // Exact equality of whole arrays: the random draw must depend on the settings alone, with
  // nothing carried over from a sea built earlier.
  EXPECT_EQ(a.heights(), b.heights());
  EXPECT_EQ(a.displacementsX(), b.displacementsX());
  EXPECT_EQ(a.displacementsZ(), b.displacementsZ());

  OceanSettings other = testSea();
  // Neighbouring seeds must already give different seas.
  other.seed += 1;
  const OceanSurface c = seaAt(other, 6.0f);
  EXPECT_NE(a.heights(), c.heights());
}

TEST(OceanSurface, MotionRepeatsAfterItsPeriodWhateverTheTime) {
  const float period = static_cast<float>(OceanSurface::kRepeatSeconds);
  // Each time must look like the time beside it. Negative times wrap upward into the period, 1e6
  // and 64 lie a whole number of periods apart, and times that are not finite count as 0.
  const struct {
    float time, same;
  } cases[] = {{period + 3.0f, 3.0f},
               {-10.0f, period - 10.0f},
               {1e6f, 64.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f},
               {std::numeric_limits<float>::infinity(), 0.0f}};
  for (const auto& c : cases) {
    const OceanSurface a = seaAt(testSea(), c.time);
    const OceanSurface b = seaAt(testSea(), c.same);
    // An unusable time still counts as an update: the sea becomes ready with the field of time 0
    // instead of staying flat.
    ASSERT_EQ(a.readiness()[0], 1);
    for (std::size_t i = 0; i < a.heights().size(); ++i) {
      ASSERT_NEAR(a.heights()[i], b.heights()[i], 1e-4f) << "time " << c.time;
      ASSERT_NEAR(a.displacementsX()[i], b.displacementsX()[i], 1e-4f) << "time " << c.time;
    }
  }
}

// The point drawn above (x, z) is the sample that the displacement carried there: looking up
// the displaced position of every sample must give back that sample's height.
TEST(OceanSurface, DisplacedHeightFindsThePointDrawnAbove) {
  for (const OceanSettings& s : {testSea(), OceanSettings::smooth(), OceanSettings::heavy()}) {
    OceanSurface sea(s);
    for (float t : {0.0f, 12.0f}) {
      sea.update(t);
      const int n = sea.gridSize();
      const float cell = sea.cellSize();
      double total = 0.0, worst = 0.0;
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          // Rows run along x, so i moves fastest. The same k must index heights and both
          // displacements, because together they describe one surface point.
          const std::size_t k = static_cast<std::size_t>(j * n + i);
          const float x = static_cast<float>(i) * cell + sea.displacementsX()[k];
          const float z = static_cast<float>(j) * cell + sea.displacementsZ()[k];
          // The lookup gets only the displaced position and has to find the rest point again; any
          // error left is the height difference between the point it found and the true one.
          const double error = std::fabs(sea.displacedHeightFine(x, z) - sea.heights()[k]);
          total += error;
          worst = std::max(worst, error);
        }
      }
      const double amplitude = s.waveAmplitude;
      // The mean is held tightly and the worst case loosely, so a few samples may miss but not the
      // bulk. For an amplitude of 0.5 the limits are 0.0005 on average and 0.1 for a single
      // sample.
      EXPECT_LT(total / (n * n), 1e-3 * amplitude) << "grid " << n;
      EXPECT_LT(worst, 0.2 * amplitude) << "grid " << n;
    }
  }
}

TEST(OceanSurface, AtLastQueriesAnswerForTheMostRecentHeightQuery) {
  const OceanSurface sea = seaAt(testSea(), 2.0f);
  const struct { float x, z; } points[] = {{1.7f, -3.2f}, {22.4f, 9.9f}, {-14.0f, 31.5f}};
  for (const auto& p : points) {
    // Called for its side effect: even on a const sea a height query stores its position. Coarse
    // and fine keep separate ones, so the fine query that follows, made elsewhere, must leave this
    // one in place.
    sea.heightCoarse(p.x, p.z);
    sea.heightFine(p.x + 5.0f, p.z - 2.0f);
    // Displacement queries elsewhere do not move the remembered positions.
    sea.displacementXCoarse(0.3f, 0.4f);
    sea.displacementXFine(-8.0f, 2.0f);
    EXPECT_EQ(sea.displacementXAtLastCoarse(), sea.displacementXCoarse(p.x, p.z));
    EXPECT_EQ(sea.displacementZAtLastCoarse(), sea.displacementZCoarse(p.x, p.z));
    EXPECT_EQ(sea.displacementXAtLastFine(), sea.displacementXFine(p.x + 5.0f, p.z - 2.0f));
    EXPECT_EQ(sea.displacementZAtLastFine(), sea.displacementZFine(p.x + 5.0f, p.z - 2.0f));
  }
  // The displaced lookup remembers where it finally sampled: the rest point, which its
  // displacement carries back to the asked position.
  const float h = sea.displacedHeightFine(10.0f, 20.0f);
  // A drawn point is its rest point plus its displacement, so subtracting gives the rest point.
  // Both coordinates must be read before the next heightFine call, which would replace the
  // remembered position.
  const float restX = 10.0f - sea.displacementXAtLastFine();
  const float restZ = 20.0f - sea.displacementZAtLastFine();
  EXPECT_NEAR(sea.heightFine(restX, restZ), h, 1e-3f);
}

TEST(OceanSurface, PositionsWithoutPrecisionReadAsTheOrigin) {
  const OceanSurface sea = seaAt(testSea(), 1.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // At 1e30 adjacent floats are much further apart than a tile, so the place within the tile is
  // lost; such values are treated like NaN and infinity.
  const struct { float x, z; } points[] = {{nan, 0.0f}, {0.0f, nan}, {inf, -inf}, {1e30f, -1e30f}};
  for (const auto& p : points) {
    for (const auto& q : kFineQueries)
      EXPECT_EQ(q.query(sea, p.x, p.z), q.query(sea, 0.0f, 0.0f)) << q.name;
    for (const auto& q : kCoarseQueries)
      EXPECT_EQ(q.query(sea, p.x, p.z), q.query(sea, 0.0f, 0.0f)) << q.name;
    // The displaced lookup is held only to a finite answer here, not to its value at the origin.
    EXPECT_TRUE(std::isfinite(sea.displacedHeightFine(p.x, p.z)));
  }
}

TEST(OceanSurface, OutOfRangeSettingsAreReplacedWithALogLine) {
  Log::setEcho(false);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A bad grid or tile size returns to the default value, while bad wind, amplitude and choppiness
  // become zero. The repaired lambdas hold this object by reference, so it must outlive the table.
  const OceanSettings fallback;
  // spoil breaks one setting, repaired recognises its replacement, and logged is the text expected
  // after "Ocean: ". Rows with NaN or infinity leave the number out of that text, so they do not
  // depend on how it is printed.
  const struct {
    const char* name;
    std::function<void(OceanSettings&)> spoil;
    std::function<bool(const OceanSettings&)> repaired;
    const char* logged;
  } cases[] = {
      {"grid not a power of two", [](OceanSettings& s) { s.gridSize = 100; },
       [&](const OceanSettings& s) { return s.gridSize == fallback.gridSize; }, "grid size 100"},
      {"grid of zero", [](OceanSettings& s) { s.gridSize = 0; },
       [&](const OceanSettings& s) { return s.gridSize == fallback.gridSize; }, "grid size 0"},
      {"grid too large", [](OceanSettings& s) { s.gridSize = 1024; },
       [&](const OceanSettings& s) { return s.gridSize == fallback.gridSize; }, "grid size 1024"},
      {"negative grid", [](OceanSettings& s) { s.gridSize = -64; },
       [&](const OceanSettings& s) { return s.gridSize == fallback.gridSize; }, "grid size -64"},
      {"tile of zero", [](OceanSettings& s) { s.tileSize = 0.0f; },
       [&](const OceanSettings& s) { return s.tileSize == fallback.tileSize; }, "tile size 0"},
      {"negative tile", [](OceanSettings& s) { s.tileSize = -5.0f; },
       [&](const OceanSettings& s) { return s.tileSize == fallback.tileSize; }, "tile size -5"},
      {"tile not a number", [=](OceanSettings& s) { s.tileSize = nan; },
       [&](const OceanSettings& s) { return s.tileSize == fallback.tileSize; }, "tile size"},
      {"wind not finite",
       [=](OceanSettings& s) {
         // One bad component is enough: the finite 1.0 is dropped as well and the whole wind
         // becomes zero.
         s.wind = {inf, 1.0f};
       },
       [](const OceanSettings& s) { return s.wind == glm::vec2(0.0f); }, "wind"},
      {"negative amplitude", [](OceanSettings& s) { s.waveAmplitude = -1.0f; },
       [](const OceanSettings& s) { return s.waveAmplitude == 0.0f; }, "wave amplitude -1"},
      {"amplitude not a number", [=](OceanSettings& s) { s.waveAmplitude = nan; },
       [](const OceanSettings& s) { return s.waveAmplitude == 0.0f; }, "wave amplitude"},
      {"negative choppiness", [](OceanSettings& s) { s.choppinessScale = -0.5f; },
       [](const OceanSettings& s) { return s.choppinessScale == 0.0f; }, "choppiness scale -0.5"},
      {"infinite choppiness", [=](OceanSettings& s) { s.choppinessScale = inf; },
       [](const OceanSettings& s) { return s.choppinessScale == 0.0f; }, "choppiness scale"},
  };
  for (const auto& c : cases) {
    OceanSettings s = testSea();
    c.spoil(s);
    // Taken before the constructor runs, because that is where settings are checked and logged; a
    // later mark would miss the line.
    const std::size_t mark = Log::count();
    OceanSurface sea(s);
    EXPECT_TRUE(c.repaired(sea.settings())) << c.name;
    EXPECT_TRUE(Log::containsSince(mark, std::string("Ocean: ") + c.logged)) << c.name;
    sea.update(1.0f);
    // A repaired setting must also work: a NaN or zero size that slipped through would surface in
    // the synthesis or the lookup as a value that is not finite.
    EXPECT_TRUE(std::isfinite(sea.heightFine(2.0f, 3.0f))) << c.name;
    EXPECT_TRUE(std::isfinite(sea.displacedHeightFine(2.0f, 3.0f))) << c.name;
  }
  // Sound settings say nothing.
  const std::size_t mark = Log::count();
  // Guards the other direction: a check that is too strict would log here although nothing needs
  // replacing.
  OceanSurface fine(testSea());
  EXPECT_EQ(Log::count(), mark);
}

TEST(OceanSurface, CalmSeaStillHasWaves) {
  OceanSettings s = testSea();
  s.wind = glm::vec2(0.0f);
  const OceanSurface sea = seaAt(s, 2.0f);
  // Wind gives waves their direction, but the height still follows waveAmplitude. Half of it is
  // asked for, since a single moment may fall well below the average.
  EXPECT_GT(rms(sea.heights()), 0.5 * s.waveAmplitude);
  // A zero wind has no direction, and dividing by its length would spread NaN through the samples.
  for (float v : sea.heights()) ASSERT_TRUE(std::isfinite(v));
}

TEST(OceanSettings, PresetsAreFoundByName) {
  const auto smooth = OceanSettings::preset("OceanSmooth");
  const auto heavy = OceanSettings::preset("OceanHeavy");
  // ASSERT rather than EXPECT, because the lines below dereference both optionals and must not run
  // on an empty one.
  ASSERT_TRUE(smooth.has_value());
  ASSERT_TRUE(heavy.has_value());
  EXPECT_EQ(smooth->seed, OceanSettings::smooth().seed);
  EXPECT_EQ(heavy->gridSize, OceanSettings::heavy().gridSize);
  EXPECT_EQ(heavy->waveAmplitude, OceanSettings::heavy().waveAmplitude);
  // An unknown name gives no value, so a caller can tell it from a real preset instead of silently
  // getting defaults.
  EXPECT_FALSE(OceanSettings::preset("OceanStormy").has_value());
  EXPECT_FALSE(OceanSettings::preset("").has_value());
}

// A choppy sea must not fold over itself: neighbouring points keep their order, which the
// displaced lookup and the drawn mesh both rely on.
TEST(OceanSettings, PresetSeasDoNotFoldOver) {
  Log::setEcho(false);
  for (const OceanSettings& s :
       {OceanSettings::smooth(), OceanSettings::heavy(), OceanSettings()}) {
    const std::size_t mark = Log::count();
    OceanSurface sea(s);
    EXPECT_EQ(Log::count(), mark) << "presets are valid settings";
    const int n = sea.gridSize();
    // Distance between the two neighbours on either side of a sample, which turns the differences
    // below into slopes.
    const float span = 2.0f * sea.cellSize();
    for (float t : {0.0f, 9.0f, 47.0f, 130.0f}) {
      sea.update(t);
      const auto& dx = sea.displacementsX();
      const auto& dz = sea.displacementsZ();
      // 1 is the value for an undisplaced grid, so starting there cannot hide a smaller one.
      double smallest = 1.0;
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          // How far the spacing along x is stretched. If the neighbours at i + 1 and i - 1 each
          // move half a cell inward, the difference is -1 cell over a span of 2, so xx = 1 - 0.5 =
          // 0.5.
          const double xx = 1.0 + (sampleAt(dx, n, i + 1, j) - sampleAt(dx, n, i - 1, j)) / span;
          const double zz = 1.0 + (sampleAt(dz, n, i, j + 1) - sampleAt(dz, n, i, j - 1)) / span;
          const double xz = (sampleAt(dx, n, i, j + 1) - sampleAt(dx, n, i, j - 1)) / span;
          const double zx = (sampleAt(dz, n, i + 1, j) - sampleAt(dz, n, i - 1, j)) / span;
          // The determinant of the displacement map, the factor by which a small patch changes its
          // area. It is 1 at rest, 0 where the surface creases and negative where it has turned
          // over; the cross terms account for shear.
          smallest = std::min(smallest, xx * zz - xz * zx);
        }
      }
      // Asking for more than 0.1 instead of 0 keeps a margin, since slopes are measured only at
      // the samples and at four moments.
      EXPECT_GT(smallest, 0.1) << "grid " << n << " at " << t << " s";
    }
  }
}

}  // namespace
}  // namespace bc
