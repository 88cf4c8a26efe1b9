#include "scenes/LevelSelectionScene.h"

#include <algorithm>
#include <string>

#include "content/UiBuilder.h"
#include "content/pictures/ProgressPictures.h"
#include "scenes/ProgressSceneKit.h"
#include "data/LevelTable.h"
#include "platform/core/Animator.h"
#include "platform/ui/FocusScope.h"
#include "progress/Level.h"
#include "progress/LevelSelection.h"
#include "progress/Ownership.h"

namespace brine {
namespace {

namespace c = ui::colors;

constexpr glm::vec2 kButtonSize{180, 250};
constexpr float kGap = 30.0f;
constexpr float kPitch = kButtonSize.x + kGap;
// Padding at both ends of the strip: a picked card grows 12 % (16 % at the top of its bounce) with
// its gold outline around it, 23 pixels past its edge at most, and the view must not clip that.
constexpr float kStripEdge = 24.0f;
// Room left either side of the view: small enough that five whole cards still fit 4:3.
constexpr float kStripMargin = 16.0f;
// Five whole cards fit the narrowest screen (4:3); wider screens get more once laid out.
constexpr int kCardsInView = 5;
// Tall enough for a picked card at the top of its bounce (264 x 1.165) with its outline.
constexpr float kViewHeight = 312.0f;

// "Clicked" lifts the picked button a little and lights it; "reverse" sets it back down.
bc::AnimClip pickClip(bool picked) {
  bc::AnimClip clip;
  clip.name = picked ? "LevelClicked" : "LevelReverse";
  const glm::vec3 rest{1.0f, 1.0f, 1.0f}, lifted{1.12f, 1.12f, 1.0f};
  bc::AnimTrack scale{"", bc::AnimProperty::LocalScale, {}, true};
  scale.keys = picked ? std::vector<bc::AnimKey>{{0.0f, rest}, {0.12f, lifted * 1.04f}, {0.2f, lifted}}
                      : std::vector<bc::AnimKey>{{0.0f, lifted}, {0.15f, rest}};
  bc::AnimTrack glow{"Picked", bc::AnimProperty::Active, {{0.0f, glm::vec3(picked ? 1.0f : 0.0f)}}, false};
  clip.tracks = {scale, glow};
  return clip;
}

bc::GameObject* levelButton(bc::GameObject* strip, bc::ScrollView* scroll, int number, LevelSelection* screen) {
  const glm::vec2 pos{kStripEdge + kButtonSize.x * 0.5f + kPitch * static_cast<float>(number - 1), 0.0f};
  bc::Image* back = kit::card(strip, std::to_string(number), {0.0f, 0.5f}, pos, kButtonSize, c::panelLight);
  bc::GameObject* button = &back->gameObject();
  auto* press = button->addComponent<kit::StripButton>();
  press->targetGraphic = back;
  press->strip = scroll;

  bc::Image* picked =
      ui::image(button, "Picked", {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.5f}, {0, 0}, kButtonSize + glm::vec2(14), 28.0f);
  picked->outlineColor = c::gold;
  picked->outlineWidth = 6.0f;
  picked->raycastTarget = false;
  picked->gameObject().setActive(false);
  ui::text(button, "Caption", "LEVEL", {0.5f, 0.0f}, {0, 34}, {150, 36}, 24.0f, {0.75f, 0.88f, 1.0f, 1.0f});
  bc::Text* number_ = ui::text(button, "Number", std::to_string(number), {0.5f, 0.0f}, {0, 108}, {160, 100}, 84.0f, c::text);
  number_->bold = true;
  number_->outlineColor = {0.02f, 0.17f, 0.32f, 0.8f};
  number_->outlineWidth = 4.0f;
  bc::Image* clock = ui::image(button, "TimeBack", {0.0f, 0.0f, 0.0f, 0.35f}, {0.5f, 1.0f}, {0, -38}, {160, 44}, 22.0f);
  clock->raycastTarget = false;
  bc::Text* time = ui::text(button, "levelText", "", {0.5f, 1.0f}, {0, -38}, {150, 40}, 24.0f, c::gold);

  // Locked: the card is dimmed, its number still readable, and a padlock sits on its corner.
  bc::Image* lockShade = ui::panel(button, "Lock", {0.02f, 0.06f, 0.1f, 0.55f}, 0.0f, 22.0f);
  lockShade->raycastTarget = false;
  bc::Image* badge =
      ui::image(&lockShade->gameObject(), "LockBadge", {0.05f, 0.12f, 0.2f, 1.0f}, {1.0f, 0.0f}, {-22, 22}, {50, 50}, 25.0f);
  badge->outlineColor = {1.0f, 1.0f, 1.0f, 0.3f};
  badge->outlineWidth = 3.0f;
  badge->raycastTarget = false;
  kit::picture(&badge->gameObject(), "LockIcon", {0.5f, 0.5f}, {0, -1}, {34, 34}, pictures::kLock);

  auto* level = button->addComponent<Level>();
  level->levelno = number;
  level->levelText = time;
  level->lockObj.emplace_back(&lockShade->gameObject());
  auto* animator = button->addComponent<bc::Animator>();
  animator->addClip("Clicked", pickClip(true));
  animator->addClip("reverse", pickClip(false));
  kit::bind(press, bc::Ref<Level>(level), &Level::ClickButton);
  screen->levelbuttons.emplace_back(button);
  return button;
}

}  // namespace

void buildLevelSelectionScene(bc::Scene&) {
  kit::screenCamera();
  auto* screen = bc::GameObject::create("LevelSelection")->addComponent<LevelSelection>();
  bc::Ref<LevelSelection> ref = screen;
  bc::GameObject* canvas = kit::screenCanvas("LevelSelectionCanvas");

  bc::Button* back = ui::button(canvas, "Back", "BACK", {0.0f, 0.0f}, {100, 52}, {160, 66}, c::buttonBlue, 28.0f);
  kit::bind(back, ref, &LevelSelection::Back);
  // Narrow enough to clear the back button and the points on a 4:3 screen.
  bc::Text* title = ui::text(canvas, "Title", "CHOOSE A LEVEL", {0.5f, 0.0f}, {0, 56}, {540, 76}, 50.0f, c::text);
  title->bold = true;
  title->outlineColor = {0.02f, 0.17f, 0.32f, 0.8f};
  title->outlineWidth = 4.0f;

  bc::Image* scoreBack = ui::image(canvas, "Score", {0.0f, 0.0f, 0.0f, 0.38f}, {1.0f, 0.0f}, {-150, 52}, {260, 64}, 32.0f);
  scoreBack->raycastTarget = false;
  ui::text(&scoreBack->gameObject(), "Caption", "POINTS", {0.0f, 0.5f}, {62, 0}, {100, 40}, 22.0f, {0.75f, 0.88f, 1.0f, 1.0f});
  bc::Text* score = ui::text(&scoreBack->gameObject(), "score", "0", {1.0f, 0.5f}, {-74, 0}, {124, 56}, 34.0f, c::gold,
                             bc::TextAnchor::MiddleRight);
  score->bold = true;
  screen->score = score;

  // The strip sits in the middle of the screen, as wide as a whole number of cards.
  const float contentWidth = 2.0f * kStripEdge + kPitch * static_cast<float>(kPlayableLevelCount) - kGap;
  bc::GameObject* stripSpace =
      kit::region(canvas, "StripSpace", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {0, kViewHeight});
  const float viewWidth = 2.0f * kStripEdge + kPitch * kCardsInView - kGap;
  bc::ScrollView* strip =
      ui::scrollView(stripSpace, "viewportParent", {0.5f, 0.5f}, {0, 0}, {viewWidth, kViewHeight}, {contentWidth, kViewHeight});
  screen->viewportParent = strip;
  auto* wholeCards = stripSpace->addComponent<kit::WholeCardStrip>();
  wholeCards->strip = strip;
  wholeCards->pitch = kPitch;
  wholeCards->edge = kStripEdge;
  wholeCards->gap = kGap;
  wholeCards->margin = kStripMargin;
  // The screen opens at the player's progress; the next level to play stays in view.
  wholeCards->keepInView = std::min(highestFinishedLevel(), kPlayableLevelCount - 1);
  bc::GameObject* content = strip->content.get();
  bc::Selectable* nextLevel = nullptr;
  for (int n = 1; n <= kPlayableLevelCount; ++n) {
    bc::GameObject* card = levelButton(content, strip, n, screen);
    if (n == wholeCards->keepInView + 1) nextLevel = card->getComponent<bc::Selectable>();
  }
  bc::addFocusScope(*canvas, nextLevel, back)->modal = false;

  ui::text(canvas, "Hint", "Tap a level, then Continue. Finish a level to unlock the next.", {0.5f, 0.5f},
           {0, kViewHeight * 0.5f + 16.0f}, {900, 36}, 24.0f, {0.85f, 0.92f, 1.0f, 1.0f});
  bc::Button* go = ui::button(canvas, "continueButton", "CONTINUE", {0.5f, 1.0f}, {0, -62}, {300, 84}, c::buttonGreen, 38.0f);
  kit::bind(go, ref, &LevelSelection::Continue);
  go->gameObject().setActive(false);
  screen->continueButton = &go->gameObject();
  kit::bind(ui::button(canvas, "ShowLeaderBoard", "LEADERBOARD", {0.0f, 1.0f}, {164, -62}, {264, 72}, c::buttonBlue, 26.0f), ref,
            &LevelSelection::ShowLeaderBoard);
}

}  // namespace brine
