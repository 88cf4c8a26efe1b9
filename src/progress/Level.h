#pragma once
// One level button of level selection. Its object is named with the level's number ("1" ..
// "20"); the unlock key is built from that name.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class Level : public bc::Behaviour {
 public:
  int32_t levelno = 0;  // 1-based
  bool isUnlocked = false;
  std::vector<bc::Ref<bc::GameObject>> lockObj;  // shown while locked
  bc::Ref<bc::Text> levelText;                   // the level's time allowance

  // Locked: only the click sound.
  void ClickButton();

  void start() override;
};

}  // namespace brine
