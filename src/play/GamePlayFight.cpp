// The fight: the every-frame work while fishing, the fish's pull sweep, the good-time and
// bad-time steps and the reel controls (the slider's events, the keyboard and the mouse wheel).
#include <cmath>
#include <cstdio>

#include "data/GameActions.h"
#include "data/LevelController.h"
#include "play/GamePlay.h"
#include "play/LineLinks.h"
#include "play/PlayRules.h"
#include "play/SecondLevelTutorialController.h"
#include "play/TutorialController.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/ui/UiSystem.h"
#include "shell/AudioController.h"

namespace brine {
namespace {
bc::Canvas* canvasOf(bc::GameObject& o) {
  for (bc::GameObject* p = &o; p; p = p->parent())
    if (auto* c = p->getComponent<bc::Canvas>()) return c;
  return nullptr;
}

// One frame of running game time. The sweep is the fish's pull, so it stands still with the rest
// of the game at time scale 0 (time up) instead of stepping on every drawn frame.
auto gameFrame() {
  return bc::waitUntil([] { return bc::Time::timeScale() > 0.0f; });
}

void setLabel(bc::Text& label, const char* text, int length) {
  if (length < 0) length = 0;
  label.text.assign(text, static_cast<std::size_t>(length));
}

void pop(const bc::Ref<bc::Text>& label) {
  if (bc::Text* t = label.get())
    if (auto* anim = t->gameObject().getComponent<bc::Animator>()) anim->setTrigger("PointFx");
}
}  // namespace

void GamePlay::fightFrame() {
  const float reel = slider ? slider->value() : 0.0f;
  if (bc::GameObject* base = fishingRodBase.get()) base->transform().setLocalEulerAngles({-0.5f, reel * 30.0f, 0.0f});

  bc::GameObject* tip = fishingRodUp.empty() ? nullptr : fishingRodUp[0].get();
  bc::GameObject* end = ropeEnd.get();
  if (distance && tip && end) {
    // The line still out: as cast until the bite; then the length at the bite, wound in as good
    // time adds up toward the landing and paid out again when it is lost, so it falls as the
    // player wins the fight.
    const float length = glm::length(tip->transform().position() - end->transform().position());
    if (!fishfound) lineAtBite_ = length;
    const float out = fishfound ? lineAtBite_ * (1.0f - bc::clamp01(timer / 10.0f)) : length;
    char text[16];
    setLabel(*distance, text, std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::lround(out))));
  }

  if (bc::GameObject* pointer = fishPointer.get(); pointer && end)
    if (bc::Camera* cam = bc::Camera::main())
      if (bc::Canvas* canvas = canvasOf(*pointer)) {
        glm::vec3 screenPoint = cam->worldToScreenPoint(end->transform().position());
        glm::vec2 p = bc::UiSystem::toCanvas(*canvas, {screenPoint.x, screenPoint.y}, bc::screen());
        // The marker hangs from its group's top left, which a banner slot may push down.
        if (bc::GameObject* group = pointer->parent())
          if (auto* area = group->getComponent<bc::UiRect>()) p -= glm::vec2(area->rect.x, area->rect.y);
        pointer->transform().setLocalPosition({p.x, p.y, 0.0f});
      }

  if (bc::Text* health = healthCounterText.get()) {
    char text[16];
    setLabel(*health, text, std::snprintf(text, sizeof text, "%dX", fight.multiplier()));
  }

  const float c = counterDistannceDummy * 0.5f + reel * 0.5f;
  if (catchBar) catchBar->setValue(c);
  fightTrace.record({bc::Time::time(), counterDistannceDummy, reel, c, ropebreaktime, ropetornpredefinedTime, timer,
                     fight.tolerances.bands});
  if (slidercahnged) fight.watchGood(c, bc::Time::frameCount());

  if (fight.landed()) {
    setWandering(end, false);
    if (!bfishCaught) {
      bfishCaught = true;
      if (SecondLevelTutorialController* second = SecondLevelTutorialController::instance.get())
        second->tutorialSecondOn = false;
      startRoutine(FishCaught(), "FishCaught");
    }
  } else {
    faceLineEnd();
  }
}

// Good and bad time are counted one frame after the frame that saw the indicator in the band, a
// step per frame. Rather than a new routine per frame (a coroutine frame allocated per frame),
// the tally keeps the frames that asked for a step and one routine runs the due steps each frame,
// at the place of the frame where those routines would have resumed.
bc::Routine GamePlay::WatchPump() {
  while (true) {
    co_await bc::nextFrame();
    const std::int64_t frame = bc::Time::frameCount();
    while (fight.takeDueGood(frame)) Stopwatch();
    while (fight.takeDueBad(frame)) Failwatch();
  }
}

void GamePlay::Stopwatch() {
  if (fight.countGood(bc::Time::deltaTime())) {
    pop(pointerText);
    const int steps = fight.multiplier();
    if (bc::Text* label = pointerText.get()) {
      if (!tutorialRuns()) {
        char text[16];
        setLabel(*label, text, std::snprintf(text, sizeof text, "%dX", steps));
      } else if (steps == 1) {
        label->text = "Well Done";
      }
    }
  }
  if (bc::Image* fill = fillimage.get()) fill->fillAmount = fight.ringAfterGood();
}

void GamePlay::Failwatch() {
  const FightTally::BadStep step = fight.countBad(bc::Time::deltaTime());
  if (step.penalised) {
    if (bc::Text* label = pointerText.get()) label->text = "-1";
    pop(pointerText);
  }
  if (bc::Image* fill = fillimage.get()) fill->fillAmount = fight.ringAfterBad();
  if (step.torn) {
    fightTrace.markTear(bc::Time::time());
    if (AudioController* audio = AudioController::instance.get()) audio->RopeTornSound(true);
    if (!tutorialRuns()) startRoutine(RopeBreak(), "RopeBreak");
  }
}

// One sweep of the pull a pass of the loop: each sweep waits a frame, then moves the pull by the
// step per frame for 100 / difficulty frames, then turns round. An eased fight moves it slower
// (sweepSpeed) over the same span, so the sweep takes longer but reaches as far.
bc::Routine GamePlay::BarValueUPDown() {
  while (true) {
    co_await gameFrame();
    float travelled = 0.0f;  // frames' worth of steps at the level's speed
    const bool falling = upDown;
    while (100.0f / levelDifficulty() > travelled) {
      co_await gameFrame();
      const float speed = fight.tolerances.sweepSpeed;
      counterDistannceDummy += (falling ? -difficulty : difficulty) * speed;
      travelled += speed;
    }
    upDown = !falling;
    SecondLevelTutorialController* second = SecondLevelTutorialController::instance.get();
    if (second && slidercahnged) {
      bc::Text* hint = second->secondLevelTutorialText.get();
      if (second->tutorialSecondOn && !second->isTouched) {
        setShown(second->hand, true);
        if (hint) {
          hint->text = TutorialController::textAt(6);
          hint->gameObject().setActive(true);
        }
      } else {
        if (hint) hint->text.clear();
        setShown(second->hand, false);
      }
    }
  }
}

void GamePlay::SliderValueChanged(float value) {
  AudioController* audio = AudioController::instance.get();
  if (audio)
    if (auto* reel = audio->rottorAudioSource.get()) reel->setPitch(1.0f + 2.0f * std::fabs(value - oldvalueSlider));
  oldvalueSlider = value;
  if (audio) audio->RottorMovingSound(true);
}

void GamePlay::SliderValueChanged() {
  if (AudioController* audio = AudioController::instance.get())
    if (auto* reel = audio->rottorAudioSource.get()) reel->setLoop(false);
  slidercahnged = true;
  setShown(handImage, false);
}

void GamePlay::RotateRotor() {
  stopRoutine("SecondStep");
  const float c = catchBar ? catchBar->value() : 0.5f;
  spinReel((c - 0.5f) * 95.0f);
}

void GamePlay::EndSliderDrag() {
  if (AudioController* audio = AudioController::instance.get()) audio->RottorMovingSound(false);
}

namespace {
constexpr float kStickDeadZone = 0.2f;  // a resting stick's drift
constexpr float kTriggerWake = 0.05f;  // deeper takes the reel; back under it lets it go
}  // namespace

// --- keyboard, gamepad and mouse wheel -----------------------------------------------------------

void GamePlay::reelTouch(bool down) {
  bc::Slider* reel = slider.get();
  if (!reel) return;
  // By index: the listeners do not change the lists, and a copy would allocate every frame.
  const auto& list = down ? reel->onPointerDown : reel->onPointerUp;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]();
}

void GamePlay::keyboardControls() {
  bc::Input& in = bc::input();
  bc::UiSystem* ui = bc::UiSystem::current();
  if (actions::pressed(Action::CastConfirm))
    if (bc::GameObject* cast = throwButton.get(); cast && cast->activeInHierarchy())
      if (auto* button = cast->getComponent<bc::Button>(); button && button->interactable) button->click();
  // A player who switches away or minimises finds the game paused on return, as if they had
  // pressed the pause button; coming back leaves it to them to resume.
  if (in.focusLost() && !isPaused && !offerShown() && pausebutton && pausebutton->activeInHierarchy()) {
    if (auto* button = pausebutton->getComponent<bc::Button>()) button->click();
    else Pause();
  }
  // A back that closed a page over the play (the store, play options) is spent.
  const bool backSpent = ui && ui->focus().backTaken();
  // Back and Pause both pause, and both resume from the pause panel.
  if ((actions::pressed(Action::Back) || actions::pressed(Action::Pause)) && !offerShown() && !backSpent) {
    if (pausePanel && pausePanel->activeInHierarchy()) {
      bc::GameObject* resume = pausePanel->find("Resume");
      if (auto* button = resume ? resume->getComponent<bc::Button>() : nullptr) button->click();
      else Resume();
    } else if (pausebutton && pausebutton->activeInHierarchy()) {
      if (auto* button = pausebutton->getComponent<bc::Button>()) button->click();
      else Pause();
    }
  }

  bc::Slider* reel = slider.get();
  bool usable = reel && reel->interactable && reel->gameObject().activeInHierarchy();
  if (ui && reel && ui->pressed() == reel) usable = false;  // the pointer has the reel
  const float dt = bc::Time::unscaledDeltaTime();

  const bool up = actions::held(Action::ReelUp);
  const bool down = actions::held(Action::ReelDown);
  // The stick moves the reel at a rate, full tilt as fast as the keys: it springs back to rest,
  // so a stick read as the reel's position would drop the reel each time the thumb eased off.
  const float tilt = actions::axis(Action::ReelStick);
  const float stick = std::fabs(tilt) < kStickDeadZone ? 0.0f : (tilt - std::copysign(kStickDeadZone, tilt)) / (1.0f - kStickDeadZone);
  // The trigger is the reel's position: pressed past a touch it takes the reel, and it holds it
  // until it is back at rest (the reel then at the bottom, as the trigger says); a worn trigger
  // that never quite reads zero still lets go.
  const float trigger = actions::axis(Action::ReelTrigger);
  if (trigger > kTriggerWake) triggerHasReel_ = true;
  if (usable && (up || down || stick != 0.0f || triggerHasReel_)) {
    if (!keyReelHeld_) {
      keyReelHeld_ = true;
      reelTouch(true);
    }
    if (triggerHasReel_) reel->setValue(reel->minValue + trigger * (reel->maxValue - reel->minValue));
    else reel->setValue(reel->value() + (up || down ? (up ? 1.0f : -1.0f) : stick) * 0.9f * dt);
    for (std::size_t i = 0; i < reel->onDrag.size(); ++i)
      if (reel->onDrag[i]) reel->onDrag[i]();
  } else if (keyReelHeld_) {
    keyReelHeld_ = false;
    reelTouch(false);
  }
  if (trigger < kTriggerWake) triggerHasReel_ = false;

  const float wheel = in.scrollDelta();
  if (usable && wheel != 0.0f && !keyReelHeld_) {
    if (!wheelTouch_) {
      wheelTouch_ = true;
      reelTouch(true);
    }
    reel->setValue(reel->value() + wheel * 0.06f);
    for (std::size_t i = 0; i < reel->onDrag.size(); ++i)
      if (reel->onDrag[i]) reel->onDrag[i]();
    wheelIdle_ = 0.0f;
  } else if (wheelTouch_) {
    wheelIdle_ += dt;
    if (wheelIdle_ > 0.35f || !usable) {
      wheelTouch_ = false;
      reelTouch(false);
    }
  }
}

}  // namespace brine
