/*
 * Builds the result screen: backdrop, window, two alternative captions, coin and star counts, and
 * the buttons for replaying, returning to the levels, continuing and sharing. The widgets are made
 * first and the LevelComplete behaviour last, so the button listeners reach it through a shared
 * holder that is filled near the end. Both captions start hidden, and one of the Animator's two
 * clips, "Complete" or "Failed", brings up the right one. LevelComplete gets the animator, the
 * texts and the objects it switches through its fields.
 */
#include "content/scenes/LevelWinScene.h"

#include <memory>

#include "content/UiBuilder.h"
#include "content/models/MeshKit.h"
#include "content/models/SceneMotion.h"
#include "platform/core/Animator.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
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
  bc::Text* t = ui::text(parent, name, content, {0.5f, 0.5f}, {0, 0}, {1000, 120}, 84, colour);
  t->bold = true;
  t->outlineColor = {0.0f, 0.0f, 0.0f, 0.6f};
  t->outlineWidth = 4.0f;
  // Hidden from the start, so a caption appears through the Active key of its clip. Without this
  // both would show on top of each other, since they share one position.
  t->gameObject().setActive(false);
  return t;
}

bc::Image* icon(GameObject* parent, const char* name, const char* path, glm::vec2 pos) {
  bc::Image* img = ui::image(parent, name, glm::vec4(1.0f), {0.5f, 0.5f}, pos, {84, 84});
  img->sprite = bc::Resources::load<bc::Texture>(path);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}
}  // namespace

void buildLevelWinScene(bc::Scene&) {
  GameObject* camObject = GameObject::create("Main Camera");
  auto* cam = camObject->addComponent<bc::Camera>();
  cam->isMainCamera = true;
  cam->clearFlags = bc::CameraClear::SolidColor;
  cam->backgroundColor = models::rgb(8, 40, 76);

  // The buttons are made before LevelComplete exists, so each listener keeps a copy of this shared
  // pointer to a Ref that is still empty. The Ref is filled once the component has been added and
  // is read at press time; a press while it is empty does nothing.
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
  bc::Image* window = ui::image(canvas, "Window", colors::panel, {0.5f, 0.5f}, {0, 40}, {900, 520}, 44);
  window->outlineColor = colors::gold;
  window->outlineWidth = 6.0f;

  GameObject* captionObject = ui::node(canvas, "Caption", {0.5f, 0.5f}, {0, -170}, {1000, 120});
  caption(captionObject, "CompleteCaption", "LEVEL COMPLETE!", colors::gold);
  caption(captionObject, "FailedCaption", "LEVEL FAILED", models::rgb(255, 110, 90));
  auto* captionAnimator = captionObject->addComponent<bc::Animator>();
  {
    bc::AnimClip won;
    // Grows from a fifth of full size to 1.15 at 0.3 s and settles at 1 by 0.5 s. Neither clip
    // hides the other caption, so playing both would leave both on screen.
    won.tracks = {track("CompleteCaption", AnimProperty::Active, {{0.0f, vec3(1.0f)}}),
                  track("CompleteCaption", AnimProperty::LocalScale, {{0.0f, vec3(0.2f)}, {0.3f, vec3(1.15f)}, {0.5f, vec3(1.0f)}})};
    captionAnimator->addClip("Complete", won);
    bc::AnimClip lost;
    // Rocks by -5, 5 and -3 degrees and ends on 0, so the text is left level.
    lost.tracks = {track("FailedCaption", AnimProperty::Active, {{0.0f, vec3(1.0f)}}),
                   track("FailedCaption", AnimProperty::LocalEuler,
                         {{0.0f, {0, 0, 0}}, {0.1f, {0, 0, -5}}, {0.2f, {0, 0, 5}}, {0.3f, {0, 0, -3}}, {0.45f, {0, 0, 0}}})};
    captionAnimator->addClip("Failed", lost);
  }

  icon(canvas, "CoinIcon", "Ui/Coin", {-200, -40});
  bc::Text* coins = ui::text(canvas, "coinText", "0", {0.5f, 0.5f}, {-40, -40}, {220, 80}, 60, colors::gold);
  coins->bold = true;
  icon(canvas, "StarIcon", "Ui/Star", {-200, 60});
  bc::Text* points = ui::text(canvas, "points", "0", {0.5f, 0.5f}, {-40, 60}, {220, 80}, 60, colors::text);
  points->bold = true;

  ui::button(canvas, "Replay", "REPLAY", {0.5f, 0.5f}, {-300, 220}, {250, 96}, colors::buttonBlue, 34)
      ->addListener(call(&LevelComplete::Replay));
  ui::button(canvas, "Lobby", "LEVELS", {0.5f, 0.5f}, {-20, 220}, {250, 96}, colors::button, 34)->addListener(call(&LevelComplete::Lobby));
  bc::Button* next = ui::button(canvas, "CONTINUEBUTTON", "CONTINUE", {0.5f, 0.5f}, {270, 220}, {280, 96}, colors::buttonGreen, 34);
  next->addListener(call(&LevelComplete::Continue));
  // Over the Continue button, so it goes with it when the level is lost.
  bc::Text* nextBadge = ui::text(&next->gameObject(), "NextLevelBadge", "NEXT LEVEL", {0.5f, 0.0f}, {0, -24}, {260, 40}, 24,
                                 colors::buttonGreen);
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
  // The badge is a child of the Continue button but is listed on its own as well, so it can be
  // switched off while the button stays.
  r->buttonToDeActivate = {&nextBadge->gameObject()};
}

}  // namespace brine
