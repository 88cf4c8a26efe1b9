#pragma once
// The practice pond from the main menu: any kind of fish already caught once (level 1's fish
// always) with any owned rod, fought as its level fights it but with no clock, no coins, no
// points and no progress, and no torn line unless the player asks for real strain. The pause
// panel leaves it.
#include <vector>

#include "data/Enums.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class PracticePanel : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> window;
  bc::Ref<bc::Image> fishPicture;
  bc::Ref<bc::Text> fishName;
  bc::Ref<bc::Text> rodName;
  bc::Ref<bc::Text> strainText;

  void Open();
  void Close();
  void NextFish();
  void PreviousFish();
  void NextRod();
  void PreviousRod();
  void ToggleStrain();
  void StartPractice();

  const std::vector<FishType>& fishChoices() const { return fish_; }
  const std::vector<FishingRod>& rodChoices() const { return rods_; }

 private:
  void show();
  std::vector<FishType> fish_;
  std::vector<FishingRod> rods_;
  std::size_t fishIndex_ = 0;
  std::size_t rodIndex_ = 0;
  bool realStrain_ = false;
};

}  // namespace brine
