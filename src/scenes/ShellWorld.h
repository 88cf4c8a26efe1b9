#pragma once
// The live world behind the shell's screens (splash, menu, level strip, store): the calm sea
// with its swell, a fair sky and a trawler riding the swell, seen from just above the water
// with the sea line where the screen's flat backdrop has it. The world is built a few frames
// after the screen is first shown, so a start never waits for it; the flat backdrop (and the
// painted sun and boat over it) then fades out and is switched off. A run that draws no
// frames (headless) builds none of it, and a screen without a camera of its own (the store
// shown over the play scene) keeps its flat backdrop.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace bc {
class GameObject;
class Image;
}  // namespace bc

namespace brine {

// On the screen's canvas, beside the flat art it replaces.
class ShellWorld : public bc::Behaviour {
 public:
  float horizon = 0.56f;  // the sea line, a fraction of the height from the top
  float fadeSeconds = 0.8f;
  // Frames shown before the world is built.
  static constexpr int kFramesBefore = 3;

  void update() override;
  bool built() const { return built_; }

 private:
  void build();
  void gatherFlatArt();

  int frames_ = 0;
  bool built_ = false;
  float fade_ = 0.0f;
  std::vector<bc::Ref<bc::Image>> flat_;
  std::vector<float> alpha_;
  std::vector<bc::Ref<bc::GameObject>> flatObjects_;
};

}  // namespace brine
