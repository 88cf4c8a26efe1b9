/*
 * Builds the level-picking screen in code: a camera, a canvas, a sideways strip with one button
 * per playable level, and the buttons around it. The LevelSelection behaviour is created first
 * because levelButton files each finished button in it and the click bindings need a Ref to it.
 * Each strip button carries its own Level, which receives the press, and an Animator holding the
 * two clips from pickClip. Widgets are handed over through public fields of Level and
 * LevelSelection.
 */
#include "content/scenes/LevelSelectionScene.h"

#include <string>

#include "content/UiBuilder.h"
#include "content/pictures/ProgressPictures.h"
#include "content/scenes/ProgressSceneKit.h"
#include "data/LevelTable.h"
#include "platform/core/Animator.h"
#include "progress/Level.h"
#include "progress/LevelSelection.h"

namespace brine {
namespace {

namespace c = ui::colors;

constexpr glm::vec2 kButtonSize{180, 250};
// Distance between button centres, so it has to stay above the 180 width: 210 leaves a gap of 30.
// The strip's content width is worked out from it too.
constexpr float kSpacing = 210.0f;

// "Clicked" lifts the picked button a little and lights it; "reverse" sets it back down.
bc::AnimClip pickClip(bool picked) {
  bc::AnimClip clip;
  clip.name = picked ? "LevelClicked" : "LevelReverse";
  const glm::vec3 rest{1.0f, 1.0f, 1.0f}, lifted{1.12f, 1.12f, 1.0f};
  bc::AnimTrack scale{"", bc::AnimProperty::LocalScale, {}, true};
  // Rises past the target and settles: 1.12 * 1.04 is about 1.165 at 0.12 s, then 1.12 at 0.2 s.
  // The reverse clip starts from that same lifted scale, so the two join without a jump.
  scale.keys = picked ? std::vector<bc::AnimKey>{{0.0f, rest}, {0.12f, lifted * 1.04f}, {0.2f, lifted}}
                      : std::vector<bc::AnimKey>{{0.0f, lifted}, {0.15f, rest}};
  // The target has to match the name of the gold frame made in levelButton, or the clip has
  // nothing to switch.
  bc::AnimTrack glow{"Picked", bc::AnimProperty::Active, {{0.0f, glm::vec3(picked ? 1.0f : 0.0f)}}, false};
  clip.tracks = {scale, glow};
  return clip;
}

bc::GameObject* levelButton(bc::GameObject* strip, int number, LevelSelection* screen) {
  // Level 1 is centred at 20 + 90 = 110 from the strip's left edge and level 2 at 320; numbers
  // start at 1, hence the minus one.
  const glm::vec2 pos{20.0f + kButtonSize.x * 0.5f + kSpacing * static_cast<float>(number - 1), 0.0f};
  bc::Image* back = kit::card(strip, std::to_string(number), {0.0f, 0.5f}, pos, kButtonSize, c::panelLight);
  bc::GameObject* button = &back->gameObject();
  auto* press = button->addComponent<bc::Button>();
  press->targetGraphic = back;

  // A clear image with just an outline, 14 larger than the button and so 7 beyond it on each side,
  // which still fits the gap to the next one.
  bc::Image* picked =
      ui::image(button, "Picked", {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.5f}, {0, 0}, kButtonSize + glm::vec2(14), 28.0f);
  picked->outlineColor = c::gold;
  picked->outlineWidth = 6.0f;
  // The frame covers the whole button, so it must not catch the press meant for it.
  picked->raycastTarget = false;
  picked->gameObject().setActive(false);
  ui::text(button, "Caption", "LEVEL", {0.5f, 0.0f}, {0, 34}, {160, 36}, 24.0f, {0.75f, 0.88f, 1.0f, 1.0f});
  bc::Text* number_ = ui::text(button, "Number", std::to_string(number), {0.5f, 0.0f}, {0, 105}, {160, 100}, 84.0f, c::text);
  number_->bold = true;
  number_->outlineColor = {0.02f, 0.17f, 0.32f, 0.8f};
  number_->outlineWidth = 4.0f;
  bc::Image* clock = ui::image(button, "TimeBack", {0.0f, 0.0f, 0.0f, 0.35f}, {0.5f, 1.0f}, {0, -40}, {150, 44}, 22.0f);
  clock->raycastTarget = false;
  bc::Text* time = ui::text(button, "levelText", "", {0.5f, 1.0f}, {0, -40}, {150, 40}, 26.0f, c::gold);

  bc::Image* lockShade = ui::panel(button, "Lock", {0.02f, 0.06f, 0.1f, 0.72f}, 0.0f, 22.0f);
  lockShade->raycastTarget = false;
  kit::picture(&lockShade->gameObject(), "LockIcon", {0.5f, 0.5f}, {0, -6}, {96, 96}, pictures::kLock);

  auto* level = button->addComponent<Level>();
  level->levelno = number;
  level->levelText = time;
  level->lockObj.emplace_back(&lockShade->gameObject());
  auto* animator = button->addComponent<bc::Animator>();
  animator->addClip("Clicked", pickClip(true));
  animator->addClip("reverse", pickClip(false));
  kit::bind(press, bc::Ref<Level>(level), &Level::ClickButton);
  // The caller goes through the numbers upwards, so level n ends up at index n - 1.
  screen->levelbuttons.emplace_back(button);
  return button;
}

}  // namespace

void buildLevelSelectionScene(bc::Scene&) {
  kit::screenCamera();
  auto* screen = bc::GameObject::create("LevelSelection")->addComponent<LevelSelection>();
  bc::Ref<LevelSelection> ref = screen;
  bc::GameObject* canvas = kit::screenCanvas("LevelSelectionCanvas");

  kit::bind(ui::button(canvas, "Back", "BACK", {0.0f, 0.0f}, {100, 52}, {160, 66}, c::buttonBlue, 28.0f), ref,
            &LevelSelection::Back);
  bc::Text* title = ui::text(canvas, "Title", "CHOOSE A LEVEL", {0.5f, 0.0f}, {0, 60}, {700, 80}, 58.0f, c::text);
  title->bold = true;
  title->outlineColor = {0.02f, 0.17f, 0.32f, 0.8f};
  title->outlineWidth = 4.0f;

  bc::Image* scoreBack = ui::image(canvas, "Score", {0.0f, 0.0f, 0.0f, 0.38f}, {1.0f, 0.0f}, {-160, 52}, {260, 64}, 32.0f);
  scoreBack->raycastTarget = false;
  ui::text(&scoreBack->gameObject(), "Caption", "POINTS", {0.0f, 0.5f}, {62, 0}, {100, 40}, 22.0f, {0.75f, 0.88f, 1.0f, 1.0f});
  bc::Text* score = ui::text(&scoreBack->gameObject(), "score", "0", {1.0f, 0.5f}, {-70, 0}, {130, 56}, 34.0f, c::gold,
                             bc::TextAnchor::MiddleRight);
  score->bold = true;
  screen->score = score;

  const glm::vec2 viewSize{1240, 330};
  // With 10 levels this gives 20 + 2100 + 10 = 2130, while the last button ends at 2090, so the
  // strip can scroll a little past it.
  const float contentWidth = 20.0f + kSpacing * static_cast<float>(kPlayableLevelCount) + 10.0f;
  bc::ScrollView* strip = ui::scrollView(canvas, "viewportParent", {0.5f, 0.0f}, {0, 355}, viewSize, {contentWidth, viewSize.y});
  screen->viewportParent = strip;
  bc::GameObject* content = strip->content.get();
  for (int n = 1; n <= kPlayableLevelCount; ++n) levelButton(content, n, screen);

  ui::text(canvas, "Hint", "Tap a level, then Continue. Finish a level to unlock the next.", {0.5f, 1.0f}, {0, -150}, {900, 40},
           26.0f, {0.85f, 0.92f, 1.0f, 1.0f});
  bc::Button* go = ui::button(canvas, "continueButton", "CONTINUE", {0.5f, 1.0f}, {0, -70}, {320, 90}, c::buttonGreen, 40.0f);
  kit::bind(go, ref, &LevelSelection::Continue);
  // Starts hidden; LevelSelection gets the whole object, not just the Button, so it can switch it
  // on.
  go->gameObject().setActive(false);
  screen->continueButton = &go->gameObject();
  kit::bind(ui::button(canvas, "ShowLeaderBoard", "LEADERBOARD", {0.0f, 1.0f}, {170, -70}, {280, 76}, c::buttonBlue, 26.0f), ref,
            &LevelSelection::ShowLeaderBoard);
}

}  // namespace brine
