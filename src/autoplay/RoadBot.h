#pragma once
// The road bot: plays a fresh install from the main menu through level 20 and the level-21
// teaser the way a player would, and keeps the report. Every decision comes from the screen
// (ScreenReader): which buttons can be pressed and what their labels, prices and coin counters
// say; the fight from the catch indicator's and the reel knob's places on screen (ReelHand).
// Input goes through a pointer as a player's touch does: press, drag, release.
//
// Its rules, screen by screen:
//   main menu        Play.
//   level selection  the highest unlocked level (dragging the strip to it), then Continue; after
//                    the teaser the road is over.
//   objective        Continue as soon as it opens; otherwise, once the screen has settled, buy
//                    the missing bait of each task (tapping the tasks to see their baits), then
//                    the rod if Continue is still shut. Too few coins ends the road: no profile
//                    watches videos, so the store could not help.
//   play             cast; fight (unless the profile never reels); after a line break continue;
//                    the stronger line and the extra minute are bought when the coins last seen
//                    cover them, else replay or give up; on the task-complete panel Continue.
//   level result     once the counters stop, Continue after a win; Replay after a loss while
//                    the profile's replays last, else the road ends.
// The road also ends when nothing on screen changes for `stallSeconds` of game time.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/Profile.h"
#include "autoplay/ReelHand.h"
#include "autoplay/RoadReport.h"
#include "autoplay/ScreenReader.h"
#include "platform/core/Input.h"
#include "platform/runtime/ScriptPlayer.h"

namespace brine::autoplay {

struct RoadSettings {
  int lastLevel = 0;  // end after winning this level; 0 plays through the teaser
  std::string reportFile;
  std::string chartFile;
  double stallSeconds = 180.0;
};

// Exit codes of a road that did not finish.
enum RoadEnd : int { kRoadFinished = 0, kRoadStalled = 3, kRoadLevelLost = 4, kRoadShortOfCoins = 5 };

class RoadBot {
 public:
  RoadBot(Profile profile, RoadSettings settings);

  // One frame, at the input step: look, decide, move the pointer.
  void step(bc::Input& input);
  bool ended() const { return ended_; }
  int exitCode() const { return exitCode_; }
  const RoadReport& report() const { return report_; }
  // Told once, with the exit code, when the road ends.
  std::function<void(int)> onEnd;

 private:
  struct PointerStep {
    enum Kind { Press, Move, Release } kind;
    glm::vec2 at;
  };

  void mainMenu();
  void levelSelection();
  void objective();
  void play();
  void offer(std::string_view panel, bc::GameObject& root);
  void levelResult();

  // Presses the named button under `root` once the profile's reaction time has passed since the
  // bot first wanted to; true when the press began this frame.
  bool press(std::string_view name, bc::GameObject* root = nullptr);
  bool pressObject(bc::GameObject& object, std::string_view why);
  bool reacted(std::string_view action);
  bool busy() const;
  void click(glm::vec2 at);
  void drag(glm::vec2 from, glm::vec2 to);
  void letGo();

  void beginLevel(int level, int coins);
  LevelRecord& record() { return report_.level(level_); }
  void shortOfCoins(std::string_view what, int price);
  void note(std::string_view fact);
  void endRoad(int code, const std::string& why);
  std::string where() const;

  Profile profile_;
  RoadSettings settings_;
  ScreenReader reader_;
  ReelHand hand_;
  RoadReport report_;
  std::unique_ptr<bc::ScriptPointer> pointer_;
  std::vector<PointerStep> gesture_;
  std::size_t gestureStep_ = 0;

  double now_ = 0.0;
  double startedAt_ = -1.0;
  std::chrono::steady_clock::time_point wallStart_;
  double cooldownUntil_ = 0.0;
  std::string wanted_;
  double wantedSince_ = 0.0;

  Screen screen_ = Screen::None;
  bc::Ref<bc::GameObject> screenCanvas_;
  double screenSince_ = 0.0;
  // What the bot noticed on the current screen.
  int picked_ = 0;               // level selection: the level card pressed
  unsigned tilesLooked_ = 0;     // objective: the task tiles tapped
  bool landedHere_ = false;      // play: this scene's fish was counted
  std::string panel_;            // play: the offer or pause panel on show
  std::string counters_;         // result: the two counters last seen
  double countersSince_ = 0.0;
  bool resultTaken_ = false;

  int level_ = 0;
  double levelStartedAt_ = 0.0;
  int losses_ = 0;               // of the current level
  int knownCoins_ = -1;          // the balance as last seen, less what the bot spent since
  double playPressedAt_ = -1.0;
  bool teaserSeen_ = false;
  std::string waitingFor_;       // said when the road stalls

  std::uint64_t frameFacts_ = 0;
  std::uint64_t lastFacts_ = 0;
  double lastChangeAt_ = 0.0;

  bool ended_ = false;
  int exitCode_ = 0;
};

}  // namespace brine::autoplay
