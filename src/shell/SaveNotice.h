#pragma once
// The one calm word to the player when the save store has a problem: progress cannot be saved
// this run, or the save was damaged and a fresh one started. Shown on the main menu once per
// problem (the store forgets it once told), never during play. What exactly went wrong is in
// the log; the notice says what it means for the player, that the old file is kept, and where.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Widgets.h"

namespace brine {

struct SaveNoticeText {
  std::string title;
  std::string body;
};
// Empty title when there is nothing to tell.
SaveNoticeText saveNoticeText(const bc::SaveProblem& problem);

class SaveNotice : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> panel;  // hidden unless there is something to tell
  bc::Ref<bc::Text> title;
  bc::Ref<bc::Text> body;

  void start() override;
  void Close();
};

}  // namespace brine
