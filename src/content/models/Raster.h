#pragma once
// A small software painter for the game's pictures: antialiased polygons, circles and strokes
// over an RGBA picture, drawn at a higher resolution and averaged down. Coordinates are picture
// pixels with y down.
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace brine::models {

class Raster {
 public:
  using Paint = std::function<glm::vec4(glm::vec2 point)>;

  Raster(int width, int height, int supersample = 3);

  int width() const { return width_; }
  int height() const { return height_; }

  // Even-odd fill, blended over what is there.
  void fillPolygon(const std::vector<glm::vec2>& points, const Paint& paint);
  void fillPolygon(const std::vector<glm::vec2>& points, const glm::vec4& colour);
  void fillCircle(glm::vec2 centre, float radius, const glm::vec4& colour);
  void fillEllipse(glm::vec2 centre, glm::vec2 radii, const Paint& paint);
  // A line of the given width through the points; closed joins the last point to the first.
  void stroke(const std::vector<glm::vec2>& points, float width, const glm::vec4& colour, bool closed = false);

  bc::TexturePtr toTexture(std::string_view name) const;

 private:
  void blend(int x, int y, const glm::vec4& colour);

  int width_, height_, ss_;
  int sw_, sh_;
  std::vector<glm::vec4> samples_;  // premultiplied
};

}  // namespace brine::models
