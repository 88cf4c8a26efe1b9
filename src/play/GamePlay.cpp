/*
 * Sets up one fish of the current level and runs the play scene's frame. awake publishes the
 * instance and reloads the options, onEnable builds fish, rod, baits and surroundings in that
 * order, and start prepares the clock label and the pull step. After that update reads the
 * controls, then either aims the pole or runs the fight, and ends with the cues for sound,
 * captions and rumble. The steps share the working level copy held by LevelController, the task
 * index in randomnumber, and the fight tally, whose numbers are also reachable through reference
 * members such as ropetornpredefinedTime.
 */
#include "play/GamePlay.h"

#include <limits>
#include <string>

#include "data/LevelController.h"
#include "data/ControlBindings.h"
#include "data/PlayOptions.h"
#include "data/Utility.h"
#include "play/HAndPositionInHAndel.h"
#include "play/LineLinks.h"
#include "play/PlayRules.h"
#include "play/SecondLevelTutorialController.h"
#include "play/Timer.h"
#include "play/TutorialController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/render/Light.h"
#include "shell/AdMob.h"
#include "shell/AudioController.h"

namespace brine {

void setShown(const bc::Ref<bc::GameObject>& object, bool shown) {
  if (bc::GameObject* o = object.get()) o->setActive(shown);
}

Timer* GamePlay::clock() const {
  bc::GameObject* o = timerObject.get();
  return o ? o->getComponent<Timer>() : nullptr;
}

// Points into the controller's own member, so a write through it changes the level copy that the
// other callers see.
LevelObjective* GamePlay::level() const {
  LevelController* lc = LevelController::instance.get();
  return lc ? &lc->currentlevelObjective : nullptr;
}

float GamePlay::levelDifficulty() const {
  const LevelObjective* L = level();
  // The floor also holds for a level that is present: a difficulty below kMinimumDifficulty is
  // raised to it.
  return std::max(L ? L->difficulty : 0.0f, kMinimumDifficulty);
}

bool GamePlay::practising() const {
  const LevelObjective* L = level();
  return L && L->practice;
}

// Looks at TutorialController's instance alone; showing the second-level tutorial object does not
// by itself make this true.
bool GamePlay::tutorialRuns() const { return static_cast<bool>(TutorialController::instance); }

void GamePlay::awake() {
  checkWiring("GamePlay", {
      BC_WIRE(fishingPoleObj), BC_WIRE(rope), BC_WIRE(ropeFirst), BC_WIRE(ropeAfterTorn), BC_WIRE(ropeEnd),
      BC_WIRE(ropeExtension), BC_WIRE(blankRopeEnd), BC_WIRE(biatAtStart), BC_WIRE(slider),
      BC_WIRE(userslider), BC_WIRE(catchBar), BC_WIRE(throwButton), BC_WIRE(distance), BC_WIRE(fishPointer),
      BC_WIRE(pointerText), BC_WIRE(healthCounterText), BC_WIRE(fillimage), BC_WIRE(timerObject),
      BC_WIRE(timeUi), BC_WIRE(gameplaypanel), BC_WIRE(objectivepanel), BC_WIRE(pausePanel),
      BC_WIRE(pausebutton), BC_WIRE(handImage), BC_WIRE(TornPanel), BC_WIRE(BuyNewfishinggRodPanel),
      BC_WIRE(notenoughCoin), BC_WIRE(buyOneMinutePanel), BC_WIRE(notenoughCoin1), BC_WIRE(UpperBar),
      BC_WIRE(cameraAnimator), BC_WIRE(cameraAnimator2), BC_WIRE(light), BC_WIRE(rippleEffect),
      BC_WIRE(waterspitEffect), BC_WIRE(cameraWateDrop), BC_WIRE(lastParicleWhenFishCaught),
      BC_WIRE(soundForObjectiveComplete), BC_WIRE(underwaterSceneObject), BC_WIRE(sharkAnim),
      BC_WIRE(newLevelComingSoonText), BC_WIRE(tutorialController), BC_WIRE(secondTutorialController),
      {"fishObjective", !fishObjective.empty()}});
  instance = this;
  // Kept here because setVignette works on this camera; without a main camera the vignette calls
  // do nothing.
  postProcessingBehaviour = bc::Camera::main();
  bc::Prefs::setString(Utility::LAST_STATE, Utility::GAME_PLAY);
  PlayOptions::reload();  // the store may be another one than when they were last read
  ControlBindings::reload();
}

void GamePlay::onEnable() {
  if (setUp_) return;  // the scene is set up once; the controller is never re-enabled in play
  // Set before the controller is looked up, so a set-up that stops early is not tried again on a
  // later enable.
  setUp_ = true;
  levelcontroller = LevelController::instance;
  LevelController* lc = levelcontroller.get();
  if (!lc) {
    bc::logLine("GamePlay cannot set up: there is no level controller");
    return;
  }
  LevelObjective& L = lc->currentlevelObjective;

  if (L.practice) {
    // Practice fights the level's fish with its numbers, without its lessons.
  } else if (L.levelnumber == 1) {
    setShown(tutorialController, true);
  } else if (L.levelnumber == 2 && !L.allTask.empty() && L.allTask[0].collectedFish == 0) {
    setShown(secondTutorialController, true);
  }

  // The order matters: buildBaits reads the task index that pickTaskAndBuildFish stores, and
  // places its end bait ahead of the fish already in the holder. The first step to fail skips the
  // later ones and the rest of onEnable, including the tear limit and the music.
  if (!pickTaskAndBuildFish(L) || !buildRod(L) || !buildBaits(L)) return;
  buildEnvironment(L);

  // Child 0 of the holder is the end bait, because buildBaits moved it before the fish. It is
  // hidden here; the fish was already hidden when it was built.
  if (bc::GameObject* end = ropeEnd.get())
    if (bc::GameObject* holder = end->child(0))
      if (bc::GameObject* bait = holder->child(0)) bait->setActive(false);

  randomListAudioBackground = {1, 3, 4, 5};
  int track = bc::Random::range(0, 4);
  oneMinuteExtraTimeCoinAmount = lc->buyExtraTime;
  strongerFishingLineCoinAmount = lc->buyBetterLineCoinAmount;

  bc::logLine("You are in Gameplay");
  AudioController* audio = AudioController::instance.get();
  if (audio)
    if (auto* reel = audio->rottorAudioSource.get()) reel->setPitch(1.0f);

  if (AdMob* ads = AdMob::instance.get())
    if (ads->adsizeofbanner < 100)
      if (bc::GameObject* bar = UpperBar.get()) {
        // Only the height changes; x and z are written back as they were read.
        glm::vec3 p = bar->transform().localPosition();
        bar->transform().setLocalPosition({p.x, 20.0f, p.z});
      }

  // The name is a reference to fight.strainLimit, so this sets the limit that FightTally::countBad
  // compares with. With the largest float there, as in the practice case below, strain cannot pass
  // it.
  ropetornpredefinedTime = L.torn_Time;
  // Strain still counts (the black box shows it) but never tears a practice line unless asked.
  if (L.practice && !lc->practiceRealStrain) ropetornpredefinedTime = std::numeric_limits<float>::max();
  valueOfDecreaseDifficulty = lc->decreaseDifficulty;
  if (audio) audio->backGroundMusicPlay(randomListAudioBackground[static_cast<std::size_t>(track)]);

  // After the tear time was taken: a changed tear time counts from the next load, a changed
  // difficulty from the first frame. The advantage recomputes the copy from the table, so the
  // stronger lines bought are taken off again on top of it.
  if (applyRodAdvantage(L, lc->allLevelObjective, lc->currentRod) && lc->strongerLineCut > 0.0f)
    applyStrongerLine(L, lc->strongerLineCut);
}

// Takes back the index that pickTaskAndBuildFish gave the controller, so it does not outlast this
// scene.
void GamePlay::onDestroy() {
  if (LevelController* controller = LevelController::instance.get()) controller->playTaskIndex = -1;
}

bool GamePlay::pickTaskAndBuildFish(LevelObjective& L) {
  // A negative pick means that no task is open, and it must be turned away before it is used as an
  // index into allTask.
  int pick = pickOpenTask(L);
  if (pick < 0) {
    bc::logLine("GamePlay: level " + std::to_string(L.levelnumber) + " has no open task; nothing to fish");
    return false;
  }
  // buildBaits takes its task from randomnumber, so this must be stored before the baits are
  // built.
  randomnumber = pick;
  if (LevelController* controller = LevelController::instance.get()) controller->playTaskIndex = pick;
  taskno = pick;
  const ObjectiveTask& task = L.allTask[static_cast<std::size_t>(pick)];
  std::string path = "Fish/" + std::to_string(resourceNumber(task.fishtype));
  bc::logLine(path + " : path");
  bc::GameObject* end = ropeEnd.get();
  bc::GameObject* holder = end ? end->child(0) : nullptr;
  bc::GameObject* fish = holder ? bc::Resources::instantiate(path, holder) : nullptr;
  if (!fish) {
    bc::logLine("GamePlay set-up stopped: the fish " + path + " could not be placed on the line");
    return false;
  }
  // Multiplies the model's own scale instead of replacing it: a model at 1.5 with a task size of 2
  // ends at 3, and its proportions are kept.
  fish->transform().setLocalScale(fish->transform().localScale() * task.sizeFoFish);
  fishObject = fish;
  fish->setActive(false);
  return true;
}

bool GamePlay::buildRod(const LevelObjective& L) {
  std::string path = "FishRodModel/" + std::to_string(resourceNumber(L.fishingRod));
  bc::GameObject* pole = fishingPoleObj.get();
  bc::GameObject* mount = pole ? pole->child(0) : nullptr;
  bc::GameObject* model = mount ? bc::Resources::instantiate(path, mount) : nullptr;
  if (!model) {
    bc::logLine("GamePlay set-up stopped: the rod " + path + " could not be placed");
    return false;
  }
  fishingRodObject = model;
  // The rod's parts are found by child position, not by name. Child 8 of c is the reel; the handle
  // lies at 0, 0 below it and the spool at 1, 0, 0, with the line's exit as the spool's child 0. A
  // rod model with its children in another order would be wired wrongly or refused. Each lookup
  // tests its parent first, so a missing part gives null instead of a crash.
  bc::GameObject* c = model->child(0);
  bc::GameObject* reel = c ? c->child(8) : nullptr;
  bc::GameObject* handle = reel && reel->child(0) ? reel->child(0)->child(0) : nullptr;
  bc::GameObject* spoolMount = reel && reel->child(1) ? reel->child(1)->child(0) : nullptr;
  bc::GameObject* spool = spoolMount ? spoolMount->child(0) : nullptr;
  bc::GameObject* exit = spool ? spool->child(0) : nullptr;
  // Covers the parts used below before any line is attached, so a rod without this layout leaves
  // the lines and the rod fields under this check untouched.
  if (!c || !c->child(0) || !c->child(1) || !c->child(2) || !c->child(3) || !c->child(5) || !handle || !exit) {
    bc::logLine("GamePlay set-up stopped: " + path + " does not have the rod layout");
    return false;
  }
  bc::GameObject* tip = c->child(0);
  setLineStart(biatAtStart.get(), tip);
  setLineStart(ropeEnd.get(), tip);
  // Three curves join end to end along the rod: from the spool's exit to child 5, from there to
  // child 3, and on to the tip. Each starts where the one before it ends, so a changed point must
  // be changed in both calls.
  setLineCurve(ropeExtension.get(), 0, exit, c->child(5));
  setLineCurve(ropeExtension.get(), 1, c->child(5), c->child(3));
  setLineCurve(ropeExtension.get(), 2, c->child(3), tip);
  hangFromTip(blankRopeEnd.get(), tip);

  fishingRodBase = reel;
  // The tip has to stay first: update reads element 0 to keep the pre-cast bait at the rod's end.
  fishingRodUp = {tip, c->child(1), c->child(2)};
  fishingRodPoleAnimator = reel->getComponent<bc::Animator>();
  handleOfRotor = handle;
  rotor = spool;
  // The angler's hand takes the new rod's handle (its knob, when the model has one).
  if (HAndPositionInHAndel* hand = HAndPositionInHAndel::instance.get())
    hand->HandlePosition = handle->child(0) ? handle->child(0) : handle;
  return true;
}

bool GamePlay::buildBaits(const LevelObjective& L) {
  // Safe to index only after pickTaskAndBuildFish has succeeded, which onEnable's short-circuit
  // ensures.
  const ObjectiveTask& task = L.allTask[static_cast<std::size_t>(randomnumber)];
  std::string b = std::to_string(resourceNumber(task.biattype));
  bc::GameObject* startHolder = biatAtStart ? biatAtStart->child(0) : nullptr;
  bc::GameObject* startBait = startHolder ? bc::Resources::instantiate("BiatModel/BiatAtstart/" + b, startHolder) : nullptr;
  bc::GameObject* endHolder = ropeEnd ? ropeEnd->child(0) : nullptr;
  bc::GameObject* endBait = endHolder ? bc::Resources::instantiate("BiatModel/BiatAtEnd/" + b, endHolder) : nullptr;
  // Both baits are needed. If just one could be placed it stays in the scene, but neither is
  // stored in its field.
  if (!startBait || !endBait) {
    bc::logLine("GamePlay set-up stopped: the bait " + b + " could not be placed");
    return false;
  }
  biatAtStartObject = startBait;
  // The end bait goes first, before the fish, so that child 0 of the holder is the bait.
  endBait->setSiblingIndex(0);
  ropeEndObject = endBait;
  setLineEnd(biatAtStart.get(), 0, startBait);
  return true;
}

// Unlike the other build steps this one cannot stop the set-up: a missing sky, light or colour
// just leaves that part as it was.
void GamePlay::buildEnvironment(const LevelObjective& L) {
  LevelEnvironment env = levelEnvironment(L.levelnumber);
  // An index outside skyboxmatList keeps the sky already in the render settings, and the cloud
  // seed and light below are then applied to that one.
  if (env.skyIndex >= 0 && env.skyIndex < static_cast<int>(skyboxmatList.size()))
    bc::RenderSettings::setSkybox(skyboxmatList[static_cast<std::size_t>(env.skyIndex)]);
  if (bc::Material* sky = bc::RenderSettings::skybox()) {
    // Every level its own clouds, the same each time it is played.
    sky->setFloat("_CloudSeed", static_cast<float>(L.levelnumber));
    // The light and the shade follow the sky: warm at sunset, grey in a storm.
    if (bc::GameObject* sun = light.get())
      if (auto* l = sun->getComponent<bc::Light>(); l && sky->hasColor("_LightColor")) l->color = sky->getColor("_LightColor");
    if (sky->hasColor("_AmbientColor")) bc::RenderSettings::setAmbient(sky->getColor("_AmbientColor"));
  }
  for (int i = 0; i < env.pieceCount; ++i)
    bc::Resources::instantiate("Environment/" + std::string(env.pieces[static_cast<std::size_t>(i)]));
  // Read back from the render settings rather than from the list, so it holds whichever sky is
  // really in use.
  levelSkyboxMat = bc::RenderSettings::skyboxPtr();
}

void GamePlay::start() {
  const LevelObjective* L = level();  // null without a controller: set-up has said so
  if (bc::GameObject* ui = timeUi.get())
    if (bc::GameObject* labelObject = ui->child(1))
      if (auto* label = labelObject->getComponent<bc::Text>()) {
        char text[16];
        // formatClock returns the number of characters written, and the label takes exactly that
        // many from the buffer.
        int n = formatClock(L ? L->totaltime : 0.0f, text, sizeof text);
        label->text.assign(text, static_cast<std::size_t>(n));
      }
  if (AudioController* audio = AudioController::instance.get()) audio->SeaFxPlay(true);
  // Scales the level's number down to a pull step per frame: a difficulty of 2 becomes 0.02. Read
  // after onEnable, so a change the rod advantage made to the level copy is included.
  difficulty = L ? L->difficulty * 0.01f : 0.0f;
  if (healthCounterText) healthCounterText->gameObject().setActive(false);
  setVignette(false);
  setShown(timeUi, !practising());  // the practice pond has no clock
  bc::Prefs::setInt(Utility::LEVEL_COMPLETE_FLAG, 0);
  startRoutine(WatchPump(), "WatchPump");
}

void GamePlay::faceLineEnd() {
  bc::GameObject* pole = fishingPoleObj.get();
  bc::GameObject* end = ropeEnd.get();
  if (pole && end) pole->transform().lookAt(end->transform().position());
}

// The vignette belongs to the camera, so it keeps its last state until the next call; start clears
// what an earlier scene may have left on.
void GamePlay::setVignette(bool on) {
  if (bc::Camera* cam = postProcessingBehaviour.get()) cam->vignette = on;
}

void GamePlay::update() {
  // Runs first so that the tolerances and bands are up to date before this frame's indicator is
  // judged.
  applyPlayOptions();
  keyboardControls();
  oneButtonReel();
  tapToGrabReel();
  if (skyboxmat) skyboxmat->setFloat("_Rotation", bc::Time::time() / -5.0f);
  // The bait is placed at the tip again each frame, so it follows the rod as it moves. The empty
  // check covers a set-up that stopped before the rod was built.
  if (bc::GameObject* bait = biatAtStart.get())
    if (!fishingRodUp.empty())
      if (bc::GameObject* tip = fishingRodUp[0].get()) bait->transform().setPosition(tip->transform().position());

  // Before the cast and during a pause the pole is merely kept pointing at the line's end;
  // fightFrame is not called, so none of its work advances.
  if (!startfishing || isPaused) faceLineEnd();
  else fightFrame();

  // Holds from the end of the fight until the landing or tear is finished. The camera animators
  // are switched off before the cameras are turned, so that they do not compete with lookAt for
  // the same transforms.
  if (bfishCaught && !fishingDone) {
    if (auto* a = cameraAnimator.get()) a->setEnabled(false);
    if (auto* a = cameraAnimator2.get()) a->setEnabled(false);
    // The cameras turn to face the fish through the slow motion, unless the player asked
    // for less motion: then they hold the fight's view until the landing view cuts in. Nothing
    // the landing does reads the cameras, so the rest of it runs the same.
    if (bc::GameObject* fish = fishObject.get(); fish && !motionReduced()) {
      // Read anew each frame, so the cameras keep following a fish that is still moving.
      glm::vec3 target = fish->transform().position();
      if (bc::Camera* main = bc::Camera::main()) main->transform().lookAt(target);
      if (auto* a = cameraAnimator2.get()) a->transform().lookAt(target);
    }
  }

  // Judged only with a fish on the line and the reel touched, so a player who has not yet started
  // winding gathers no bad time. While the first tutorial runs the vignette still shows the bad
  // band, but no bad step is queued. Once the condition fails, the vignette is left as it was.
  if (fishfound && !fishingDone && slidercahnged && catchBar)
    setVignette(fight.watchBad(catchBar->value(), bc::Time::deltaTime(), bc::Time::frameCount(), !tutorialRuns()));

  if (rotateScreen) handleSwipes();
  // The cues come last, after the controls and the fight have changed this frame's state, and they
  // are also called while the game is paused.
  fightAudioCue();
  fightCaptions();
  fightRumble();
}

}  // namespace brine
