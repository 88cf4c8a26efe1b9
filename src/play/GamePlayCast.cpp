// The cast and the wait for the bite: StartFishing, Firststep, SecondStep with the underwater
// view and the closing level's teaser, and the bite itself.
#include <string>

#include "data/LevelController.h"
#include "play/GamePlay.h"
#include "play/LineLinks.h"
#include "play/Timer.h"
#include "play/TutorialController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Light.h"
#include "platform/render/Texture.h"
#include "shell/AudioController.h"

namespace brine {
namespace {
// Runs the play from the throw button to the start of the fight as a chain: StartFishing starts
// Firststep, Firststep starts SecondStep, and SecondStep calls Bite unless the closing level ends
// the play first. The steps are coroutines timed by fixed waits, so scene objects, singletons and
// the level are looked up again after a wait and tested for null. Bite raises fishfound and starts
// the pull sweep, after which the fight code takes over, while SecondStep keeps turning the reel
// until it is stopped by name.
bc::Text* textOf(bc::GameObject* o) { return o ? o->getComponent<bc::Text>() : nullptr; }

void setTrigger(const bc::Ref<bc::Animator>& animator, const char* trigger) {
  if (bc::Animator* a = animator.get()) a->setTrigger(trigger);
}
}  // namespace

// Fills one tile per task, up to the shorter of the two lists; tiles beyond the last task are left
// as they are. The labels and the logo are found by child position (4, 2 and 1), so reordering a
// tile's children puts the values in the wrong place.
void GamePlay::showTaskTiles() {
  const LevelObjective* current = level();
  if (!current) return;
  const LevelObjective& L = *current;
  for (std::size_t i = 0; i < L.allTask.size() && i < fishObjective.size(); ++i) {
    bc::GameObject* tile = fishObjective[i].get();
    if (!tile) continue;
    const ObjectiveTask& task = L.allTask[i];
    if (bc::Text* required = textOf(tile->child(4))) required->text = std::to_string(task.totalFish);
    if (bc::Text* caught = textOf(tile->child(2))) caught->text = std::to_string(task.collectedFish);
    if (bc::GameObject* logo = tile->child(1))
      if (auto* image = logo->getComponent<bc::Image>())
        image->sprite = bc::Resources::load<bc::Texture>("FishObjectiveLogo/" + std::to_string(resourceNumber(task.fishtype)));
    tile->setActive(true);
  }
}

void GamePlay::StartFishing() {
  if (startfishing) return;  // the throw button hides itself; a second press (key) is ignored
  Timer* levelClock = clock();
  // The tutorial runs without the level clock, which is why SecondStep also checks for it before
  // restarting the clock.
  if (const LevelObjective* L = level(); L && !tutorialRuns() && levelClock) levelClock->StartTimer(L->totaltime);
  // keyboardControls pauses only while this button is active, so hiding it shuts out the keys as
  // well until Bite shows it again.
  setShown(pausebutton, false);
  AudioController* audio = AudioController::instance.get();
  if (audio) {
    audio->ButtonClickSound();
    audio->RodSwingSound(true);
  }
  showTaskTiles();
  startfishing = true;
  // Firststep switches this animator off once the throw is over, so it has to be on again before
  // the RodThrow trigger below.
  if (bc::Animator* rodAnimator = fishingRodPoleAnimator.get()) rodAnimator->setEnabled(true);
  bc::logLine("New");
  setTrigger(cameraAnimator, "CamStartNew");
  setTrigger(cameraAnimator2, "CamStartNew");
  setTrigger(fishingRodPoleAnimator, "RodThrow");
  if (TutorialController* tutorial = TutorialController::instance.get()) {
    tutorial->counter = 1;
    if (tutorial->tutorialText) tutorial->tutorialText->text.clear();
    setShown(tutorial->hand, false);
    bc::logLine("Hand Off");
  }
  setShown(throwButton, false);
  startRoutine(Firststep(), "Firststep");
}

// Turns by an amount relative to the present pose, the same for handle and rotor so they stay in
// step. Callers pass a fixed 10 degrees a frame, or in RotateRotor an amount scaled from the catch
// bar: a bar at 0.75 gives 23.75 degrees, one at 0.5 gives none.
void GamePlay::spinReel(float degrees) {
  if (bc::GameObject* h = handleOfRotor.get()) h->transform().rotate({0.0f, 0.0f, degrees});
  if (bc::GameObject* r = rotor.get()) r->transform().rotate({0.0f, 0.0f, degrees});
}

// Switches the camera components and leaves their objects active, so the animators can still be
// given triggers.
void GamePlay::setCamerasEnabled(bool enabled) {
  for (const auto* animator : {&cameraAnimator, &cameraAnimator2})
    if (bc::Animator* a = animator->get())
      if (auto* cam = a->gameObject().getComponent<bc::Camera>()) cam->setEnabled(enabled);
}

bc::Routine GamePlay::Firststep() {
  co_await bc::waitSeconds(0.5f);
  if (bc::GameObject* bait = biatAtStart.get())
    if (auto* anim = bait->getComponent<bc::Animator>()) {
      anim->setEnabled(true);
      anim->setTrigger("Throw");
    }
  co_await bc::waitSeconds(1.0f);
  setShown(rippleEffect, true);
  co_await bc::waitSeconds(0.5f);
  if (AudioController* audio = AudioController::instance.get()) audio->DropInWaterSound(true);
  setShown(waterspitEffect, true);
  co_await bc::waitSeconds(0.5f);
  // Swaps the line used for the throw for the one in the water, whose slack SecondStep later draws
  // in; the bait of the throw goes with it.
  setRendererOn(ropeFirst.get(), false);
  setRendererOn(rope.get(), true);
  setShown(biatAtStart, false);
  if (bc::Animator* rodAnimator = fishingRodPoleAnimator.get()) rodAnimator->setEnabled(false);
  if (TutorialController* tutorial = TutorialController::instance.get())
    if (tutorial->tutorialText) tutorial->tutorialText->text = TutorialController::textAt(1);
  // Counted in frames, not seconds: 300 frames of 10 degrees make 3000 degrees of reel, about 5
  // seconds at 60 frames a second.
  for (int frame = 0; frame < 300; ++frame) {
    co_await bc::nextFrame();
    if (AudioController* audio = AudioController::instance.get()) audio->RottorMovingSound(true);
    spinReel(10.0f);
  }
  if (TutorialController* tutorial = TutorialController::instance.get())
    if (tutorial->tutorialText) tutorial->tutorialText->text.clear();
  bc::logLine("NEW SCENE1");
  // RotateRotor stops this routine by the same name, so the two strings must stay equal.
  startRoutine(SecondStep(), "SecondStep");
}

// Hides the panel's children one by one, since hiding the panel itself would take the warning with
// it. Only direct children are compared, so the warning must sit directly under the panel; with no
// pointerText everything is hidden.
void GamePlay::hidePlayWidgetsButWarning() {
  bc::GameObject* panel = gameplaypanel.get();
  if (!panel) return;
  const bc::GameObject* warning = pointerText ? &pointerText->gameObject() : nullptr;
  for (int i = 0; i < panel->childCount(); ++i)
    if (bc::GameObject* widget = panel->child(i); widget && widget != warning) widget->setActive(false);
}

void GamePlay::ShowWarning() {
  if (bc::Text* label = pointerText.get()) {
    label->text = "Watch Out";
    if (auto* anim = label->gameObject().getComponent<bc::Animator>()) anim->setTrigger("TextFx");
  }
}

bc::Routine GamePlay::SecondStep() {
  // Copied once so that every lookup in this routine means the same task, even if randomnumber
  // changes during the waits.
  const int taskIndex = randomnumber;
  // Finds the task afresh on each call, so no pointer into allTask is kept across a wait. Returns
  // null without a level or for an index out of range, and the cast then goes on as one without an
  // underwater view.
  auto task = [this, taskIndex]() -> ObjectiveTask* {
    LevelObjective* L = level();
    if (!L || taskIndex < 0 || taskIndex >= static_cast<int>(L->allTask.size())) return nullptr;
    return &L->allTask[static_cast<std::size_t>(taskIndex)];
  };
  ObjectiveTask* t = task();
  const bool underwater = t && t->underwaterOn_Off;
  const bool alreadySeen = t && t->underwaterStatus;

  // A task whose underwater view has been seen takes neither branch and goes straight to Bite,
  // without wait or warning.
  if (!underwater) {
    co_await bc::waitSeconds(5.75f);
    if (const LevelObjective* L = level(); L && L->levelnumber == 21) {
      // The closing level: the teaser, then back to level selection; no bite follows. Of the
      // play widgets only the warning stays: the teaser has the screen to itself.
      hidePlayWidgetsButWarning();
      ShowWarning();
      co_await bc::waitSeconds(0.25f);
      setShown(rippleEffect, false);
      setTrigger(cameraAnimator, "CamStart");
      setTrigger(cameraAnimator2, "CamStart");
      co_await bc::waitSeconds(2.0f);
      setShown(sharkAnim, true);
      for (const auto* animator : {&cameraAnimator, &cameraAnimator2})
        if (bc::Animator* a = animator->get()) a->gameObject().setActive(false);
      setRendererOn(rope.get(), false);
      co_await bc::waitSeconds(5.75f);
      setShown(newLevelComingSoonText, true);
      co_await bc::waitSeconds(5.0f);
      MainmenuBack();
      // Leaves before Bite, so fishfound is not set here and no pull sweep starts.
      co_return;
    }
    ShowWarning();
  } else if (!alreadySeen) {
    co_await bc::waitSeconds(5.75f);
    setTrigger(cameraAnimator, "CamStart");
    setTrigger(cameraAnimator2, "CamStart");
    co_await bc::waitSeconds(2.0f);
    setShown(light, false);
    setShown(gameplaypanel, false);
    setCamerasEnabled(false);
    bc::RenderSettings::setSkybox(nullptr);
    setShown(underwaterSceneObject, true);
    // The 6.75 seconds of the view are not charged to the player: the clock stops here and
    // restarts from timeLeft, not from the level's full time.
    if (Timer* levelClock = clock()) levelClock->StopTimer();
    co_await bc::waitSeconds(6.75f);
    if (Timer* levelClock = clock(); levelClock && !tutorialRuns()) levelClock->StartTimer(levelClock->timeLeft);
    setShown(gameplaypanel, true);
    setShown(underwaterSceneObject, false);
    setCamerasEnabled(true);
    bc::RenderSettings::setSkybox(levelSkyboxMat);
    setShown(light, true);
    setTrigger(cameraAnimator, "BackToNorm");
    setTrigger(cameraAnimator2, "BackToNorm");
    co_await bc::waitSeconds(0.25f);
    ShowWarning();
    // Marked only after the view has played through, so a routine stopped earlier leaves it to be
    // shown again.
    if (ObjectiveTask* seen = task()) seen->underwaterStatus = true;
  }

  Bite();
  // The reel turns while the line is drawn taut; the curve keeps its slack at 0 or more, so this
  // goes on until the first drag of the reel, a line break or the end of the scene stops it.
  while (lineSlack(rope.get(), 0) >= 0.0f) {
    co_await bc::nextFrame();
    spinReel(10.0f);
    setLineSlack(rope.get(), 0, lineSlack(rope.get(), 0) - 0.05f);
  }
}

void GamePlay::Bite() {
  bc::logLine("Start Scene Change");
  if (AudioController* audio = AudioController::instance.get()) {
    if (auto* reel = audio->rottorAudioSource.get()) reel->setLoop(true);
    audio->RottorMovingSound(true);
  }
  if (!tutorialRuns()) setShown(handImage, true);
  setShown(timeUi, !practising());
  if (LevelController* lc = LevelController::instance.get()) lc->IsContinue = false;
  if (healthCounterText) healthCounterText->gameObject().setActive(true);
  for (const auto& segment : fishingRodUp) setBodyGravity(segment.get(), true);
  // From here fightFrame stops measuring the line and works from the last length it took: with
  // timer at 4, the distance label shows 60% of that length.
  fishfound = true;
  fightStartedAt = bc::Time::time();
  fightTrace.clear();
  setShown(rippleEffect, false);
  setShown(fishPointer, true);
  setWandering(ropeEnd.get(), true);
  // Only one of the two sweeps may run.
  if (tutorialRuns()) startRoutine(TutorialBarUpDown(), "TutorialBarUpDown");
  else startRoutine(BarValueUPDown(), "BarValueUPDown");
  if (slider) slider->gameObject().setActive(true);
  if (AudioController* audio = AudioController::instance.get()) audio->backGroundMusicPlay(2);
  if (!tutorialRuns()) setShown(pausebutton, true);
}

}  // namespace brine
