#pragma once
// The play scene's controller: one fish of the current level per load of "GamePlay". Set-up
// picks an open task and builds its fish, the level's rod, the task's baits and the level's
// environment; then the cast, the bite, the fight with the catch indicator, the landing or the
// line break, the level clock's time up, pausing, looking around and leaving.
//
// The behaviour is split over several files by phase: GamePlay.cpp (set-up and every frame),
// GamePlayCast.cpp, GamePlayFight.cpp, GamePlayLanding.cpp, GamePlayOffers.cpp (line
// break, stronger line, extra minute), GamePlayExits.cpp, GamePlayTutorial.cpp and
// GamePlayOptions.cpp (the player's options).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/LevelObjective.h"
#include "play/FightTally.h"
#include "play/FightTrace.h"
#include "play/PlayRules.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Widgets.h"

namespace brine {

class LevelController;
class Timer;

class GamePlay : public bc::Behaviour {
 public:
  static inline bc::Ref<GamePlay> instance;

  // --- state and tuning ------------------------------------------------------------------------
  bool startfishing = false;  // the cast has been made
  bool isPaused = false;
  bool fishfound = false;      // a fish is on the line
  bool slidercahnged = false;  // the reel slider has been touched
  bool bfishCaught = false;    // the fight is over (landed or torn)
  bool fishingDone = false;    // landing finished or line torn
  bool upDown = false;         // pull sweep direction: false rising, true falling
  bool rotateScreen = false;   // look-around by swiping, after landing
  // The fight's accounting; the names below it are the ones the game has always used for its
  // numbers, kept so that everything reading them still does.
  FightTally fight;
  float& timer = fight.goodTime;  // good time; 10 lands the fish
  float& badtimer = fight.badTime;
  float counterDistannceDummy = 0.0f;  // the fish's pull, swept between about 0 and 1
  int& oldscore = fight.announcedSteps;
  int& badscore = fight.penalisedSeconds;
  float& ropebreaktime = fight.strain;                // line strain in seconds
  float& ropetornpredefinedTime = fight.strainLimit;  // strain at which the line tears
  float difficulty = 0.0f;              // pull step per frame
  float valueOfDecreaseDifficulty = 0.0f;
  int oneMinuteExtraTimeCoinAmount = 50;
  int strongerFishingLineCoinAmount = 50;
  int randomnumber = 0;  // index of the task being fished
  int taskno = 0;        // the same
  int coroutineRunCounter = 0;  // falling sweeps completed in the first-level tutorial
  float oldvalueSlider = -1.0f;
  float startTime = 0.0f;
  float fightStartedAt = 0.0f;  // game time of the bite
  float fightSeconds = 0.0f;    // from the bite to the landing, game time (pauses excluded)
  FightTrace fightTrace;        // the black box: the fight's last seconds
  float endTime = 0.0f;
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
  float swipeDistance = 0.0f;
  bc::Ref<LevelController> levelcontroller;
  std::vector<int> randomListAudioBackground;
  bc::MaterialPtr levelSkyboxMat;
  bc::Ref<bc::Camera> postProcessingBehaviour;  // the main camera; its vignette marks the bad band

  // --- taken from the rod model at set-up --------------------------------------------------------
  bc::Ref<bc::GameObject> fishingRodObject;
  bc::Ref<bc::GameObject> fishingRodBase;  // the reel body
  std::vector<bc::Ref<bc::GameObject>> fishingRodUp;  // the three rod segments; 0 is the tip
  bc::Ref<bc::Animator> fishingRodPoleAnimator;
  bc::Ref<bc::GameObject> handleOfRotor;
  bc::Ref<bc::GameObject> rotor;
  bc::Ref<bc::GameObject> fishObject;
  bc::Ref<bc::GameObject> biatAtStartObject;
  bc::Ref<bc::GameObject> ropeEndObject;

  // --- scene-set ---------------------------------------------------------------------------------
  bc::Ref<bc::GameObject> fishingPoleObj;  // its child 0 receives the rod model
  bc::Ref<bc::GameObject> rope;
  bc::Ref<bc::GameObject> ropeFirst;
  bc::Ref<bc::GameObject> ropeAfterTorn;
  bc::Ref<bc::GameObject> ropeEnd;  // its child 0 holds the end bait and the fish
  bc::Ref<bc::GameObject> ropeExtension;
  bc::Ref<bc::GameObject> blankRopeEnd;
  bc::Ref<bc::GameObject> biatAtStart;  // its child 0 receives the pre-cast bait
  bc::Ref<bc::Slider> slider;
  bc::Ref<bc::GameObject> userslider;
  bc::Ref<bc::Button> holdToReel;
  // The fight's sound cue: a tone pitched by the indicator, a second tone in the good band and
  // strain pulses quickening toward the limit.
  bc::Ref<bc::AudioSource> cueTone;
  bc::Ref<bc::AudioSource> cueBand;
  bc::Ref<bc::AudioSource> cueStrain;
  bc::Ref<bc::Text> caption;  // the captions' line near the centre  // the one-button reel's on-screen button, shown while it is on
  bc::Ref<bc::Slider> catchBar;
  bc::Ref<bc::GameObject> throwButton;
  bc::Ref<bc::Text> distance;
  bc::Ref<bc::GameObject> fishPointer;
  bc::Ref<bc::Text> pointerText;
  bc::Ref<bc::Text> healthCounterText;
  bc::Ref<bc::Image> fillimage;
  std::vector<bc::Ref<bc::GameObject>> fishObjective;  // task tiles: 1 image, 2 caught, 4 required
  bc::Ref<bc::GameObject> timerObject;  // carries the Timer
  bc::Ref<bc::GameObject> timeUi;       // child 1 is the clock label
  bc::Ref<bc::GameObject> gameplaypanel;
  bc::Ref<bc::GameObject> objectivepanel;
  bc::Ref<bc::GameObject> pausePanel;
  bc::Ref<bc::GameObject> pausebutton;
  bc::Ref<bc::GameObject> handImage;
  bc::Ref<bc::GameObject> TornPanel;
  bc::Ref<bc::GameObject> BuyNewfishinggRodPanel;  // child 5: offer label
  bc::Ref<bc::GameObject> notenoughCoin;
  bc::Ref<bc::GameObject> buyOneMinutePanel;  // child 5: offer label
  bc::Ref<bc::GameObject> notenoughCoin1;
  bc::Ref<bc::GameObject> UpperBar;
  bc::Ref<bc::Animator> cameraAnimator;
  bc::Ref<bc::Animator> cameraAnimator2;
  bc::Ref<bc::GameObject> light;
  bc::Ref<bc::GameObject> rippleEffect;
  bc::Ref<bc::GameObject> waterspitEffect;
  bc::Ref<bc::GameObject> cameraWateDrop;
  bc::Ref<bc::GameObject> lastParicleWhenFishCaught;
  bc::Ref<bc::GameObject> soundForObjectiveComplete;
  bc::Ref<bc::GameObject> underwaterSceneObject;
  bc::Ref<bc::GameObject> sharkAnim;
  bc::Ref<bc::GameObject> newLevelComingSoonText;
  bc::MaterialPtr skyboxmat;
  std::vector<bc::MaterialPtr> skyboxmatList;  // five skies, 0..4
  bc::Ref<bc::GameObject> tutorialController;
  bc::Ref<bc::GameObject> secondTutorialController;
  float minSwipeDist = 5000.0f;

  // --- bound to the scene's controls -------------------------------------------------------------
  void StartFishing();
  void RotateRotor();
  void SliderValueChanged(float value);
  void SliderValueChanged();
  void EndSliderDrag();
  void TornedUIReplay();
  void TornedUIContinue();
  void MakeStrongRodContinue();
  void BuyOneMinute();
  void LevelFailed();
  void Pause();
  void Resume();
  void MainmenuBack();
  void OpenShopPage();
  void OpenShopPage1();
  void SwipeFunc();

  // --- routines ----------------------------------------------------------------------------------
  bc::Routine Firststep();
  bc::Routine SecondStep();
  bc::Routine BarValueUPDown();
  bc::Routine TutorialBarUpDown();
  bc::Routine FishCaught();
  bc::Routine RopeBreak();
  // One step of good time and of bad time, with what the widgets and the line show of it; one
  // is due a frame after each frame its band holds (FightTally).
  void Stopwatch();
  void Failwatch();

  // The level clock on timerObject, or null.
  Timer* clock() const;
  // Whether a modal offer (line break, stronger line, time up, too few coins) is up; pausing
  // waits until it is answered.
  bool offerShown() const;
  // The working copy of the level being played, in the level controller; null without one.
  // Routines read it again after every wait rather than keep it across one.
  LevelObjective* level() const;
  // The level's difficulty, or the least one without a level.
  float levelDifficulty() const;
  // Whether the fish is a practice one (reached from the main menu); false without a level.
  bool practising() const;

  void awake() override;
  void onEnable() override;
  void onDestroy() override;
  void start() override;
  void update() override;

 private:
  // Set-up steps, in the order onEnable runs them.
  bool pickTaskAndBuildFish(LevelObjective& level);
  bool buildRod(const LevelObjective& level);
  bool buildBaits(const LevelObjective& level);
  void buildEnvironment(const LevelObjective& level);

  // Cast and bite helpers (GamePlayCast.cpp).
  void ShowWarning();
  void hidePlayWidgetsButWarning();
  void Bite();
  void spinReel(float degrees);
  void setCamerasEnabled(bool enabled);

  // Fight helpers.
  void fightFrame();
  void guideTutorialStep();
  void handleSwipes();
  void setVignette(bool on);
  bc::Routine WatchPump();

  // The player's options (GamePlayOptions.cpp): the fight's tolerances each frame and the bands
  // the catch bar shows for them.
  void applyPlayOptions();
  void showBandEdges(const CatchBandEdges& edges);
  // The one-button reel: Space or the on-screen button held winds the reel up at a steady rate,
  // let go it falls back at the same rate.
  void oneButtonReel();
  // Tap to grab: a press on the reel grabs it, and it then follows the pointer without a press
  // until the next press anywhere lets it go.
  void tapToGrabReel();
  // The sound cue, in step with the indicator and the strain, under the sound switch.
  void fightAudioCue();
  // Captions: a short text near the centre for each sound event of the fight, shown for a moment.
  void fightCaptions();
  void showCaption(const char* text);
  // The gamepad's rumble at the bite, near the tear, at the tear and at the landing.
  void fightRumble();

  // The game's actions (keys and gamepad, as bound) and the mouse wheel drive the reel slider and
  // the cast and pause controls.
  void keyboardControls();
  void reelTouch(bool down);

  void faceLineEnd();
  bool tutorialRuns() const;
  void showTaskTiles();

  CatchBandEdges shownBands_ = kStandardBands;  // as the scene builds the bar
  float lineAtBite_ = 0.0f;  // the line's length when the fish took the bait
  bool keyReelHeld_ = false;
  bool triggerHasReel_ = false;  // the pad's trigger sets the reel's position
  bool oneButtonHeld_ = false;
  bool reelGrabbed_ = false;
  int cueSoundSwitch_ = -1;  // the sound switch as the scene found it; -1 until first read
  // What the captions saw last frame, to caption each event once.
  bool captionBite_ = false, captionStrain_ = false, captionEnded_ = false, captionClock_ = false;
  float captionShownAt_ = -100.0f;
  // What the rumble saw last frame, and when it last warned of the strain.
  bool rumbleBite_ = false, rumbleEnded_ = false;
  float rumbleWarnedAt_ = -100.0f;
  std::int64_t reelGrabbedAt_ = -1;  // the frame of the grabbing press
  float wheelIdle_ = 0.0f;
  bool wheelTouch_ = false;
  bool setUp_ = false;
  // What Pause found, so Resume gives back only that: the running clock, the shown widgets.
  bool clockRanAtPause_ = false;
  bool widgetsShownAtPause_ = false;
};

// Shows or hides an object through a Ref that may be empty.
void setShown(const bc::Ref<bc::GameObject>& object, bool shown);

}  // namespace brine
