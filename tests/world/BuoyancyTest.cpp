// Floating bodies against a sea of known heights: the sample grid, the spring forces in each
// query mode, smoothing, sinking, the speed cut-off for the sideways pushes, the visibility
// gates and snap, sliding; and plain objects riding the surface.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

#include "SeaTestSupport.h"
#include "platform/render/MeshRenderer.h"
#include "world/Boyant.h"
#include "world/Buoyancy.h"

namespace brine {
namespace {

using seatest::Pond;
using seatest::takeStepForce;

// A heavy 2 x 2 box whose four sample points sit `depth` below the water (negative: above it);
// heavy, so the pushes being measured barely move it. It counts as seen already, so its first
// update does not snap it onto the surface.
Buoyancy* floater(Pond& pond, float depth, void (*setup)(Buoyancy&) = nullptr, float mass = 1000.0f) {
  bc::GameObject* o = pond.box({0.0f, pond.sea->level - depth, 0.0f}, {2.0f, 1.0f, 2.0f}, mass);
  auto* b = o->addComponent<Buoyancy>();
  b->moreAccurate = true;
  b->interpolation = 0;
  b->dampCoeff = 0.0f;
  b->lastvisible = true;
  if (setup) setup(*b);
  return b;
}

bc::RigidBody& bodyOf(Buoyancy* b) { return *b->gameObject().getComponent<bc::RigidBody>(); }

// A physics step applies the forces of the update before it. This runs one frame and answers
// the vertical push of the previous frame's update.
float liftAfterFrame(Pond& pond, Buoyancy* b) {
  pond.frame();
  return takeStepForce(bodyOf(b)).y;
}

// After a change: one frame whose update sees it; the next liftAfterFrame reads that update.
void settle(Pond& pond, Buoyancy* b) {
  pond.frame();
  takeStepForce(bodyOf(b));
}

struct GridCase {
  int slicesX, slicesZ;
  std::vector<glm::vec3> points;
};

TEST(Buoyancy, SampleGridSpansTheBoxColliderInGridOrder) {
  const GridCase cases[] = {
      {1, 0, {{-2, 0.25f, -3}, {-2, 0.25f, 3}, {2, 0.25f, -3}, {2, 0.25f, 3}}},
      {3, 2, {{-2, 0.25f, -3}, {-2, 0.25f, 3}, {0, 0.25f, -3}, {0, 0.25f, 3}, {2, 0.25f, -3}, {2, 0.25f, 3}}},
  };
  for (const GridCase& c : cases) {
    Pond pond;
    auto* b = pond.box({0, 0, 0}, {4, 1, 6})->addComponent<Buoyancy>();
    b->SlicesX = c.slicesX;
    b->SlicesZ = c.slicesZ;
    b->ypos = 0.25f;
    pond.frame();
    SCOPED_TRACE(std::to_string(c.slicesX) + " x " + std::to_string(c.slicesZ));
    EXPECT_GE(b->SlicesX, 2);
    EXPECT_GE(b->SlicesZ, 2);
    ASSERT_EQ(b->blobs.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) EXPECT_EQ(b->blobs[i], c.points[i]) << "point " << i;
    EXPECT_EQ(b->sinkForces.size(), c.points.size());
    EXPECT_EQ(b->prevBoya.size(), c.points.size());
    EXPECT_EQ(b->prevBoya[0].size(), 3u);
    EXPECT_EQ(b->ocean.get(), pond.ocean);
  }
}

TEST(Buoyancy, StartUpSettlesItsValues) {
  Pond pond;
  bc::GameObject* o = pond.box({0, 0, 0}, {1, 1, 1}, 2.0f, true);
  auto* b = o->addComponent<Buoyancy>();
  b->interpolation = 0;
  b->dampCoeff = -0.4f;
  b->CenterOfMassOffset = -0.75f;
  pond.frame();
  EXPECT_FALSE(b->interpolate);
  EXPECT_EQ(b->iF, 0.0f);
  EXPECT_EQ(b->intplt, 0);
  EXPECT_TRUE(b->prevBoya.empty());
  EXPECT_FLOAT_EQ(b->dampCoeff, 0.4f);
  EXPECT_TRUE(b->useGravity);
  EXPECT_EQ(b->rrigidbody.get(), o->getComponent<bc::RigidBody>());
  EXPECT_EQ(o->getComponent<bc::RigidBody>()->centerOfMass(), glm::vec3(0.0f, -0.75f, 0.0f));
}

struct LiftCase {
  const char* name;
  bool moreAccurate;
  float depth;  // of every sample point below the water
  float magnitude;
  float totalLift;  // over the four points
};

TEST(Buoyancy, SpringForceFollowsTheDepthOfEachPoint) {
  // Coarse mode smooths through one running value for the whole body: from 0, four points of
  // raw -2 give -1, -1.5, -1.75, -1.875.
  const LiftCase cases[] = {
      {"fine, on the surface", true, 0.0f, 2.0f, 0.0f},
      {"fine, one below", true, 1.0f, 2.0f, 8.0f},
      {"fine, half above", true, -0.5f, 3.0f, -6.0f},
      {"coarse, one below", false, 1.0f, 2.0f, 6.125f},
  };
  for (const LiftCase& c : cases) {
    Pond pond;
    pond.sea->level = 1.5f;
    Buoyancy* b = floater(pond, c.depth);
    b->moreAccurate = c.moreAccurate;
    b->magnitude = c.magnitude;
    pond.frame();  // start and the first update
    pond.frame();  // whose push this step applies
    bc::RigidBody& rb = bodyOf(b);
    EXPECT_NEAR(rb.velocity().y * rb.mass() / seatest::kStep, c.totalLift, 1e-3f) << c.name;
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-4f) << c.name;
  }
}

TEST(Buoyancy, DampingOpposesTheVerticalSpeedOfEachPoint) {
  Pond pond;
  Buoyancy* b = floater(pond, 0.0f, nullptr, 1.0f);
  b->dampCoeff = 0.5f;
  pond.frame();
  takeStepForce(bodyOf(b));
  bodyOf(b).setVelocity({0.0f, -2.0f, 0.0f});
  pond.frame();  // the step carries it 0.04 down; the update sees it sinking at 2
  const float before = bodyOf(b).velocity().y;
  pond.frame();
  const float lift = (bodyOf(b).velocity().y - before) / seatest::kStep;
  // Four points: 0.5 * 2 of damping each, and 2 * 0.04 of spring for the depth reached.
  EXPECT_NEAR(lift, 4.0f * (0.5f * 2.0f + 2.0f * 0.04f), 0.02f);
}

TEST(Buoyancy, DisabledOceanLeavesThePlaneAtZeroAsTheSurface) {
  Pond pond;
  pond.sea->level = 5.0f;  // ignored while the component is off
  bc::GameObject* o = pond.box({0.0f, -1.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
  auto* b = o->addComponent<Buoyancy>();
  b->interpolation = 0;
  b->dampCoeff = 0.0f;
  b->lastvisible = true;
  pond.ocean->setEnabled(false);
  pond.frame();
  EXPECT_NEAR(liftAfterFrame(pond, b), 8.0f, 1e-2f);
}

TEST(Buoyancy, StaleSurfaceReusesTheLastCoefficientForEveryPoint) {
  Pond pond;
  pond.sea->current = false;
  Buoyancy* b = floater(pond, 1.0f);
  pond.frame();
  EXPECT_NEAR(liftAfterFrame(pond, b), 0.0f, 1e-4f);  // nothing computed yet
  pond.sea->current = true;
  settle(pond, b);
  EXPECT_NEAR(liftAfterFrame(pond, b), 8.0f, 1e-2f);
  EXPECT_NEAR(b->bbboyancy, -2.0f, 1e-4f);
  pond.sea->current = false;
  pond.sea->level = 100.0f;  // not looked at
  settle(pond, b);
  EXPECT_NEAR(liftAfterFrame(pond, b), 8.0f, 1e-2f);
}

TEST(Buoyancy, SmoothingRingAveragesTheLastCoefficientsOnlyWhileSeen) {
  Pond pond;
  Buoyancy* b = floater(pond, 0.0f, [](Buoyancy& f) { f.interpolation = 3; });
  b->gameObject().addComponent<bc::MeshRenderer>()->setVisible(true);
  pond.frames(4);  // start, then three updates at rest fill the rings with 0
  takeStepForce(bodyOf(b));
  // Lift the water by 1: the raw pull is +3 per point (magnitude 3).
  b->magnitude = 3.0f;
  pond.sea->level += 1.0f;
  settle(pond, b);
  const float expected[] = {4.0f, 8.0f, 12.0f};
  for (float total : expected) EXPECT_NEAR(liftAfterFrame(pond, b), total, 0.01f);

  // Unseen: the raw value acts and the rings keep what they had.
  const std::vector<std::vector<float>> kept = b->prevBoya;
  b->gameObject().getComponent<bc::MeshRenderer>()->setVisible(false);
  pond.sea->level += 1.0f;
  settle(pond, b);
  EXPECT_NEAR(liftAfterFrame(pond, b), 24.0f, 0.01f);
  EXPECT_EQ(b->prevBoya, kept);
}

TEST(Buoyancy, SinkingSharesAddUpAndCapTheLift) {
  Pond pond;
  Buoyancy* b = floater(pond, 10.0f, [](Buoyancy& f) { f.sink = true; });
  pond.frame();
  EXPECT_NEAR(std::accumulate(b->sinkForces.begin(), b->sinkForces.end(), 0.0f), 3.0f, 1e-5f);
  for (float share : b->sinkForces) EXPECT_GE(share, 0.0f);
  // Each point lifts at most 3 and gives up its share: 4 * 3 - 3.
  EXPECT_NEAR(liftAfterFrame(pond, b), 9.0f, 1e-2f);
  b->Sink(false);
  settle(pond, b);
  EXPECT_NEAR(liftAfterFrame(pond, b), 80.0f, 1e-2f);
}

struct PushCase {
  float speed;      // along z
  float windShare;  // of the full wind push
};

TEST(Buoyancy, SidewaysPushesFadeWithSpeedAndStopAtFiftyUnitsPerSecond) {
  const PushCase cases[] = {{0.0f, 1.0f}, {25.0f, 0.5f}, {49.0f, 0.02f}, {50.0f, 0.0f}, {80.0f, 0.0f}};
  for (const PushCase& c : cases) {
    Pond pond;
    pond.sea->windXZ = {10.0f, 0.0f};
    Buoyancy* b = floater(pond, 0.0f, [](Buoyancy& f) {
      f.WindAffectsPosition = true;
      f.WindFactor = 1.0f;
    });
    pond.frame();
    takeStepForce(bodyOf(b));
    bodyOf(b).setVelocity({0.0f, 0.0f, c.speed});
    pond.frame();
    bodyOf(b).setVelocity({0.0f, 0.0f, c.speed});
    pond.frame();
    EXPECT_NEAR(bodyOf(b).velocity().x * bodyOf(b).mass() / seatest::kStep, 10.0f * c.windShare, 1e-2f)
        << "speed " << c.speed;
  }
}

TEST(Buoyancy, ChoppinessPushFollowsTheLastQueriedDisplacement) {
  Pond pond;
  pond.sea->choppiness = 1.0f;
  pond.sea->shiftX = 2.0f;
  Buoyancy* b = floater(pond, 0.0f, [](Buoyancy& f) {
    f.ChoppynessAffectsPosition = true;
    f.ChoppynessFactor = 1.0f;
  });
  pond.frame();
  // The random factor keeps every push between 0.5 and 1.3 of the displacement.
  float least = 1e9f, most = 0.0f;
  for (int i = 0; i < 40; ++i) {
    pond.frame();
    const float fx = takeStepForce(bodyOf(b)).x;
    least = std::min(least, fx);
    most = std::max(most, fx);
  }
  EXPECT_GE(least, 2.0f * 0.5f - 1e-2f);
  EXPECT_LE(most, 2.0f * 1.3f + 1e-2f);
  EXPECT_GT(most - least, 0.5f);
}

TEST(Buoyancy, TackCountsUpAndFallsBackAsItsRulesSay) {
  Pond pond;
  Buoyancy* b = floater(pond, 0.0f);
  pond.frame();
  int previous = b->tack;
  for (int i = 0; i < 400; ++i) {
    pond.frame();
    const int next = b->tack;
    const int counted = previous + 1;
    if (next == 0)
      EXPECT_TRUE(counted >= 2 && counted <= 7) << "from " << previous;
    else if (counted >= 10)
      EXPECT_EQ(next, 1);
    else
      EXPECT_EQ(next, counted);
    previous = next;
  }
}

TEST(Buoyancy, VisibilityGatesSkipWorkForAnUnseenBody) {
  Pond pond;
  Buoyancy* b = floater(pond, 1.0f, [](Buoyancy& f) { f.cvisible = true; });
  auto* renderer = b->gameObject().addComponent<bc::MeshRenderer>();
  bc::RigidBody& rb = bodyOf(b);
  rb.setUseGravity(true);
  settle(pond, b);
  // Unseen: no spring forces and gravity off.
  EXPECT_FALSE(rb.useGravity());
  EXPECT_NEAR(liftAfterFrame(pond, b), 0.0f, 1e-4f);
  // Seen again (just after a snap, so it stays where it is): gravity and the springs are back.
  renderer->setVisible(true);
  b->lastFrame = static_cast<int>(bc::Time::frameCount());
  settle(pond, b);
  EXPECT_TRUE(rb.useGravity());
  EXPECT_NEAR(liftAfterFrame(pond, b), 8.0f - 9.81f * rb.mass(), 0.05f);
}

TEST(Buoyancy, ComingIntoViewSnapsOntoTheSurfaceAtMostOnceInSixteenFrames) {
  Pond pond;
  pond.sea->level = 0.5f;
  Buoyancy* b = floater(pond, 3.0f);
  b->lastvisible = false;
  auto* renderer = b->gameObject().addComponent<bc::MeshRenderer>();
  renderer->setVisible(true);
  auto y = [&] { return b->transform().position().y; };
  pond.frame();  // frame 1 is already 16 after the initial lastFrame
  EXPECT_FLOAT_EQ(y(), 0.5f);
  EXPECT_EQ(b->lastFrame, 1);

  auto sinkAndShow = [&] {
    b->transform().setPosition({0.0f, -4.0f, 0.0f});
    renderer->setVisible(false);
    pond.frame();
    renderer->setVisible(true);
    pond.frame();
  };
  sinkAndShow();  // frame 3: too soon
  EXPECT_LT(y(), -3.0f);
  pond.frames(12);
  sinkAndShow();  // frame 17: allowed again
  EXPECT_FLOAT_EQ(y(), 0.5f);
  EXPECT_EQ(b->lastFrame, 17);
}

TEST(Buoyancy, WithoutAnyRendererTheGatesGoOffAndTheBodyCountsAsSeen) {
  Pond pond;
  Buoyancy* b = floater(pond, 1.0f, [](Buoyancy& f) {
    f.cvisible = true;
    f.svisible = true;
  });
  pond.frame();
  EXPECT_FALSE(b->cvisible);
  EXPECT_FALSE(b->svisible);
  EXPECT_FALSE(b->wvisible);
  int warnings = 0;
  for (const std::string& line : bc::Log::lines())
    warnings += line == "Renderer to check visibility not assigned." ? 1 : 0;
  EXPECT_EQ(warnings, 2);
  EXPECT_TRUE(b->visible);
  EXPECT_NEAR(liftAfterFrame(pond, b), 8.0f, 1e-2f);
}

TEST(Buoyancy, SlidingBuildsUpOnWholeDegreeChangesAndDecays) {
  Pond pond;
  Buoyancy* b = floater(pond, 0.0f, [](Buoyancy& f) {
    f.xAngleAddsSliding = true;
    f.magnitude = 0.0f;
  });
  bc::RigidBody& rb = bodyOf(b);
  b->transform().setEulerAngles({299.4f, 0.0f, 0.0f});
  pond.frame();
  b->accel = 0.0f;
  b->prevAngleX = 299;
  b->transform().setEulerAngles({300.4f, 0.0f, 0.0f});
  pond.frame();
  EXPECT_EQ(b->currAngleX, 300);
  EXPECT_EQ(b->prevAngleX, 300);
  // (360 - 300.4) * -0.1 * 0.1, then the decay of 0.05; too small to push.
  EXPECT_NEAR(b->accel, -0.596f + 0.05f, 1e-3f);
  EXPECT_NEAR(glm::length(takeStepForce(rb)), 0.0f, 1e-3f);

  // Once it reaches a whole unit it pushes along the body's own z, whatever the mass.
  b->accel = -1.2f;
  pond.frame();
  pond.frame();
  EXPECT_NEAR(b->accel, -1.1f, 1e-4f);
  EXPECT_NEAR(glm::dot(rb.velocity(), b->transform().forward()), -1.2f * seatest::kStep, 1e-4f);

  // The same angle again adds nothing.
  b->accel = 0.3f;
  pond.frame();
  EXPECT_NEAR(b->accel, 0.25f, 1e-5f);
}

TEST(Buoyancy, NoOceanMeansNoForces) {
  Pond pond;
  bc::destroy(&pond.ocean->gameObject());
  pond.frame();
  Buoyancy* b = floater(pond, 1.0f);
  pond.frame();
  EXPECT_FALSE(b->ocean);
  EXPECT_NEAR(liftAfterFrame(pond, b), 0.0f, 1e-5f);
}

TEST(Boyant, RidesTheSurfaceAndHoldsStillWhileItIsNotCurrent) {
  Pond pond;
  pond.sea->level = 2.0f;
  pond.sea->slopeX = 0.5f;
  pond.sea->choppiness = 1.0f;
  pond.sea->shiftX = 1.0f;
  bc::GameObject* o = bc::GameObject::create("Float");
  o->transform().setPosition({4.0f, -3.0f, 1.0f});
  auto* f = o->addComponent<Boyant>();
  f->buoyancy = 0.25f;
  pond.frame();
  EXPECT_TRUE(f->hasChoppy);
  // Sampled at x minus the displacement: 2 + 0.5 * 3.
  EXPECT_FLOAT_EQ(o->transform().position().y, 3.5f + 0.25f);
  EXPECT_EQ(f->oldPos, o->transform().position());

  pond.sea->current = false;
  o->transform().setPosition({9.0f, 9.0f, 9.0f});
  pond.frame();
  EXPECT_EQ(o->transform().position(), glm::vec3(4.0f, 3.75f, 1.0f));
}

}  // namespace
}  // namespace brine
