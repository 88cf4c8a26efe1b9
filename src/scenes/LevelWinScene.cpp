#include "scenes/LevelWinScene.h"

#include <memory>

#include "content/UiBuilder.h"
#include "content/models/MeshKit.h"
#include "content/models/SceneMotion.h"
#include "scenes/ProgressSceneKit.h"
#include "platform/core/Animator.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/FocusScope.h"
#include "progress/LevelComplete.h"
#include "shell/ShareFile.h"

namespace brine {
namespace {
using bc::AnimProperty;
using bc::GameObject;
using glm::vec3;
namespace colors = ui::colors;

bc::AnimTrack track(const char* target, AnimProperty property, std::vector<bc::AnimKey> keys) {
  bc::AnimTrack t;
  t.target = target;
  t.property = property;
  t.keys = std::move(keys);
  return t;
}

bc::Text* caption(GameObject* parent, const char* name, const char* content, glm::vec4 colour) {
  bc::Text* t = ui::text(parent, name, content, {0.5f, 0.5f}, {0, 0}, {800, 110}, 74, colour);
  t->bold = true;
  t->display = true;  // the result screen's title
  t->outlineColor = {0.0f, 0.0f, 0.0f, 0.6f};
  t->outlineWidth = 4.0f;
  t->gameObject().setActive(false);
  return t;
}

// One reward: its name, its picture and the number counting up, on a tile of its own.
bc::Text* reward(GameObject* card, const char* name, const char* title, const char* picturePath, const char* labelName,
                 glm::vec2 pos, glm::vec4 colour) {
  bc::Image* tile = ui::image(card, name, {0.0f, 0.0f, 0.0f, 0.28f}, {0.5f, 0.5f}, pos, {330, 150}, 22);
  tile->raycastTarget = false;
  GameObject* t = &tile->gameObject();
  ui::text(t, "Title", title, {0.5f, 0.0f}, {0, 28}, {300, 32}, 24, {0.7f, 0.85f, 1.0f, 1.0f});
  bc::Image* img = ui::image(t, "Icon", glm::vec4(1.0f), {0.0f, 0.5f}, {64, 18}, {72, 72});
  img->sprite = bc::Resources::load<bc::Texture>(picturePath);
  img->preserveAspect = true;
  img->raycastTarget = false;
  bc::Text* label = ui::text(t, labelName, "0", {0.0f, 0.5f}, {210, 18}, {210, 80}, 60, colour);
  label->bold = true;
  return label;
}
}  // namespace

void buildLevelWinScene(bc::Scene&) {
  GameObject* camObject = GameObject::create("Main Camera");
  auto* cam = camObject->addComponent<bc::Camera>();
  cam->isMainCamera = true;
  cam->clearFlags = bc::CameraClear::SolidColor;
  cam->backgroundColor = models::rgb(8, 40, 76);

  auto result = std::make_shared<bc::Ref<LevelComplete>>();
  auto call = [result](void (LevelComplete::*fn)()) {
    return [result, fn] {
      if (LevelComplete* r = result->get()) (r->*fn)();
    };
  };

  GameObject* canvas = ui::canvas("LevelWinCanvas");
  bc::Image* backdrop = ui::panel(canvas, "Backdrop", glm::vec4(1.0f), 0.0f, 0.0f);
  backdrop->sprite = bc::Resources::load<bc::Texture>("Ui/ResultBackdrop");
  backdrop->raycastTarget = false;

  // The result card: the caption inside its top, set off by a rule, the two rewards side by
  // side, and the ways on along its foot. Its 900 x 540 fit a 4:3 screen and a wide phone.
  const glm::vec2 windowSize{900, 540};
  bc::Image* window = ui::image(canvas, "Window", colors::panel, {0.5f, 0.5f}, {0, 12}, windowSize, 44);
  window->outlineColor = colors::gold;
  window->outlineWidth = 6.0f;
  GameObject* card = &window->gameObject();

  GameObject* captionObject = ui::node(card, "Caption", {0.5f, 0.0f}, {0, 80}, {820, 110});
  caption(captionObject, "CompleteCaption", "LEVEL COMPLETE!", colors::gold);
  caption(captionObject, "FailedCaption", "LEVEL FAILED", models::rgb(255, 110, 90));
  auto* captionAnimator = captionObject->addComponent<bc::Animator>();
  {
    bc::AnimClip won;
    won.tracks = {
        track("CompleteCaption", AnimProperty::Active, {{0.0f, vec3(1.0f)}}),
        track("CompleteCaption", AnimProperty::LocalScale, {{0.0f, vec3(0.2f)}, {0.3f, vec3(1.08f)}, {0.5f, vec3(1.0f)}})};
    captionAnimator->addClip("Complete", won);
    bc::AnimClip lost;
    lost.tracks = {track("FailedCaption", AnimProperty::Active, {{0.0f, vec3(1.0f)}}),
                   track("FailedCaption", AnimProperty::LocalEuler,
                         {{0.0f, {0, 0, 0}}, {0.1f, {0, 0, -5}}, {0.2f, {0, 0, 5}}, {0.3f, {0, 0, -3}}, {0.45f, {0, 0, 0}}})};
    captionAnimator->addClip("Failed", lost);
  }
  // A small note under the caption: this win had the fight eased.
  bc::Text* assisted = ui::text(card, "AssistedMark", "assisted", {0.5f, 0.0f}, {0, 128}, {300, 28}, 22, models::rgb(150, 200, 255));
  assisted->gameObject().setActive(false);
  ui::image(card, "Rule", {1.0f, 0.83f, 0.25f, 0.45f}, {0.5f, 0.0f}, {0, 150}, {760, 3})->raycastTarget = false;

  bc::Text* coins = reward(card, "Coins", "COINS", "Ui/Coin", "coinText", {-190, 0}, colors::gold);
  bc::Text* points = reward(card, "Points", "POINTS", "Ui/Star", "points", {190, 0}, colors::text);

  // The ways on along the card's foot; a lost level's row closes up round the two left.
  constexpr glm::vec2 buttonSize{240, 92};
  GameObject* ways = ui::node(card, "Ways", {0.5f, 1.0f}, {0, -72}, {800, buttonSize.y});
  ways->addComponent<kit::CentredRow>()->gap = 50.0f;
  ui::button(ways, "Replay", "REPLAY", {0.5f, 0.5f}, {-290, 0}, buttonSize, colors::buttonBlue, 34)
      ->addListener(call(&LevelComplete::Replay));
  ui::button(ways, "Lobby", "LEVELS", {0.5f, 0.5f}, {0, 0}, buttonSize, colors::button, 34)
      ->addListener(call(&LevelComplete::Lobby));
  bc::Button* next = ui::button(ways, "CONTINUEBUTTON", "CONTINUE", {0.5f, 0.5f}, {290, 0}, buttonSize, colors::buttonGreen, 34);
  next->addListener(call(&LevelComplete::Continue));
  // Continue first; a lost level has none, and Replay leads the row.
  bc::addFocusScope(*canvas, next, nullptr)->modal = false;
  // Over the Continue button, so it goes with it when the level is lost.
  bc::Text* nextBadge = ui::text(&next->gameObject(), "NextLevelBadge", "NEXT LEVEL", {0.5f, 0.0f}, {0, -22}, {240, 36}, 24,
                                 models::rgb(120, 230, 140));
  nextBadge->bold = true;
  // The share operation is bound by the sharing feature.
  bindShareButton(ui::button(canvas, "Share", "SHARE", {1.0f, 0.0f}, {-110, 60}, {180, 76}, colors::buttonBlue, 28));

  GameObject* controller = GameObject::create("LevelComplete");
  auto* r = controller->addComponent<LevelComplete>();
  *result = r;
  r->leveltTextanimator = captionAnimator;
  r->coinText = coins;
  r->CONTINUEBUTTON = &next->gameObject();
  r->points = points;
  r->assistedMark = &assisted->gameObject();
  r->buttonToDeActivate = {&nextBadge->gameObject()};
}

}  // namespace brine
