/*
 * Runs the road one frame at a time. step() has the ScreenReader look, resets what was noticed
 * when the screen or its canvas changes, then either plays the next queued pointer step or hands
 * the frame to the handler of the screen on show. Handlers name what they wait for in
 * `waitingFor_` and press through pressObject(), which queues a click once the pointer is free and
 * the reaction time is over. They book coins, attempts and results in the current level's record
 * and note() what they read into a hash whose standstill ends the road. endRoad() closes the
 * record, prints and writes the report, then calls `onEnd`.
 */
#include "autoplay/RoadBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "autoplay/RoadChart.h"
#include "data/LevelTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenes/Game.h"

namespace brine::autoplay {
namespace {

// A screen is read before it is acted on: the objective screen settles its selection a second
// after it opens, and the result's counters run for a while.
constexpr double kObjectiveSettleSeconds = 1.2;
constexpr double kResultSettleSeconds = 1.0;
constexpr double kCountersStillSeconds = 0.5;
// After a press the screen gets a moment to answer before the next one.
constexpr double kPressCooldownSeconds = 0.3;

// The play scene's panels that stop the fight, in the order they are dealt with.
constexpr std::array<std::string_view, 6> kPlayPanels{"pausePanel",  "buyOneMinutePanel",      "notenoughCoin1",
                                                       "TornPanel",   "BuyNewfishinggRodPanel", "notenoughCoin"};

// Folds a text into a running FNV-1a hash byte by byte, so a whole frame's facts compare as one
// integer and no copy of them is kept.
std::uint64_t mix(std::uint64_t h, std::string_view text) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Closes the text with an extra byte, so that "1" then "23" does not hash like "12" then "3".
  h ^= 0xff;
  return h * 1099511628211ull;
}

// The price on an offer: the last number of "BUY 1 MINUTE EXTRA TIME FOR 50 COINS!!".
std::optional<int> lastNumber(std::string_view text) {
  // Works backwards: `end` is the last digit, and the last non-digit before it marks where the
  // number starts. In "FOR 50 COINS!!" these are the 0 and the space, which leaves "50". A text
  // that opens with the number has no such non-digit and starts at 0.
  std::size_t end = text.find_last_of("0123456789");
  if (end == std::string_view::npos) return std::nullopt;
  std::size_t begin = text.find_last_not_of("0123456789", end);
  begin = begin == std::string_view::npos ? 0 : begin + 1;
  return ScreenReader::firstNumber(text.substr(begin, end - begin + 1));
}

// A price label reads "150 COINS" or "FREE".
int priceOf(const std::string& label) { return ScreenReader::firstNumber(label).value_or(0); }

}  // namespace

// `hand_` is built from the member `profile_`, since the parameter has been moved from by then.
// This relies on `profile_` being declared before `hand_` in the class.
RoadBot::RoadBot(Profile profile, RoadSettings settings)
    : profile_(std::move(profile)), settings_(std::move(settings)), hand_(profile_) {
  report_.summary().profile = profile_.name;
}

void RoadBot::step(bc::Input& input) {
  bc::Engine* engine = bc::Engine::current();
  if (ended_ || !engine) return;
  now_ = engine->clock().unscaledTime;
  // A negative `startedAt_` means no frame has run yet. The stall clock starts here too, so time
  // the engine ran before the bot's first frame does not count against it.
  if (startedAt_ < 0.0) {
    startedAt_ = now_;
    lastChangeAt_ = now_;
    wallStart_ = std::chrono::steady_clock::now();
  }
  // Made from the input of the first step; later steps keep this pointer and do not look at their
  // argument.
  if (!pointer_) pointer_ = std::make_unique<bc::ScriptPointer>(input);

  reader_.look();
  // The canvas is compared as well as the screen, so a screen replaced by another of the same
  // kind, such as one play scene after another, also starts with fresh notes. Without that,
  // `landedHere_` would keep the next scene's fish from being counted.
  if (reader_.screen() != screen_ || reader_.canvas() != screenCanvas_.get()) {
    screen_ = reader_.screen();
    screenCanvas_ = reader_.canvas();
    screenSince_ = now_;
    wanted_.clear();
    picked_ = 0;
    tilesLooked_ = 0;
    landedHere_ = false;
    panel_.clear();
    counters_.clear();
    resultTaken_ = false;
  }
  // The hash starts afresh with the screen and its canvas, and the handler adds its facts below.
  // It must be rebuilt before the handler runs, because it is compared with the last different
  // frame's hash afterwards.
  frameFacts_ = mix(1469598103934665603ull, screenName(screen_));
  const std::uintptr_t canvasId = reinterpret_cast<std::uintptr_t>(reader_.canvas());
  frameFacts_ = mix(frameFacts_, std::string_view(reinterpret_cast<const char*>(&canvasId), sizeof canvasId));

  // One pointer step goes out per frame, and no handler runs until the gesture is through, so
  // nothing can replace a press before its release.
  if (gestureStep_ < gesture_.size()) {
    const PointerStep& s = gesture_[gestureStep_++];
    if (s.kind == PointerStep::Press) pointer_->press(s.at);
    else if (s.kind == PointerStep::Move) pointer_->move(s.at);
    else pointer_->release(s.at);
    if (gestureStep_ == gesture_.size()) {
      gesture_.clear();
      gestureStep_ = 0;
      // The pause runs from the release. Reaction times of 0 and 0.25 s both give 0.3 s; a profile
      // slower than 0.3 s would wait its own reaction time instead.
      cooldownUntil_ = now_ + std::max<double>(kPressCooldownSeconds, profile_.reactionSeconds);
    }
  } else {
    switch (screen_) {
      case Screen::MainMenu: mainMenu(); break;
      case Screen::LevelSelection: levelSelection(); break;
      case Screen::Objective: objective(); break;
      case Screen::Play: play(); break;
      case Screen::LevelResult: levelResult(); break;
      case Screen::Store:
        waitingFor_ = "the store's Back button";
        press("Back");
        break;
      default: waitingFor_ = "the next screen"; break;
    }
  }
  // The handler may just have ended the road; going on could end it a second time as a stall and
  // call `onEnd` twice.
  if (ended_) return;
  // A changed hash restarts the stall clock. With the default setting, the same hash for more than
  // 180 s of game time ends the road.
  if (frameFacts_ != lastFacts_) {
    lastFacts_ = frameFacts_;
    lastChangeAt_ = now_;
  } else if (now_ - lastChangeAt_ > settings_.stallSeconds) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", settings_.stallSeconds);
    endRoad(kRoadStalled, "stalled " + where() + ": nothing changed for " + seconds + " s of game time, waiting for " +
                              (waitingFor_.empty() ? std::string("anything") : waitingFor_));
  }
}

// The order of the notes matters to the hash, and a fact noted after a handler's early return does
// not count for that frame.
void RoadBot::note(std::string_view fact) { frameFacts_ = mix(frameFacts_, fact); }

// --- pointer ---

bool RoadBot::busy() const { return gestureStep_ < gesture_.size() || now_ < cooldownUntil_ || hand_.holding(); }

// The wait starts when an action is first wanted and starts over when another one is asked for, so
// a handler must ask for the same action frame after frame. With a reaction time of 0.25 s, a
// button first wanted at 10.00 is pressed on the first frame from 10.25 on; with 0 it is pressed
// at once.
bool RoadBot::reacted(std::string_view action) {
  if (action != wanted_) {
    wanted_ = action;
    wantedSince_ = now_;
  }
  // The small allowance keeps rounding in the subtraction from costing an extra frame.
  return now_ - wantedSince_ + 1e-6 >= profile_.reactionSeconds;
}

// The press goes out in the deciding frame and the release is left for step() to send on the next
// one. Clearing `wanted_` makes a repeat of the same press wait out the reaction time again.
void RoadBot::click(glm::vec2 at) {
  gesture_ = {{PointerStep::Press, at}, {PointerStep::Release, at}};
  gestureStep_ = 0;
  const PointerStep& s = gesture_[gestureStep_++];
  pointer_->press(s.at);
  wanted_.clear();
}

// Takes screen pixels and spreads the swipe over 12 steps: the press, ten moves and the release. A
// swipe of 400 pixels moves 40 at a time.
void RoadBot::drag(glm::vec2 from, glm::vec2 to) {
  constexpr int kMoves = 10;
  gesture_.clear();
  gesture_.push_back({PointerStep::Press, from});
  for (int i = 1; i <= kMoves; ++i) gesture_.push_back({PointerStep::Move, from + (to - from) * (static_cast<float>(i) / kMoves)});
  gesture_.push_back({PointerStep::Release, to});
  gestureStep_ = 0;
  pointer_->press(gesture_[gestureStep_++].at);
  wanted_.clear();
}

void RoadBot::letGo() {
  if (pointer_) hand_.letGo(*pointer_);
}

// reacted() comes last because asking it starts the reaction clock: that must not begin while the
// pointer is busy or the object cannot be pressed. Callers book coins and attempts when this
// returns true, which happens once per click.
bool RoadBot::pressObject(bc::GameObject& object, std::string_view why) {
  glm::vec2 at;
  if (busy() || !reader_.pressable(object, at) || !reacted(why)) return false;
  click(at);
  return true;
}

// The name doubles as the action reacted() times, so a button waits its own reaction time after
// another was wanted.
bool RoadBot::press(std::string_view name, bc::GameObject* root) {
  bc::GameObject* object = reader_.shown(name, root);
  return object && pressObject(*object, name);
}

// --- screens ---

void RoadBot::mainMenu() {
  if (bc::GameObject* quit = reader_.shown("quitPanel")) {
    waitingFor_ = "the quit panel's Stay button";
    press("Cancel", quit);
    return;
  }
  if (bc::GameObject* rate = reader_.shown("ratePanel")) {
    waitingFor_ = "the rating panel's Not now button";
    press("CloseRatePanel", rate);
    return;
  }
  waitingFor_ = "the Play button";
  // The time of the first press is kept even if Play is pressed again; play() measures the time to
  // the first fish from it.
  if (press("Play") && playPressedAt_ < 0.0) playPressedAt_ = now_;
}

void RoadBot::levelSelection() {
  // levelResult() stamps the time of levels that end on a result screen. The teaser's level is
  // stamped here instead, since play() has marked its record finished and endRoad() leaves the
  // time of a finished record alone.
  if (teaserSeen_) {
    if (level_ == kLevelCount) {
      record().gameSeconds = now_ - levelStartedAt_;
      resultTaken_ = true;
    }
    endRoad(kRoadFinished, "finished: the level-21 teaser played and the game is back at level selection");
    return;
  }
  // The next level is the highest one without a lock.
  bc::GameObject* content = reader_.shown("viewportParent/Content");
  bc::GameObject* card = nullptr;
  int next = 0;
  if (content)
    for (int i = 0; i < content->childCount(); ++i) {
      bc::GameObject* c = content->child(i);
      const std::optional<int> number = ScreenReader::firstNumber(c->name());
      bc::GameObject* lock = c->find("Lock");
      // The card's name must be exactly its number, so "3" counts and "3 (1)" does not. A card
      // with no Lock child is passed over as well. With cards 1 to 5 and locks showing on 4 and 5,
      // `next` ends as 3.
      if (c->activeSelf() && number && std::to_string(*number) == c->name() && lock && !lock->activeSelf() && *number > next) {
        next = *number;
        card = c;
      }
    }
  note(std::to_string(next));
  if (!card) {
    waitingFor_ = "an unlocked level card";
    return;
  }
  // The card was pressed on an earlier frame, so Continue is next. If the highest unlocked level
  // changes, the two differ and the new card is pressed first.
  if (picked_ == next) {
    waitingFor_ = "the level selection's Continue button";
    press("continueButton");
    return;
  }
  waitingFor_ = "level card " + std::to_string(next);
  if (pressObject(*card, "level card")) {
    picked_ = next;
    return;
  }
  // Off the strip's view: drag the strip toward it, as far as a thumb goes in one swipe.
  glm::vec2 at;
  bc::GameObject* strip = reader_.shown("viewportParent");
  auto* stripRect = strip ? strip->getComponent<bc::UiRect>() : nullptr;
  auto* cardRect = card->getComponent<bc::UiRect>();
  // pressObject() also fails while the reaction time of a visible card is still running, so
  // pressable() is asked again: the strip is dragged only when the card cannot be pressed.
  if (busy() || !stripRect || !cardRect || reader_.pressable(*card, at) || !reacted("drag the level strip")) return;
  // Positive when the card lies left of the strip's centre, which drags the strip to the right.
  // With the strip centred at 640 and the card at 1500, the shift of -860 is cut to -400 and later
  // swipes cover the rest.
  const float shift = std::clamp(stripRect->rect.center().x - cardRect->rect.center().x, -400.0f, 400.0f);
  bc::Engine* engine = bc::Engine::current();
  const float h = engine ? static_cast<float>(engine->screen().height) : 720.0f;
  // Canvas points to screen pixels: the canvas is scaled to the screen, y flipped.
  float scale = 1.0f;
  // The walk goes on to the root, so the outermost canvas that is found sets the scale.
  for (bc::GameObject* p = strip; p; p = p->parent())
    if (auto* c = p->getComponent<bc::Canvas>()) scale = c->scaleFactor;
  // At a scale of 1.5 on a screen 1080 high, the canvas point (640, 200) becomes the pixel (960,
  // 780).
  const glm::vec2 from{stripRect->rect.center().x * scale, h - stripRect->rect.center().y * scale};
  drag(from, from + glm::vec2(shift * scale, 0.0f));
}

void RoadBot::beginLevel(int level, int coins) {
  // record() goes by `level_`, so the last level's coins must be settled before `level_` changes
  // below. This is done only for the directly following level.
  if (level_ > 0 && level == level_ + 1) {
    // The balance the next screen shows is the truth about the last level's coins.
    LevelRecord& last = record();
    if (coins >= 0 && last.coinsAfter != coins) {
      if (last.coinsAfter >= 0)
        bc::logLine("Autoplay: level " + std::to_string(level_) + " left " + std::to_string(coins) + " coins, not the " +
                    std::to_string(last.coinsAfter) + " the bot counted");
      last.coinsAfter = coins;
    }
  }
  level_ = level;
  levelStartedAt_ = now_;
  losses_ = 0;
  LevelRecord& r = record();
  // A balance that could not be read is stored here as -1, but it does not replace the last known
  // one.
  r.coinsBefore = coins;
  if (const LevelObjective* entry = gameTable().level(level)) r.difficulty = entry->difficulty;
  if (coins >= 0) knownCoins_ = coins;
}

void RoadBot::shortOfCoins(std::string_view what, int price) {
  endRoad(kRoadShortOfCoins, "short of coins " + where() + ": " + std::string(what) + " costs " + std::to_string(price) +
                                 " and the player has " + std::to_string(knownCoins_) + "; " + profile_.name +
                                 " does not watch videos");
}

void RoadBot::objective() {
  const std::optional<int> shownLevel = ScreenReader::firstNumber(reader_.label("levelNo"));
  const std::optional<int> coins = ScreenReader::firstNumber(reader_.label("totalCoinText"));
  if (!shownLevel || *shownLevel < 1) {
    waitingFor_ = "the level caption";
    return;
  }
  // A replay shows the same level number, so it keeps its record, its losses and its start time.
  if (*shownLevel != level_) beginLevel(*shownLevel, coins.value_or(-1));
  // The counter on screen replaces the bot's own sum whenever it can be read.
  if (coins) knownCoins_ = *coins;
  note(std::to_string(*shownLevel));
  note(std::to_string(knownCoins_));

  if (reader_.shown("notEnoughCoinPopUp")) {
    // The bot buys only what the counter covers, so the screen and the bot disagree on coins.
    endRoad(kRoadShortOfCoins, "short of coins " + where() + ": the objective screen says the coins are too few");
    return;
  }
  waitingFor_ = "the objective screen's Continue button";
  // Continue is tried before the settling time, as a player who owns the gear need not wait. The
  // attempt is counted at the press, so looking at the screen alone counts as none.
  if (press("continueButton")) {
    record().attempts += 1;
    return;
  }
  if (now_ - screenSince_ < kObjectiveSettleSeconds || busy()) return;

  // The bait of the task on show, if it is still to buy.
  for (int i = 0; i < kMaxTasksPerLevel; ++i) {
    bc::GameObject* panel = reader_.shown("listBiat" + std::to_string(i));
    bc::GameObject* buy = panel ? reader_.shown("buyButton", panel) : nullptr;
    if (!buy) continue;
    const int price = priceOf(reader_.label("Price", panel));
    const std::string name = reader_.label("Name", panel);
    // An unknown balance of -1 does not end the road; the purchase is tried and the screen's own
    // popup gives the answer.
    if (knownCoins_ >= 0 && knownCoins_ < price) {
      shortOfCoins("the bait " + name, price);
      return;
    }
    waitingFor_ = "the buy button of the bait " + name;
    if (pressObject(*buy, "buy bait")) {
      record().gearCoins += price;
      // Booked at the press, before the counter shows it: 200 coins less a price of 150 leaves 50,
      // until the counter is next read.
      if (knownCoins_ >= 0) knownCoins_ -= price;
    }
    return;
  }
  // Each task's bait shows when its tile is tapped.
  for (int i = 0; i < kMaxTasksPerLevel; ++i) {
    // One bit per tile, so looking at the first and the third gives 1 + 4 = 5. The bit is set when
    // the press begins, so a tile that could not be pressed yet is tried again. The bait loop
    // above runs first on later frames and buys what a tap brought up before the next tile is
    // tapped.
    if (tilesLooked_ & (1u << i)) continue;
    bc::GameObject* tile = reader_.shown("objectiveFishImage" + std::to_string(i));
    if (!tile) continue;
    waitingFor_ = "task tile " + std::to_string(i + 1);
    if (pressObject(*tile, "look at a task")) tilesLooked_ |= 1u << i;
    return;
  }
  // Every bait is owned and Continue is still shut: the rod.
  bc::GameObject* rodPanel = reader_.shown("fishingRodBase");
  bc::GameObject* buyRod = rodPanel ? reader_.shown("buyButton", rodPanel) : nullptr;
  if (buyRod) {
    const int price = priceOf(reader_.label("Price", rodPanel));
    const std::string name = reader_.label("Name", rodPanel);
    if (knownCoins_ >= 0 && knownCoins_ < price) {
      shortOfCoins("the rod " + name, price);
      return;
    }
    waitingFor_ = "the buy button of the rod " + name;
    if (pressObject(*buyRod, "buy rod")) {
      record().gearCoins += price;
      if (knownCoins_ >= 0) knownCoins_ -= price;
    }
    return;
  }
  waitingFor_ = "the objective screen's Continue button (every bait and the rod look owned)";
}

void RoadBot::play() {
  // Everything the play screen is read for, found in one walk of its tree: the panels first.
  enum : std::size_t { kClock = kPlayPanels.size(), kMultiplier, kRing, kTeaser, kTaskDone, kThrow, kReel, kBar, kNames };
  // The names follow the enum's order, panels first, because `found` is read by the same indices.
  // A new name needs its enum entry before `kNames` and its line here.
  static constexpr std::array<std::string_view, kNames> kNamesRead = [] {
    std::array<std::string_view, kNames> names{};
    for (std::size_t i = 0; i < kPlayPanels.size(); ++i) names[i] = kPlayPanels[i];
    names[kClock] = "timeUi/Label";
    names[kMultiplier] = "healthCounterText";
    names[kRing] = "fillimage";
    names[kTeaser] = "newLevelComingSoonText";
    names[kTaskDone] = "objectivepanel";
    names[kThrow] = "throwButton";
    names[kReel] = "slider";
    names[kBar] = "catchBar";
    return names;
  }();
  std::array<bc::GameObject*, kNames> found{};
  reader_.shown(kNamesRead, found);

  bc::GameObject* panel = nullptr;
  std::string_view panelName;
  for (std::size_t i = 0; i < kPlayPanels.size(); ++i)
    if ((panel = found[i])) {
      panelName = kPlayPanels[i];
      break;
    }
  note(panelName);
  // Counted when the panel on show changes, not on each frame it stays. With no panel the name is
  // empty and resets `panel_`, so a second line break in the same scene counts again.
  if (panelName != panel_) {
    panel_ = std::string(panelName);
    if (panelName == "buyOneMinutePanel") record().timeUps += 1;
    if (panelName == "TornPanel" || panelName == "BuyNewfishinggRodPanel") record().lineBreaks += 1;
  }
  // What moves while fishing: the clock, the multiplier and the ring filling toward the landing.
  note(ScreenReader::labelOf(found[kClock]));
  note(ScreenReader::labelOf(found[kMultiplier]));
  // The fill is rounded to twentieths, so 0.42 and 0.43 note 8 and 9 while smaller wavering
  // usually notes the same number.
  if (bc::GameObject* ring = found[kRing])
    if (auto* image = ring->getComponent<bc::Image>()) note(std::to_string(std::lround(image->fillAmount * 20.0f)));

  if (panel) {
    // The thumb comes off the reel first and the panel is answered on a later frame: both use the
    // one pointer, and busy() refuses presses while the hand holds it.
    if (hand_.holding()) {
      letGo();
      return;
    }
    offer(panelName, *panel);
    return;
  }
  if (found[kTeaser] && !teaserSeen_) {
    teaserSeen_ = true;
    record().finished = true;
    note("teaser");
  }
  if (bc::GameObject* done = found[kTaskDone]) {
    if (hand_.holding()) {
      letGo();
      return;
    }
    // The panel stays up for many frames, but the fish is counted once per scene.
    if (!landedHere_) {
      landedHere_ = true;
      record().fish += 1;
      if (report_.summary().playToFirstFish < 0.0 && playPressedAt_ >= 0.0)
        report_.summary().playToFirstFish = now_ - playPressedAt_;
    }
    waitingFor_ = "the task-complete panel's Continue button";
    press("Continue", done);
    return;
  }
  waitingFor_ = teaserSeen_ ? "the teaser's end" : "the cast button or a bite";
  if (found[kThrow] && pressObject(*found[kThrow], "throwButton")) return;

  auto* reel = found[kReel] ? found[kReel]->getComponent<bc::Slider>() : nullptr;
  auto* bar = found[kBar] ? found[kBar]->getComponent<bc::Slider>() : nullptr;
  const bool fighting = reel && bar && reel->interactable && reel->isActiveAndEnabled();
  // Lets go as soon as the reel stops taking input, since a thumb still held down would keep the
  // next button from being pressed.
  if (!fighting) {
    if (hand_.holding()) letGo();
    return;
  }
  waitingFor_ = profile_.touchesReel ? "the fish to land" : "the clock (the reel is never touched)";
  // Reeling waits for a queued click and its cooldown to end, so the hand does not move the
  // pointer in the middle of a button press.
  if (profile_.touchesReel && gestureStep_ >= gesture_.size() && now_ >= cooldownUntil_) hand_.fight(*reel, *bar, *pointer_, now_);
}

void RoadBot::offer(std::string_view panel, bc::GameObject& root) {
  const int price = lastNumber(reader_.label("Message", &root)).value_or(0);
  // A message without a number gives price 0, which any known balance covers. An unknown balance
  // of -1 covers nothing, so the offer is then refused.
  const bool affordable = profile_.buysOffers && knownCoins_ >= price;
  waitingFor_ = std::string("a button of ") + std::string(panel);
  if (panel == "pausePanel") {
    press("Resume", &root);
  } else if (panel == "buyOneMinutePanel") {
    if (affordable && press("BuyOneMinute", &root)) {
      record().minutesBought += 1;
      record().offerCoins += price;
      // Refusing hangs on `affordable` alone, not on the press having failed: a press still
      // waiting for the reaction time returns false too, and must not turn into giving up.
      knownCoins_ -= price;
    } else if (!affordable) {
      press("LevelFailed", &root);
    }
  } else if (panel == "notenoughCoin1") {
    press("LevelFailed", &root);
  } else if (panel == "TornPanel") {
    press("TornedUIContinue", &root);
  } else if (panel == "BuyNewfishinggRodPanel") {
    if (affordable && press("MakeStrongRodContinue", &root)) {
      record().strongerLines += 1;
      record().offerCoins += price;
      knownCoins_ -= price;
    } else if (!affordable && press("TornedUIReplay", &root)) {
      // A replay starts the level over and counts as an attempt; going on with a stronger line
      // does not.
      record().attempts += 1;
    }
  } else if (panel == "notenoughCoin") {
    if (press("TornedUIReplay", &root)) record().attempts += 1;
  }
}

void RoadBot::levelResult() {
  const bool won = reader_.shown("CompleteCaption") != nullptr;
  const bool lost = reader_.shown("FailedCaption") != nullptr;
  const std::string coins = reader_.label("coinText");
  const std::string points = reader_.label("points");
  const std::string counters = coins + "/" + points + (won ? "/won" : lost ? "/lost" : "");
  note(counters);
  // A change in either counter, or in the caption, restarts the still time, so a reward still
  // counting up is not read too early.
  if (counters != counters_) {
    counters_ = counters;
    countersSince_ = now_;
  }
  waitingFor_ = "the level result's counters";
  if ((!won && !lost) || now_ - screenSince_ < kResultSettleSeconds || now_ - countersSince_ < kCountersStillSeconds) return;

  LevelRecord& r = record();
  // This runs on many frames while the button's reaction time passes; the flag keeps the reward
  // and the loss from being booked twice.
  if (!resultTaken_) {
    resultTaken_ = true;
    r.gameSeconds = now_ - levelStartedAt_;
    if (won) {
      r.finished = true;
      r.rewardCoins += ScreenReader::firstNumber(coins).value_or(0);
      r.points += ScreenReader::firstNumber(points).value_or(0);
      if (knownCoins_ >= 0) knownCoins_ += ScreenReader::firstNumber(coins).value_or(0);
    } else {
      losses_ += 1;
    }
    r.coinsAfter = knownCoins_;
  }
  if (won) {
    if (settings_.lastLevel > 0 && level_ >= settings_.lastLevel) {
      endRoad(kRoadFinished, "finished: level " + std::to_string(level_) + " won, the last level asked for");
      return;
    }
    waitingFor_ = "the level result's Continue button";
    // press() stands first so that Continue is pressed after every won level; the level number
    // only decides whether the teaser's record is opened.
    if (press("CONTINUEBUTTON") && level_ == kPlayableLevelCount) {
      // After the last level Continue goes straight to the teaser's play scene.
      beginLevel(kLevelCount, knownCoins_);
      // This level is not opened through the objective screen, where attempts are otherwise
      // counted.
      record().attempts = 1;
    }
    return;
  }
  // With 3 replays, losses 1 to 3 are replayed and the fourth ends the road; with 0 the first loss
  // does.
  if (losses_ > profile_.replaysPerLevel) {
    endRoad(kRoadLevelLost, "level " + std::to_string(level_) + " lost " + std::to_string(losses_) + " time" +
                                (losses_ > 1 ? "s" : "") + ", ending on the level result");
    return;
  }
  waitingFor_ = "the level result's Replay button";
  if (press("Replay")) {
    r.attempts += 1;
    resultTaken_ = false;
  }
}

// --- the end ---

std::string RoadBot::where() const {
  return "at level " + std::to_string(level_) + " on the " + screenName(screen_) + (panel_.empty() ? "" : " (" + panel_ + ")");
}

// The order matters: the record and summary are completed before the table, CSV and chart are made
// from them, and `onEnd` comes last so its receiver finds the report whole. `ended_` makes later
// steps return at once.
void RoadBot::endRoad(int code, const std::string& why) {
  ended_ = true;
  exitCode_ = code;
  letGo();
  if (level_ > 0) {
    // The level the road ends in: its time so far, and the coins as they stand.
    LevelRecord& r = record();
    // A level already stamped by its result screen keeps that time; one cut short gets the time
    // since it began.
    if (!resultTaken_ && !r.finished) r.gameSeconds = now_ - levelStartedAt_;
    if (r.coinsAfter < 0) r.coinsAfter = knownCoins_;
  }
  RoadSummary& s = report_.summary();
  s.finished = code == kRoadFinished;
  s.exitCode = code;
  s.ending = why;
  s.gameSeconds = now_ - startedAt_;
  s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  bc::logLine(std::string(s.finished ? "Autoplay finished: " : "Autoplay stopped: ") + why);
  report_.printTable(stdout);
  if (!settings_.reportFile.empty() && report_.writeCsv(settings_.reportFile))
    bc::logLine("Autoplay report written: " + settings_.reportFile);
  if (!settings_.chartFile.empty() && writeRoadChart(report_, settings_.chartFile))
    bc::logLine("Autoplay chart written: " + settings_.chartFile);
  if (onEnd) onEnd(code);
}

}  // namespace brine::autoplay
