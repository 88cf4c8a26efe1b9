/*
 * Builds a small test scene in code: a camera and light, then a canvas with a title, a button that
 * logs its press and a slider that drives a label. Once built, only the listeners act, linking
 * input to the label and the log.
 */
#include "scenes/DemoScene.h"

#include <string>

#include "content/UiBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace brine {
namespace {
class DemoSpinner : public bc::Behaviour {
 public:
  void update() override { transform().rotate({0.0f, 45.0f * bc::Time::deltaTime(), 0.0f}); }
};
}  // namespace

void buildDemoScene(bc::Scene&) {
  auto* camObj = bc::GameObject::create("Main Camera");
  auto* cam = camObj->addComponent<bc::Camera>();
  cam->isMainCamera = true;
  cam->clearFlags = bc::CameraClear::SolidColor;
  // From 1.5 up and 5 back, looking at the origin tilts the view down by about 17 degrees.
  camObj->transform().setPosition({0, 1.5f, -5});
  camObj->transform().lookAt({0, 0, 0});
  auto* light = bc::GameObject::create("Directional Light");
  light->addComponent<bc::Light>();
  light->transform().setEulerAngles({50, -30, 0});

  auto* canvas = ui::canvas("Canvas");
  ui::text(canvas, "Title", "Brinecast", {0.5f, 0.0f}, {0, 60}, {800, 90}, 64.0f);
  auto* valueLabel = ui::text(canvas, "Value", "0.00", {0.5f, 1.0f}, {0, -170}, {300, 50}, 32.0f);
  auto* button = ui::button(canvas, "Press", "Press me", {0.5f, 1.0f}, {0, -80}, {260, 80});
  button->addListener([] { bc::logLine("Demo button pressed"); });
  auto* slider = ui::slider(canvas, "demoSlider", {0.5f, 1.0f}, {0, -240}, {500, 40});
  // The listener captures a Ref rather than the raw pointer, so it can test whether the label
  // still exists before writing.
  bc::Ref<bc::Text> label = valueLabel;
  slider->onValueChanged.push_back([label](float v) {
    // to_string writes six decimals and the cut keeps four characters: 0.5 becomes "0.500000",
    // then "0.50". It truncates, so 0.999 shows "0.99".
    if (label) label->text = std::to_string(v).substr(0, 4);
    bc::logLine("Demo slider " + std::to_string(v).substr(0, 4));
  });
}

}  // namespace brine
