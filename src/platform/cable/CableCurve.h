#pragma once
// One hanging line of a cable mesh: its two ends, slack, point count and colour, and the points
// solved from them. The points are solved again only when the regenerate flag is set, which the
// setters raise whenever a value changes; reading the points clears it. Steady frames with
// unchanged ends therefore cost nothing, and a re-solve reuses the point buffer.
#include <vector>

#include <glm/glm.hpp>

#include "platform/cable/CatenaryCurve.h"

namespace bc {

class CableCurve {
 public:
  static constexpr float kDefaultSlack = 0.5f;
  static constexpr int kDefaultStepCount = 20;
  // More points than a line can show; a larger count from scene data is clamped to this.
  static constexpr int kMaxStepCount = 4096;
  static glm::vec4 defaultColour() { return glm::vec4(1.0f); }

  CableCurve();

  // Exactly stepCount() points, the first at the start and the last at the end. Solved again
  // when the regenerate flag is set (which this then clears), otherwise the previous ones.
  const std::vector<glm::vec3>& points();
  // stepCount() copies of the colour.
  const std::vector<glm::vec4>& colours();

  const glm::vec3& start() const { return start_; }
  const glm::vec3& end() const { return end_; }
  // Each sets the regenerate flag when the value changes.
  void setStart(const glm::vec3& point);
  void setEnd(const glm::vec3& point);

  float slack() const { return slack_; }
  // Stores the larger of 0 and the value; a value that is not finite is ignored.
  void setSlack(float slack);

  // 0 gives no points and 1 just the start; below 0 counts as 0.
  int stepCount() const { return stepCount_; }
  void setStepCount(int count);

  const glm::vec4& colour() const { return colour_; }
  void setColour(const glm::vec4& colour);

  bool regenerate() const { return regenerate_; }
  void setRegenerate(bool regenerate) { regenerate_ = regenerate; }

  // The curve as it hangs for the current values (whether or not the points are up to date).
  CatenaryCurve solve() const { return CatenaryCurve(start_, end_, slack_); }

 private:
  glm::vec3 start_{0.0f};
  glm::vec3 end_{0.0f};
  float slack_ = kDefaultSlack;
  int stepCount_ = kDefaultStepCount;
  glm::vec4 colour_ = defaultColour();
  // Set from the start so that the first read solves.
  bool regenerate_ = true;
  bool coloursStale_ = true;
  std::vector<glm::vec3> points_;
  std::vector<glm::vec4> colours_;
};

}  // namespace bc
