/*
 * Lets the player pick a fish and a rod and starts a practice fight with them. Open rebuilds both
 * choice lists from the journal and the stored rods, the arrow methods move an index round each
 * list, and show redraws the page from those indexes. StartPractice then copies the picks to the
 * LevelController and asks for the gameplay scene, so the controller carries the whole setup
 * across the scene change.
 */
#include "shell/PracticePanel.h"

#include <string>

#include "data/FishJournal.h"
#include "data/LevelController.h"
#include "data/Practice.h"
#include "data/Utility.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture.h"
#include "shell/AudioController.h"
#include "shell/SceneManagement.h"

namespace brine {
// The real strain choice is not reset here, so it lasts from one opening to the next.
void PracticePanel::Open() {
  fish_.clear();
  rods_.clear();
  const LevelController* lc = LevelController::instance.get();
  // Level 1's fish is always there, so a new player has something to practise on.
  FishType first = FishType::TUNA;
  // Tuna stands in when the controller is absent or its first level has no task.
  if (lc && !lc->allLevelObjective.empty() && !lc->allLevelObjective[0].allTask.empty())
    first = lc->allLevelObjective[0].allTask[0].fishtype;
  // Walking the kinds in enum order adds the first level's fish once, even if it has also been
  // caught.
  for (int k = 0; k < kFishKindCount; ++k) {
    const auto kind = static_cast<FishType>(k);
    if (kind == first || journalPage(kind).caught()) fish_.push_back(kind);
  }
  for (int r = 0; r <= static_cast<int>(FishingRod::TRIGGER_ROD); ++r)
    if (bc::Prefs::getInt(Utility::rodKey(r), 0) == 1) rods_.push_back(static_cast<FishingRod>(r));
  if (rods_.empty()) rods_.push_back(FishingRod::OLD_FISHING_ROD);
  fishIndex_ = 0;
  // The fallback above guarantees at least one rod, so the subtraction cannot wrap.
  rodIndex_ = rods_.size() - 1;  // the best rod owned
  show();
  if (bc::GameObject* w = window.get()) w->setActive(true);
}

void PracticePanel::show() {
  if (fish_.empty() || rods_.empty()) return;
  const FishType kind = fish_[fishIndex_];
  if (bc::Image* picture = fishPicture.get())
    picture->sprite = bc::Resources::load<bc::Texture>("FishObjectiveLogo/" + std::to_string(resourceNumber(kind)));
  if (bc::Text* name = fishName.get()) name->text = displayName(kind);
  if (bc::Text* rod = rodName.get()) rod->text = displayName(rods_[rodIndex_]);
  if (bc::Text* strain = strainText.get()) strain->text = realStrain_ ? "Real strain: ON" : "Real strain: OFF";
}

void PracticePanel::Close() {
  if (bc::GameObject* w = window.get()) w->setActive(false);
}

void PracticePanel::NextFish() {
  if (fish_.empty()) return;
  fishIndex_ = (fishIndex_ + 1) % fish_.size();
  show();
}

void PracticePanel::PreviousFish() {
  if (fish_.empty()) return;
  // The size is added before subtracting because the index is unsigned. With 3 fish, index 0 gives
  // (0 + 3 - 1) % 3 = 2, the last one.
  fishIndex_ = (fishIndex_ + fish_.size() - 1) % fish_.size();
  show();
}

void PracticePanel::NextRod() {
  if (rods_.empty()) return;
  rodIndex_ = (rodIndex_ + 1) % rods_.size();
  show();
}

void PracticePanel::PreviousRod() {
  if (rods_.empty()) return;
  rodIndex_ = (rodIndex_ + rods_.size() - 1) % rods_.size();
  show();
}

void PracticePanel::ToggleStrain() {
  realStrain_ = !realStrain_;
  show();
}

void PracticePanel::StartPractice() {
  LevelController* lc = LevelController::instance.get();
  if (!lc || fish_.empty() || rods_.empty()) return;
  // Looked up before anything is written, so a fish without a level leaves the controller as it
  // was.
  std::optional<LevelObjective> level = practiceLevel(lc->allLevelObjective, fish_[fishIndex_]);
  if (!level) {
    bc::logLine("Practice: no level has a " + std::string(enumName(fish_[fishIndex_])));
    return;
  }
  if (AudioController* audio = AudioController::instance.get()) audio->ButtonClickSound();
  lc->currentlevelObjective = *level;
  lc->currentRod = rods_[rodIndex_];
  lc->practiceRealStrain = realStrain_;
  // Clears what an earlier game may have left on the controller, before the scene load is
  // requested.
  lc->IsContinue = false;
  lc->counterRopeTorn = 0;
  bc::logLine("Practice: " + std::string(enumName(fish_[fishIndex_])) + " with " + std::string(enumName(rods_[rodIndex_])) +
              (realStrain_ ? ", real strain" : ""));
  if (SceneManagement* loader = SceneManagement::instance.get()) loader->LoadScene(std::string(Utility::GAME_PLAY));
}

}  // namespace brine
