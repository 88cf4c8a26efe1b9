// Landing the fish: the clock stops at once, the fish and its bait show on the line, the time
// left goes into the working copy, the game slows to half speed, the cameras take the landing view,
// the fish is lifted under the rod tip and the task-complete panel counts it.
#include "data/LevelController.h"
#include "data/Utility.h"
#include "play/GamePlay.h"
#include "play/Timer.h"
#include "play/TutorialController.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Prefs.h"

namespace brine {
namespace {
constexpr glm::vec3 kLandingCameraPosition{552.0f, 29.04f, 330.6f};
constexpr glm::vec3 kLandingCameraEuler{-10.4f, -87.6f, -0.004f};
constexpr float kLiftHeight = 31.04f;
}  // namespace

bc::Routine GamePlay::FishCaught() {
  fightSeconds = bc::Time::time() - fightStartedAt;
  // A landed fish is safe: the clock stops now, so time cannot run out during the landing, and
  // there is nothing left to pause.
  if (Timer* levelClock = clock()) levelClock->StopTimer();
  setShown(pausebutton, false);
  if (TutorialController* tutorial = TutorialController::instance.get()) {
    if (bc::Animator* panel = tutorial->panelAnimator()) panel->setEnabled(false);
    setShown(tutorial->arrowUp, false);
    setShown(tutorial->arrowDown, false);
    if (bc::GameObject* reel = userslider.get())
      if (auto* s = reel->getComponent<bc::Slider>())
        if (bc::GameObject* handle = s->handleRect.get())
          if (bc::GameObject* mark = handle->child(0)) mark->setActive(false);
    setShown(tutorial->hand, false);
    setShown(tutorial->tutorialPanel, false);
    tutorial->gameObject().setActive(false);
    tutorial->counter = 4;
  }

  setShown(soundForObjectiveComplete, true);
  if (bc::GameObject* end = ropeEnd.get())
    if (bc::GameObject* holder = end->child(0))
      if (bc::GameObject* bait = holder->child(0)) bait->setActive(true);
  setShown(fishObject, true);
  setShown(lastParicleWhenFishCaught, true);
  if (bc::Animator* rod = fishingRodPoleAnimator.get()) rod->setTrigger("FishingComplete");
  setShown(cameraWateDrop, true);
  co_await bc::waitSeconds(0.5f);

  if (pointerText) pointerText->gameObject().setActive(false);
  setShown(fishPointer, false);
  if (bc::Animator* rod = fishingRodPoleAnimator.get()) rod->setEnabled(true);
  if (bc::Animator* a = cameraAnimator.get()) a->setTrigger("CamStart");
  if (bc::Animator* a = cameraAnimator2.get()) a->setTrigger("CamStart");
  bc::Prefs::setInt(Utility::LEVEL_COMPLETE_FLAG, 1);
  if (bc::GameObject* end = ropeEnd.get())
    if (auto* anim = end->getComponent<bc::Animator>()) {
      anim->setEnabled(true);
      anim->setTrigger("RopeEanDLastPickup");
    }
  fishfound = false;
  if (Timer* levelClock = clock()) {
    levelClock->StopTimer();
    // Read after the wait: the working copy lives in the level controller, not in this routine.
    if (LevelObjective* L = level()) L->totaltime = levelClock->timeLeft;
  }

  for (int step = 0; step < 100; ++step) {
    co_await bc::waitSeconds(0.01f);
    bc::Time::setTimeScale(bc::Time::timeScale() - 0.005f);
  }

  if (healthCounterText) healthCounterText->gameObject().setActive(false);
  const glm::quat landingRotation = bc::eulerToQuat(kLandingCameraEuler);
  if (bc::Camera* main = bc::Camera::main()) {
    main->transform().setPosition(kLandingCameraPosition);
    main->transform().setRotation(landingRotation);
  }
  if (bc::Animator* second = cameraAnimator2.get()) {
    second->transform().setPosition(kLandingCameraPosition);
    second->transform().setRotation(landingRotation);
  }
  rotateScreen = true;

  glm::vec3 lift{0.0f};
  if (!fishingRodUp.empty())
    if (bc::GameObject* tip = fishingRodUp[0].get()) {
      glm::vec3 t = tip->transform().position();
      lift = {t.x, kLiftHeight, t.z};
    }
  if (bc::GameObject* end = ropeEnd.get()) {
    glm::vec3 p = end->transform().position();
    for (int guard = 0; p != lift && guard < 1000000; ++guard) {
      p = bc::moveTowards(p, lift, 0.1f);
      end->transform().setPosition(p);
    }
  }

  fishingDone = true;
  bc::Time::setTimeScale(1.0f);
  if (TutorialController* tutorial = TutorialController::instance.get())
    if (tutorial->tutorialText) tutorial->tutorialText->text = " Slide Screen To Look At The Fish Perfectly ";
  setShown(gameplaypanel, false);
  setShown(objectivepanel, true);
  if (bc::GameObject* end = ropeEnd.get()) end->transform().setPosition(lift);
}

}  // namespace brine
