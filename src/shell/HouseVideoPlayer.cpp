/*
 * Builds and runs a timed advert made of ordinary UI nodes. buildHouseVideo() assembles the canvas
 * and hands its parts to a player component, whose update() advances elapsed_ and lets refresh()
 * derive the countdown, bar and slide from it. Closing by the button and being destroyed both end
 * in report(), which passes on the first outcome only.
 */
#include "shell/HouseVideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/UiBuilder.h"
#include "platform/core/Engine.h"

namespace brine {

// Records where the builder placed the fish before update() first moves it, and fills in the texts
// that were built empty.
void HouseVideoPlayer::start() {
  if (fish) fishHome_ = fish->transform().localPosition();
  refresh();
}

void HouseVideoPlayer::update() {
  // The video runs on its own clock: it goes on while the game is paused beneath it.
  elapsed_ = std::min(lengthSeconds, elapsed_ + bc::Time::unscaledDeltaTime());
  if (fish) {
    const float t = bc::Time::unscaledTime();
    // Offsets the fixed home position instead of the last one, so the swing of 360 sideways and 18
    // up and down never drifts.
    fish->transform().setLocalPosition(fishHome_ + glm::vec3(std::sin(t * 0.9f) * 360.0f, std::sin(t * 2.3f) * 18.0f, 0.0f));
    // Nose first both ways: the parts swap sides when it turns.
    const float facing = std::cos(t * 0.9f) >= 0.0f ? 1.0f : -1.0f;
    // Taking the absolute value first makes this repeatable every frame. Facing right, the tail
    // sits at -86 and the eye at 72; facing left, they become 86 and -72.
    for (int i = 0; i < fish->childCount(); ++i) {
      bc::Transform& part = fish->child(i)->transform();
      glm::vec3 p = part.localPosition();
      p.x = std::abs(p.x) * (i == 1 ? -facing : facing);  // child 1 is the tail
      part.setLocalPosition(p);
    }
  }
  refresh();
}

void HouseVideoPlayer::refresh() {
  const float left = std::max(0.0f, lengthSeconds - elapsed_);
  // Rounds up, so 0.2 s left still shows 1 and "Collect" waits until the whole length has run.
  const int second = static_cast<int>(std::ceil(left));
  if (second != shownSecond_) {
    shownSecond_ = second;
    if (countdownText) countdownText->text = second > 0 ? "Reward in " + std::to_string(second) + " s" : "Reward earned!";
    if (closeLabel) closeLabel->text = second > 0 ? "Skip" : "Collect";
  }
  if (progressFill) progressFill->fillAmount = lengthSeconds > 0.0f ? elapsed_ / lengthSeconds : 1.0f;
  if (!slides.empty() && slideText) {
    // The slides wrap round: with four of them and slideSeconds at 4, second 17 gives 4 and so
    // slide 0 again. The floor of 0.5 avoids a division by zero.
    const int slide = static_cast<int>(elapsed_ / std::max(slideSeconds, 0.5f)) % static_cast<int>(slides.size());
    if (slide != shownSlide_) {
      shownSlide_ = slide;
      slideText->text = slides[static_cast<std::size_t>(slide)];
    }
  }
}

void HouseVideoPlayer::CloseVideo() {
  // Must report before destroying, or the Skipped from onDestroy() would get in first and cost a
  // finished viewer the reward.
  report(finished() ? bc::VideoOutcome::Finished : bc::VideoOutcome::Skipped);
  bc::destroy(&gameObject());
}

void HouseVideoPlayer::onDestroy() {
  // Taken down by something else (the end of the run): counts as closed early.
  report(bc::VideoOutcome::Skipped);
}

void HouseVideoPlayer::report(bc::VideoOutcome outcome) {
  if (reported_) return;
  // Set before the callback runs, so a callback that leads back here cannot report twice.
  reported_ = true;
  if (onClosed) onClosed(outcome);
}

HouseVideoPlayer* buildHouseVideo(float lengthSeconds, bc::RewardedVideoClient::ResultCallback onClosed) {
  bc::Engine* engine = bc::Engine::current();
  // onClosed is not called in this case; the caller has to handle the null, as
  // HouseVideoClient::show() does by reporting a failure.
  if (!engine) return nullptr;
  namespace c = ui::colors;
  // Built as one batch so the player wakes with its fields set.
  bc::Scene* previousTarget = engine->buildTarget();
  // The previous target is put back at the end, so whatever is built next still lands in its own
  // scene.
  engine->setBuildTarget(&engine->persistentScene());
  engine->beginBuild();

  bc::GameObject* root = ui::canvas("HouseVideo", 900);
  ui::panel(root, "Backdrop", {0.02f, 0.11f, 0.21f, 1.0f}, 0.0f, 0.0f);
  bc::Image* sea = ui::image(root, "Sea", {0.05f, 0.33f, 0.52f, 1.0f}, {0.5f, 1.0f}, {0, -180}, {1280, 360});
  sea->raycastTarget = false;
  for (int i = 0; i < 3; ++i)
    ui::image(root, "Crest" + std::to_string(i), {1.0f, 1.0f, 1.0f, 0.08f}, {0.5f, 1.0f},
              {(i % 2 ? 160.0f : -120.0f), -320.0f + 70.0f * static_cast<float>(i)}, {700.0f + 150.0f * static_cast<float>(i), 8}, 4.0f)
        ->raycastTarget = false;

  bc::Image* badge = ui::image(root, "Badge", c::gold, {0.0f, 0.0f}, {70, 44}, {84, 40}, 10.0f);
  ui::text(&badge->gameObject(), "Text", "AD", {0.5f, 0.5f}, {0, 0}, {84, 40}, 24.0f, c::textDark);
  ui::text(root, "Title", "Brinecast Tackle Shop", {0.5f, 0.0f}, {0, 110}, {1000, 80}, 58.0f, c::gold);
  bc::Text* slide = ui::text(root, "Slide", "", {0.5f, 0.0f}, {0, 230}, {1040, 110}, 38.0f);

  bc::GameObject* fish = ui::node(root, "Fish", {0.5f, 1.0f}, {0, -250}, {220, 90});
  bc::Image* body = ui::image(fish, "Body", {1.0f, 0.62f, 0.18f, 1.0f}, {0.5f, 0.5f}, {20, 0}, {170, 84}, 42.0f);
  body->raycastTarget = false;
  bc::Image* tail = ui::image(fish, "Tail", {0.93f, 0.47f, 0.12f, 1.0f}, {0.5f, 0.5f}, {-86, 0}, {60, 70}, 14.0f);
  tail->raycastTarget = false;
  ui::image(fish, "Eye", c::textDark, {0.5f, 0.5f}, {72, -12}, {16, 16}, 8.0f)->raycastTarget = false;

  bc::Text* countdown = ui::text(root, "Countdown", "", {0.5f, 1.0f}, {0, -104}, {600, 50}, 32.0f);
  ui::image(root, "Progress", {0.0f, 0.0f, 0.0f, 0.45f}, {0.5f, 1.0f}, {0, -56}, {900, 22}, 11.0f);
  // Slightly smaller than the track beneath it, which leaves a rim of 4 at each end and 3 above
  // and below.
  bc::Image* fill = ui::image(root, "ProgressFill", c::buttonGreen, {0.5f, 1.0f}, {0, -56}, {892, 16}, 8.0f);
  fill->fill = bc::ImageFill::Horizontal;
  fill->fillAmount = 0.0f;
  fill->raycastTarget = false;

  bc::Button* close = ui::button(root, "CloseVideo", "Skip", {1.0f, 0.0f}, {-110, 50}, {180, 64}, c::buttonBlue, 28.0f);

  // Sits on the canvas root, so destroying its own object takes the whole advert down.
  auto* player = root->addComponent<HouseVideoPlayer>();
  player->lengthSeconds = lengthSeconds;
  player->onClosed = std::move(onClosed);
  player->slides = {"Stronger lines. Bigger catches.", "Twenty rods, from the old bamboo to the Trigger Rod.",
                    "Thirteen baits no fish can pass by.", "Watch to the end and the coins are yours."};
  player->slideText = slide;
  player->countdownText = countdown;
  player->progressFill = fill;
  player->fish = fish;
  player->closeButton = close;
  if (bc::GameObject* label = close->gameObject().find("Text")) player->closeLabel = label->getComponent<bc::Text>();
  // The listener tests this reference before use, so a press after the player has gone does
  // nothing.
  bc::Ref<HouseVideoPlayer> ref = player;
  close->addListener([ref] {
    if (ref) ref->CloseVideo();
  });

  engine->endBuild();
  engine->setBuildTarget(previousTarget);
  return player;
}

}  // namespace brine
