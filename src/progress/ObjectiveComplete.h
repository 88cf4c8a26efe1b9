#pragma once
// The task-complete panel of the play scene: shown after every landed fish, it counts the catch
// toward its task and shows the tasks, the fish and the time left. Continue fishes the next fish
// or, with every task done, settles the level (status, points, unlock, coins) and opens the
// level result.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {
class GamePlay;
class LevelController;
struct LevelObjective;

class ObjectiveComplete : public bc::Behaviour {
 public:
  bool levelcomplete = false;
  // One entry per task: its image is the fish logo; child 0 a count group (child 0 caught,
  // child 2 required); child 1 a highlight shown on the task just served.
  std::vector<bc::Ref<bc::GameObject>> fishListObjective;
  bc::Ref<bc::Text> objectiveTtitle;
  bc::Ref<bc::GameObject> fishcaught;  // carries the large picture of the caught fish
  bc::Ref<bc::Text> timetext;
  bc::Ref<bc::Text> cardTitle;   // "FISH CAUGHT!" while the task wants more, "TASK COMPLETE!" once it is done
  bc::Ref<bc::Text> fishWeight;  // the landed fish's weight
  bc::Ref<bc::Text> newRecord;  // "NEW RECORD: ..." when the landing beat the journal; hidden otherwise

  void Continue();
  void onEnable() override;

 private:
  // Counts the landed fish in the journal and shows its weight and any record on the card.
  void writeJournal(const LevelController& lc, const GamePlay& play, const LevelObjective& level, int taskno);
};

}  // namespace brine
