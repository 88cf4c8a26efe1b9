/*
 * Supplies the building blocks that the progress screens are put together from, each a thin layer
 * over the ui helpers that fixes a common look. The larger pieces are made from the smaller ones:
 * the coin counter uses picture, the modal uses card, and the coins pop-up uses modal and picture.
 * Nothing is kept between calls; the caller gets pointers to the new objects and stores those it
 * needs.
 */
#include "content/scenes/ProgressSceneKit.h"

#include "content/UiBuilder.h"
#include "content/pictures/ProgressPictures.h"
#include "content/scenes/SplashScene.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace brine::kit {

namespace c = ui::colors;

void screenCamera() {
  auto* camera = bc::GameObject::create("Main Camera")->addComponent<bc::Camera>();
  camera->isMainCamera = true;
  camera->clearFlags = bc::CameraClear::SolidColor;
  camera->backgroundColor = {0.02f, 0.17f, 0.32f, 1.0f};
}

bc::GameObject* screenCanvas(std::string_view name, int sortingOrder) {
  bc::GameObject* canvas = ui::canvas(name, sortingOrder);
  // The backdrop goes in before the shade, and the caller's widgets come after both, so the shade
  // dims the sea and not the widgets.
  seaBackdrop(canvas, 0.34f);
  bc::Image* shade = ui::panel(canvas, "Shade", {0.01f, 0.06f, 0.12f, 0.45f}, 0.0f, 0.0f);
  shade->raycastTarget = false;
  return canvas;
}

bc::Image* card(bc::GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                const glm::vec4& colour) {
  // Pointer handling is left as ui::image sets it; callers that want presses to pass through turn
  // raycastTarget off themselves.
  bc::Image* image = ui::image(parent, name, colour, anchor, pos, size, 22.0f);
  image->outlineColor = {1.0f, 1.0f, 1.0f, 0.16f};
  image->outlineWidth = 3.0f;
  return image;
}

bc::Image* picture(bc::GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   std::string_view path) {
  bc::Image* image = ui::image(parent, name, {1.0f, 1.0f, 1.0f, 1.0f}, anchor, pos, size);
  image->preserveAspect = true;
  image->raycastTarget = false;
  // An empty path and a load that gives no texture end the same way, with alpha 0. Code that
  // assigns a sprite later must also raise the alpha, or the picture stays invisible.
  if (!path.empty()) image->sprite = bc::Resources::load<bc::Texture>(path);
  // Clear until it has a picture, so an empty slot never shows as a blank box.
  if (!image->sprite) image->color.a = 0.0f;
  return image;
}

bc::Text* coinCounter(bc::GameObject* parent, glm::vec2 anchor, glm::vec2 pos) {
  bc::Image* back = ui::image(parent, "Coins", {0.0f, 0.0f, 0.0f, 0.38f}, anchor, pos, {210, 64}, 32.0f);
  back->raycastTarget = false;
  picture(&back->gameObject(), "CoinIcon", {0.0f, 0.5f}, {34, 0}, {54, 54}, pictures::kCoin);
  // The icon spans 7 to 61 and the label 63 to 193 inside the 210 wide back.
  bc::Text* label = ui::text(&back->gameObject(), "totalCoinText", "0", {0.0f, 0.5f}, {128, 0}, {130, 56}, 34.0f, c::gold,
                             bc::TextAnchor::MiddleLeft);
  label->bold = true;
  return label;
}

bc::GameObject* modal(bc::GameObject* parent, std::string_view name, glm::vec2 size, bc::GameObject*& window) {
  // The shade is the root, so activating the returned object shows the window as well.
  bc::Image* shade = ui::panel(parent, name, c::shade, 0.0f, 0.0f);
  bc::Image* box = card(&shade->gameObject(), "Window", {0.5f, 0.5f}, {0, 0}, size, c::panel);
  box->cornerRadius = 28.0f;
  window = &box->gameObject();
  shade->gameObject().setActive(false);
  return &shade->gameObject();
}

bc::GameObject* notEnoughCoinsPopUp(bc::GameObject* parent, std::string_view name) {
  bc::GameObject* window = nullptr;
  bc::GameObject* popUp = modal(parent, name, {620, 340}, window);
  picture(window, "CoinIcon", {0.5f, 0.0f}, {0, 70}, {86, 86}, pictures::kCoin);
  ui::text(window, "Title", "Not enough coins", {0.5f, 0.0f}, {0, 150}, {560, 56}, 42.0f, c::gold)->bold = true;
  ui::text(window, "Hint", "Finish levels or watch a video in the store to earn more.", {0.5f, 0.0f}, {0, 205}, {560, 44}, 24.0f);
  bc::Button* close = ui::button(window, "ClosePopUp", "OK", {0.5f, 1.0f}, {0, -55}, {220, 70}, c::buttonBlue, 30.0f);
  // The listener holds a Ref, so a press after the pop-up is gone does nothing. Closing just hides
  // it, and it can be shown again.
  bc::Ref<bc::GameObject> ref = popUp;
  close->addListener([ref] {
    if (ref) ref->setActive(false);
  });
  return popUp;
}

}  // namespace brine::kit
