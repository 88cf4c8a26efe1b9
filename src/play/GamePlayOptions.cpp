// The player's options in the play scene: the fight's tolerances taken from them every frame (so
// a switch flipped in the pause panel holds at once), the catch bar's bands moved to the edges in
// use, and the mark on a level played with the fight eased.
#include "data/GameActions.h"
#include "data/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/UiSystem.h"
#include "data/PlayOptions.h"
#include "play/GamePlay.h"
#include "play/PlayRules.h"
#include "play/Timer.h"
#include "platform/core/Math.h"
#include "shell/AudioController.h"

namespace brine {
namespace {
// Reel travel per second of the one-button reel, up while held and down when let go: the full
// reel in 1.25 s, a little quicker than the level-1 fish sweeps the bar (1.65 s), so a player who
// holds while the marker sinks and lets go while it rises keeps it in the green.
constexpr float kOneButtonRate = 0.8f;

// The caption's line sits in a dark box, shown and hidden with it.
bc::GameObject& captionBox(bc::Text& line) {
  bc::GameObject* box = line.gameObject().parent();
  return box ? *box : line.gameObject();
}
}  // namespace

void GamePlay::applyPlayOptions() {
  const PlayOptions& options = PlayOptions::current();
  fight.tolerances = fightTolerances(options.relaxedFight, options.noLineBreaks);
  if (options.assists())
    if (LevelController* lc = LevelController::instance.get()) lc->levelAssisted = true;
  showBandEdges(fight.tolerances.bands);
}

void GamePlay::showBandEdges(const CatchBandEdges& edges) {
  if (edges == shownBands_) return;
  bc::Slider* bar = catchBar.get();
  bc::GameObject* bands = bar ? bar->gameObject().find("Bands") : nullptr;
  if (!bands) return;
  shownBands_ = edges;
  const std::array<BandSpan, 5> spans = bandSpans(edges);
  std::size_t i = 0;
  for (const auto& band : bands->children()) {
    if (i >= spans.size()) break;
    if (auto* rect = band->getComponent<bc::UiRect>()) {
      rect->anchorMin.y = 1.0f - spans[i].to;
      rect->anchorMax.y = 1.0f - spans[i].from;
    }
    ++i;
  }
}

void GamePlay::oneButtonReel() {
  const bool on = PlayOptions::current().oneButtonReel;
  bc::Slider* reel = slider.get();
  const bool usable = on && reel && reel->interactable && reel->gameObject().activeInHierarchy() && !isPaused;
  bc::Button* button = holdToReel.get();
  if (button && button->gameObject().activeSelf() != usable) button->gameObject().setActive(usable);
  if (!usable) {
    if (oneButtonHeld_) {
      oneButtonHeld_ = false;
      reelTouch(false);
    }
    return;
  }
  bc::UiSystem* ui = bc::UiSystem::current();
  if (ui && ui->pressed() == reel) return;  // the pointer has the reel itself
  bc::GameObject* cast = throwButton.get();
  const bool castShowing = cast && cast->activeInHierarchy();
  const bool held = (actions::held(Action::HoldReel) && !castShowing) || (ui && button && ui->pressed() == button);
  if (held != oneButtonHeld_) {
    oneButtonHeld_ = held;
    reelTouch(held);
  }
  const float before = reel->value();
  reel->setValue(before + (held ? 1.0f : -1.0f) * kOneButtonRate * bc::Time::unscaledDeltaTime());
  if (held && reel->value() != before)
    for (std::size_t i = 0; i < reel->onDrag.size(); ++i)
      if (reel->onDrag[i]) reel->onDrag[i]();
}

void GamePlay::tapToGrabReel() {
  const bool on = PlayOptions::current().tapToGrabReel;
  bc::Slider* reel = slider.get();
  const bool usable = on && reel && reel->interactable && reel->gameObject().activeInHierarchy() && !isPaused;
  if (!usable) {
    if (reelGrabbed_) {
      reelGrabbed_ = false;
      reelTouch(false);
    }
    return;
  }
  bc::Input& in = bc::input();
  bc::UiSystem* ui = bc::UiSystem::current();
  const std::int64_t frame = bc::Time::frameCount();
  if (!reelGrabbed_) {
    if (in.pointerDown() && ui && ui->pressed() == reel) {
      reelGrabbed_ = true;
      reelGrabbedAt_ = frame;
    }
    return;
  }
  if (in.pointerDown() && frame != reelGrabbedAt_) {
    reelGrabbed_ = false;
    reelTouch(false);
    return;
  }
  if (ui && ui->pressed() == reel) return;  // dragged as usual while the press lasts
  bc::Canvas* canvas = nullptr;
  for (bc::GameObject* p = &reel->gameObject(); p && !canvas; p = p->parent()) canvas = p->getComponent<bc::Canvas>();
  if (!canvas) return;
  const float before = reel->value();
  reel->setValue(reel->valueAt(bc::UiSystem::toCanvas(*canvas, in.pointerPosition(), bc::screen())));
  if (reel->value() != before)
    for (std::size_t i = 0; i < reel->onDrag.size(); ++i)
      if (reel->onDrag[i]) reel->onDrag[i]();
}

void GamePlay::fightAudioCue() {
  bc::AudioSource* tone = cueTone.get();
  bc::AudioSource* band = cueBand.get();
  bc::AudioSource* pulse = cueStrain.get();
  if (!tone || !band || !pulse) return;
  if (cueSoundSwitch_ < 0) {
    // The sound switch lives in the main menu, so it holds for the whole play scene; reading it
    // once keeps the store out of the frame.
    AudioController* audio = AudioController::instance.get();
    cueSoundSwitch_ = !audio || audio->IsSoundOn() ? 1 : 0;
  }
  const bool on =
      PlayOptions::current().audioCue && cueSoundSwitch_ == 1 && fishfound && !bfishCaught && !isPaused && catchBar;
  if (!on && tone->mute() && band->mute() && pulse->mute()) return;  // silent, as it was
  if (on && !tone->isPlaying()) {
    // Started once; from then on muted rather than stopped, so a loop never restarts mid-wave.
    tone->play();
    band->play();
    pulse->play();
  }
  const float c = catchBar ? bc::clamp01(catchBar->value()) : 0.0f;
  tone->setPitch(1.0f + c);  // one octave over the bar
  tone->setMute(!on);
  band->setMute(!on || catchBand(c, fight.tolerances.bands) != CatchBand::Good);
  // A practice line without real strain has no limit to near.
  const float share = fight.strainLimit > 0.0f && fight.strainLimit < 1e30f ? bc::clamp01(fight.strain / fight.strainLimit) : 0.0f;
  pulse->setPitch(1.0f + 3.0f * share);  // one pulse a second, four at the limit
  pulse->setMute(!on || share <= 0.0f);
}

void GamePlay::showCaption(const char* text) {
  bc::Text* line = caption.get();
  if (!line) return;
  line->text = text;
  captionBox(*line).setActive(true);
  captionShownAt_ = bc::Time::unscaledTime();
}

// Each event is seen as a change of the fight's state since the last frame, so the captions need
// no hook in the code that plays the sounds.
void GamePlay::fightCaptions() {
  const bool on = PlayOptions::current().captions;
  const bool torn = bfishCaught && !fight.landed();
  const bool landed = bfishCaught && fight.landed();
  const float share = fight.strainLimit > 0.0f && fight.strainLimit < 1e30f ? fight.strain / fight.strainLimit : 0.0f;
  const bool strained = share >= 0.6f;
  const Timer* levelClock = clock();
  const bool clockLow = levelClock && !practising() && levelClock->timeLeft > 0.0f && levelClock->timeLeft <= 10.0f;
  if (on) {
    if (fishfound && !captionBite_) showCaption("[A fish bites]");
    if (strained && !captionStrain_ && !bfishCaught) showCaption("[The line strains]");
    if (bfishCaught && !captionEnded_) showCaption(landed ? "[Fish landed]" : torn ? "[The line snaps]" : "");
    if (clockLow && !captionClock_) showCaption("[Time almost up]");
  }
  captionBite_ = fishfound;
  captionStrain_ = strained;
  captionEnded_ = bfishCaught;
  captionClock_ = clockLow;
  if (bc::Text* line = caption.get())
    if (captionBox(*line).activeSelf() && (!on || bc::Time::unscaledTime() - captionShownAt_ > 2.0f))
      captionBox(*line).setActive(false);
}

}  // namespace brine
