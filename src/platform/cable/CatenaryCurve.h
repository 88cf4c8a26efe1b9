#pragma once
// A line hanging under gravity between two points: a catenary in the vertical plane through both
// ends (y up) whose length is the straight distance plus the slack. Solving is a few
// microseconds at most and allocates nothing, so a line can be re-solved every frame.
//
// Points are spaced evenly along the curve's length rather than along the ground: with a deep
// sag the steep arms then get as many points as the bottom and never turn into long chords.
#include <vector>

#include <glm/glm.hpp>

namespace bc {

class CatenaryCurve {
 public:
  enum class Shape {
    Straight,  // no slack to speak of: the straight segment between the ends
    Hanging,   // a true catenary
    Fold,      // ends (almost) one above the other; see below
  };

  // Both ends at the origin, no slack.
  CatenaryCurve();
  // Slack below 0 (or not a number) counts as 0.
  CatenaryCurve(const glm::vec3& start, const glm::vec3& end, float slack);

  // Writes exactly `count` points into `out`, replacing what it held and reusing its capacity.
  // The first is the start and the last the end, both exactly as given. A count of 1 gives just
  // the start (where the line leaves the rod); 0 or less gives none.
  void fill(int count, std::vector<glm::vec3>& out) const;

  // The point `distance` along the curve from the start, clamped to the curve.
  glm::vec3 pointAt(double distance) const;

  // The lowest point of the curve (the lower end when the curve never dips below it).
  glm::vec3 lowestPoint() const;

  Shape shape() const { return shape_; }
  // Length of the curve: distance between the ends plus the slack.
  double length() const { return length_; }
  double slack() const { return slack_; }
  // Catenary parameter a (the radius of curvature at the bottom): larger sags less. 0 unless
  // the shape is Hanging.
  double parameter() const { return a_; }

 private:
  void solveHanging(double horizontal, double vertical, double distance);
  glm::dvec3 hangingPointAtSinh(double t) const;

  glm::vec3 start_{0.0f};
  glm::vec3 end_{0.0f};
  Shape shape_ = Shape::Straight;
  double slack_ = 0.0;
  double length_ = 0.0;

  // Hanging: the curve is start + across * a * (u - u0) + up * a * (cosh u - cosh u0) for u in
  // [u0, u1]; the length from the start to u is a * (sinh u - sinh u0), which is why points are
  // placed by sinh u.
  glm::dvec3 across_{0.0};  // unit horizontal direction from start to end
  double a_ = 0.0;
  double u0_ = 0.0;
  double sinhU0_ = 0.0;
  double coshU0_ = 1.0;
  double sinhU1_ = 0.0;

  // Fold: the line drops from the higher end to a point half the slack below the lower end and
  // climbs back. That is what the catenary tends to as the ends come to lie one above the other,
  // so the line does not jump when the rod tip passes over the bait, and the length is kept.
  glm::dvec3 foldBottom_{0.0};
  double foldFirstLeg_ = 0.0;  // length from the start to the bottom
};

}  // namespace bc
