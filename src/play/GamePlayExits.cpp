// Looking around the landed fish by swiping, pausing, leaving for level selection and the store
// side trips from the not-enough-coins panels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/LevelController.h"
#include "data/Utility.h"
#include "play/GamePlay.h"
#include "play/SceneLoads.h"
#include "play/Timer.h"
#include "play/TutorialController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shell/AudioController.h"

namespace brine {
namespace {
std::string vectorText(const glm::vec3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

// The pointer read as a viewport point of the main camera, the way the look-around measures it.
glm::vec3 swipePoint() {
  glm::vec2 p = bc::input().pointerPosition();
  if (bc::Camera* cam = bc::Camera::main()) return cam->viewportToScreenPoint({p.x, p.y, 0.0f});
  return {p.x, p.y, 0.0f};
}

void clearTutorialText() {
  if (TutorialController* tutorial = TutorialController::instance.get())
    if (tutorial->tutorialText) tutorial->tutorialText->text.clear();
}

void clickSound() {
  if (AudioController* audio = AudioController::instance.get()) audio->ButtonClickSound();
}

constexpr float kSwipeMinZ = 330.9f, kSwipeMaxZ = 332.0f;
constexpr float kSwipeMinY = 26.7f, kSwipeMaxY = 28.84f;

// One swipe step clamped from where the camera is: a pose outside the range (the landing view
// sits above it and in front of it) is never pulled back the other way, only kept from going
// further out.
float swipeStep(float current, float step, float lowest, float highest) {
  const float moved = current + step;
  if (step > 0.0f) return std::min(moved, std::max(highest, current));
  return std::max(moved, std::min(lowest, current));
}
}  // namespace

void GamePlay::handleSwipes() {
  bc::Input& in = bc::input();
  if (in.pointerDown()) {
    startTime = bc::Time::time();
    startPos = swipePoint();
    bc::logLine("position" + vectorText(startPos));
  } else if (in.pointerHeld()) {
    endTime = bc::Time::time();
    endPos = swipePoint();
    bc::logLine("end position" + vectorText(endPos));
    swipeDistance = glm::length(endPos - startPos);
    bc::logLine("swipedistance" + std::to_string(swipeDistance));
    if (swipeDistance > minSwipeDist) SwipeFunc();
    startPos = swipePoint();
  }
}

void GamePlay::SwipeFunc() {
  const float dx = endPos.x - startPos.x;
  const float dy = endPos.y - startPos.y;
  bc::Camera* main = bc::Camera::main();
  bc::Transform* second = cameraAnimator2 ? &cameraAnimator2->transform() : nullptr;
  if (std::fabs(dx) > std::fabs(dy)) {
    clearTutorialText();
    bc::logLine("Horizontal swipe");
    bc::logLine(dx > 0.0f ? "swipeRight" : "swipeLeft");
    const float s = dx > 0.0f ? 0.3f : -0.3f;
    if (main) {
      glm::vec3 p = main->transform().position();
      main->transform().setPosition({p.x, p.y, swipeStep(p.z, s, kSwipeMinZ, kSwipeMaxZ)});
    }
    if (second) {
      glm::vec3 p = second->position();
      second->setPosition({p.x, p.y, swipeStep(p.z, s, kSwipeMinZ, kSwipeMaxZ)});
    }
  } else if (std::fabs(dx) < std::fabs(dy)) {
    clearTutorialText();
    bc::logLine(" vertical  swipe");
    const float s = dy > 0.0f ? 0.1f : -0.1f;
    bc::logLine(dy > 0.0f ? "swipe Up" : "swipeDown");
    float mainZ = 0.0f;
    if (main) {
      glm::vec3 p = main->transform().position();
      main->transform().setPosition({p.x, swipeStep(p.y, s, kSwipeMinY, kSwipeMaxY), p.z});
      mainZ = p.z;
    }
    if (second) {
      glm::vec3 p = second->position();
      // Moving up also brings the second camera level with the main one in depth.
      float z = dy > 0.0f && main ? mainZ : p.z;
      second->setPosition({p.x, swipeStep(p.y, s, kSwipeMinY, kSwipeMaxY), z});
    }
  }
}

bool GamePlay::offerShown() const {
  for (const auto* panel : {&TornPanel, &BuyNewfishinggRodPanel, &buyOneMinutePanel, &notenoughCoin, &notenoughCoin1})
    if (const bc::GameObject* o = panel->get(); o && o->activeInHierarchy()) return true;
  return false;
}

void GamePlay::Pause() {
  // An offer is answered first: pausing over it would leave the pause panel's exits under a
  // frozen clock.
  if (offerShown() || isPaused) return;
  bc::GameObject* group = fishPointer ? fishPointer->parent() : nullptr;
  widgetsShownAtPause_ = group && group->activeSelf();
  if (group) group->setActive(false);
  clickSound();
  setShown(pausePanel, true);
  Timer* levelClock = clock();
  clockRanAtPause_ = startfishing && levelClock && levelClock->canStart;
  if (startfishing && levelClock) levelClock->StopTimer();
  isPaused = true;
}

// Only what the pause stopped comes back: a clock stopped by a landing or a line break stays
// stopped, and the play widgets stay hidden behind the task-complete panel.
void GamePlay::Resume() {
  if (fishPointer && widgetsShownAtPause_)
    if (bc::GameObject* group = fishPointer->parent()) group->setActive(true);
  clickSound();
  setShown(pausePanel, false);
  if (startfishing && clockRanAtPause_)
    if (Timer* levelClock = clock()) levelClock->StartTimer(levelClock->timeLeft);
  clockRanAtPause_ = false;
  widgetsShownAtPause_ = false;
  isPaused = false;
}

void GamePlay::MainmenuBack() {
  if (LevelController* lc = LevelController::instance.get()) lc->IsContinue = false;
  if (AudioController* audio = AudioController::instance.get()) {
    audio->backGroundMusicPlay(0);
    audio->ButtonClickSound();
    for (auto* source : {audio->audioForSeaFx.get(), audio->otherFx.get(), audio->rottorAudioSource.get()})
      if (source) source->stop();
  }
  // Practice is reached from the main menu and goes back there.
  loadSceneFaded(practising() ? Utility::MAIN_MENU : Utility::LEVEL_SELECTION);
}

void GamePlay::OpenShopPage() {
  setShown(notenoughCoin, false);
  setShown(BuyNewfishinggRodPanel, true);
  loadSceneAdditive(Utility::SHOP);
}

void GamePlay::OpenShopPage1() {
  setShown(notenoughCoin1, false);
  setShown(buyOneMinutePanel, true);
  loadSceneAdditive(Utility::SHOP);
}

}  // namespace brine
