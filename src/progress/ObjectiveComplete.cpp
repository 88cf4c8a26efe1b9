/*
 * Counts landed fish and pays out a finished level. onEnable adds the new fish to the task that
 * GamePlay names in taskno and draws the panel from the updated counts; Continue later reads those
 * counts to choose between another fish and the win. Both work in place on the LevelController's
 * currentlevelObjective, so that record carries the progress from one step to the next. Practice
 * levels are counted and shown as well, but they skip both the journal and the payout.
 */
#include "progress/ObjectiveComplete.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/FishJournal.h"
#include "data/LevelController.h"
#include "data/StoredCounters.h"
#include "data/Utility.h"
#include "play/GamePlay.h"
#include "play/SceneLoads.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture.h"
#include "progress/LevelRewards.h"
#include "platform/core/Engine.h"
#include "shell/AudioController.h"
#include "shell/GameServices.h"
#include "shell/LocalClock.h"

namespace brine {
namespace {
bc::Text* textOf(bc::GameObject* o) { return o ? o->getComponent<bc::Text>() : nullptr; }

void showPicture(bc::GameObject* o, const std::string& path) {
  if (!o) return;
  if (auto* image = o->getComponent<bc::Image>()) image->sprite = bc::Resources::load<bc::Texture>(path);
}
}  // namespace

// Expects taskno to be range-checked already and the fish to be counted, since collectedFish goes
// into the draw. onEnable sees to both and runs this inside a transaction.
void ObjectiveComplete::writeJournal(const LevelController& lc, const GamePlay& play, const LevelObjective& L, int taskno) {
  const ObjectiveTask& served = L.allTask[static_cast<std::size_t>(taskno)];
  const WeightRange range = lc.fishWeightRange(served.fishtype);
  // A number of this landing's own, so the weight takes nothing from the seeded random source.
  const std::uint32_t draw = mixNumbers(static_cast<std::uint32_t>(L.levelnumber), static_cast<std::uint32_t>(taskno),
                                        static_cast<std::uint32_t>(served.collectedFish),
                                        static_cast<std::uint32_t>(bc::Time::frameCount()));
  Landing landing;
  landing.kind = served.fishtype;
  landing.weightKg = fishWeightKg(range.minKg, range.maxKg, draw);
  landing.fightSeconds = play.fightSeconds;
  // Without a clock the landing keeps its default date.
  if (const LocalClock* clock = services().clock.get()) landing.date = todayText(*clock);
  const JournalRecords records = recordLanding(landing);
  if (bc::Text* weight = fishWeight.get()) weight->text = weightText(landing.weightKg);
  if (bc::Text* record = newRecord.get()) {
    // The weight record is tested first, so a landing that beats both shows only that one. With
    // neither, the label is emptied and hidden.
    record->text = records.heaviest ? "NEW RECORD: HEAVIEST!" : records.bestFight ? "NEW RECORD: FASTEST FIGHT!" : "";
    record->gameObject().setActive(records.any());
  }
  bc::logLine("Journal: " + std::string(enumName(served.fishtype)) + " " + weightText(landing.weightKg) + " in " +
              fightTimeText(landing.fightSeconds) + (records.any() ? " (new record)" : ""));
}

// Each activation counts one fish, so the panel must be enabled once per landing. The time label
// is filled before the task and status checks, so it is right even when nothing is counted.
void ObjectiveComplete::onEnable() {
  if (AudioController* audio = AudioController::instance.get()) audio->backGroundMusicPlay(0);
  LevelController* lc = LevelController::instance.get();
  GamePlay* play = GamePlay::instance.get();
  if (!lc || !play) {
    bc::logLine("The task-complete panel has no level or play scene to count for");
    return;
  }
  LevelObjective& L = lc->currentlevelObjective;

  if (bc::Text* label = timetext.get()) {
    // The cap is applied before the cast because converting a float outside the int range is
    // undefined. Zero, negative and NaN times fail the comparison and show as 00:00; 95.7 seconds,
    // if under the cap, becomes 95 and shows as 01:35.
    const int s = L.totaltime > 0.0f ? static_cast<int>(std::min(L.totaltime, LevelObjective::kLongestSeconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d min", s / 60, s % 60);
    label->text = text;
  }

  const int taskno = play->taskno;
  // This check covers writeJournal too, which indexes allTask with the same number and no check of
  // its own.
  if (taskno < 0 || taskno >= static_cast<int>(L.allTask.size())) {
    bc::logLine("The task-complete panel got task " + std::to_string(taskno) + ", which the level does not have");
    return;
  }
  if (L.levelstatus == Utility::FAILED) {
    bc::logLine("The task-complete panel counts nothing for a failed level");
    return;
  }
  ObjectiveTask& served = L.allTask[static_cast<std::size_t>(taskno)];
  // The count goes up before the title is chosen, so isOpen already takes this fish into account.
  served.collectedFish += 1;
  if (bc::Text* title = cardTitle.get()) title->text = served.isOpen() ? "FISH CAUGHT!" : "TASK COMPLETE!";
  // The landing's journal entries are one write, so a kill never leaves a count without its dates.
  if (!L.practice) bc::Prefs::transaction([&] { writeJournal(*lc, *play, L, taskno); });
  showPicture(fishcaught.get(), "FishTitleObjective/" + std::to_string(resourceNumber(served.fishtype)));

  // Stops at the end of the shorter list: tasks beyond the entries are not drawn, and entries
  // beyond the tasks stay as they are.
  for (std::size_t i = 0; i < L.allTask.size() && i < fishListObjective.size(); ++i) {
    bc::GameObject* entry = fishListObjective[i].get();
    if (!entry) continue;
    const ObjectiveTask& task = L.allTask[i];
    showPicture(entry, "FishObjectiveLogo/" + std::to_string(resourceNumber(task.fishtype)));
    if (bc::GameObject* counts = entry->child(0)) {
      if (bc::Text* caught = textOf(counts->child(0))) caught->text = std::to_string(task.collectedFish);
      if (bc::Text* required = textOf(counts->child(2))) required->text = std::to_string(task.totalFish);
    }
    entry->setActive(true);
    if (static_cast<int>(i) == taskno) {
      bc::logLine("set active particle Sysytem");
      if (bc::GameObject* highlight = entry->child(1)) highlight->setActive(true);
      if (bc::Text* title = objectiveTtitle.get()) title->text = std::string(enumName(task.fishtype));
    }
  }
}

// One task short of its fish is enough to go back to play: 2 of 2 and 1 of 3 returns to the water,
// 2 of 2 and 3 of 3 settles the win.
void ObjectiveComplete::Continue() {
  if (AudioController* audio = AudioController::instance.get()) {
    audio->SeaFxPlay(false);
    if (auto* reel = audio->rottorAudioSource.get()) reel->stop();
    audio->ButtonClickSound();
  }
  LevelController* lc = LevelController::instance.get();
  if (!lc) {
    bc::logLine("The task-complete panel cannot go on: there is no level controller");
    return;
  }
  LevelObjective& L = lc->currentlevelObjective;

  if (L.practice) {
    // Another fish of the same kind; practice settles nothing.
    for (auto& task : L.allTask) task.collectedFish = 0;
    loadSceneFaded(Utility::GAME_PLAY);
    return;
  }

  // Stays false when the level has no tasks, so an empty list returns to play instead of paying
  // out a win.
  levelcomplete = false;
  for (const auto& task : L.allTask) {
    if (task.collectedFish < task.totalFish) {
      levelcomplete = false;
      loadSceneFaded(Utility::GAME_PLAY);
      return;
    }
    levelcomplete = true;
  }
  if (!levelcomplete) {
    loadSceneFaded(Utility::GAME_PLAY);
    return;
  }

  L.levelstatus = Utility::TASK_COMPLETE;
  // By now L.totaltime is the time left, so the allowance comes from the level table, where level
  // 1 sits at index 0. With 45 s left of 90 the coins are 200. For a number outside the table both
  // values are the same and the reward is the full 250.
  float allowance = L.totaltime;
  const int entry = L.levelnumber - 1;
  if (entry >= 0 && entry < static_cast<int>(lc->allLevelObjective.size()))
    allowance = lc->allLevelObjective[static_cast<std::size_t>(entry)].totaltime;
  // The whole win is one write, made now rather than on the result screen: a kill part-way
  // would pay the points again on a replay (the unlock not yet written) or leave the rod locks
  // a level behind.
  bc::Prefs::transaction([&] {
    const std::string nextKey = Utility::levelKey(L.levelnumber + 1);
    // The next level's key has to be read before it is set to 1 below, or the first-clear bonus
    // would never be paid. A level asking for 5 fish earns 1050 points the first time and 50 on a
    // replay.
    lc->pointsEarned = levelPoints(L, bc::Prefs::getInt(nextKey, 0) == 0);
    lc->addPoints(lc->pointsEarned);
    bc::Prefs::setInt(nextKey, 1);
    addToStored(Utility::COIN, levelCoinReward(allowance, L.totaltime));
    // The stored level never goes down: winning level 3 again with 7 stored leaves 7.
    if (L.levelnumber >= bc::Prefs::getInt(Utility::LAST_UNLOCKED_LEVEL, 0))
      bc::Prefs::setInt(Utility::LAST_UNLOCKED_LEVEL, L.levelnumber);
    // The mark of the latest win: an eased fight anywhere in the level makes the result assisted.
    bc::Prefs::setInt(Utility::levelAssistedKey(L.levelnumber), lc->levelAssisted ? 1 : 0);
  });
  if (lc->levelAssisted) bc::logLine("Level " + std::to_string(L.levelnumber) + " won assisted");

  loadSceneFaded(Utility::LEVEL_WIN);
}

}  // namespace brine
