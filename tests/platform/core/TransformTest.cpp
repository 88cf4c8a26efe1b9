#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace bc {
namespace {

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, LeftHandedConvention) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 forward;  // where +z ends up
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{90, 0, 0}, {0, -1, 0}},  // a positive x angle tilts forward down
      {{0, 90, 0}, {1, 0, 0}},   // a positive y angle turns forward to the right
      {{0, 0, 90}, {0, 0, 1}},   // z rolls about forward
      {{45, 90, 0}, {0.70710678f, -0.70710678f, 0}},
  };
  for (const auto& c : cases) expectNear(eulerToQuat(c.euler) * glm::vec3(0, 0, 1), c.forward);
  // z first, then x, then y: with z 90, +x goes to +y; then x 90 does not move it; y keeps y.
  expectNear(eulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Euler, RoundTrips) {
  const glm::vec3 angles[] = {{10, 20, 30}, {350, 45, 0}, {0, 270, 180}, {80, 10, 5}, {300, 300, 300}};
  for (const auto& a : angles) {
    glm::quat q = eulerToQuat(a);
    glm::quat back = eulerToQuat(quatToEuler(q));
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
}

TEST(TransformTree, WorldAndLocal) {
  Engine engine;
  GameObject* parent = GameObject::create("P");
  GameObject* child = GameObject::create("C", parent);
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  parent->transform().setLocalScale({2, 2, 2});
  child->transform().setLocalPosition({0, 0, 1});
  expectNear(child->transform().position(), {12, 0, 0});
  child->transform().setPosition({10, 5, 0});
  expectNear(child->transform().localPosition(), {0, 2.5f, 0});
  expectNear(parent->transform().inverseTransformPoint(parent->transform().transformPoint({1, 2, 3})), {1, 2, 3});
  child->transform().lookAt({10, 5, 10});
  expectNear(child->transform().forward(), {0, 0, 1});
  expectNear(moveTowards(glm::vec3(0), glm::vec3(0, 0, 1), 0.25f), {0, 0, 0.25f});
  expectNear(moveTowards(glm::vec3(0), glm::vec3(0, 0, 1), 5.0f), {0, 0, 1});
}

}  // namespace
}  // namespace bc
