// The player's options in the play scene: the fight's tolerances taken from them every frame (so
// a switch flipped in the pause panel holds at once), the catch bar's bands moved to the edges in
// use, and the mark on a level played with the fight eased.
#include "data/LevelController.h"
#include "data/PlayOptions.h"
#include "play/GamePlay.h"
#include "play/PlayRules.h"

namespace brine {
namespace {
bool sameEdges(const CatchBandEdges& a, const CatchBandEdges& b) {
  return a.goodLow == b.goodLow && a.goodHigh == b.goodHigh && a.badLow == b.badLow && a.badHigh == b.badHigh;
}
}  // namespace

void GamePlay::applyPlayOptions() {
  const PlayOptions& options = PlayOptions::current();
  fight.tolerances = fightTolerances(options.relaxedFight, options.noLineBreaks);
  if (options.assists())
    if (LevelController* lc = LevelController::instance.get()) lc->levelAssisted = true;
  showBandEdges(fight.tolerances.bands);
}

void GamePlay::showBandEdges(const CatchBandEdges& edges) {
  if (sameEdges(edges, shownBands_)) return;
  bc::Slider* bar = catchBar.get();
  bc::GameObject* bands = bar ? bar->gameObject().find("Bands") : nullptr;
  if (!bands) return;
  shownBands_ = edges;
  const std::array<BandSpan, 5> spans = bandSpans(edges);
  std::size_t i = 0;
  for (const auto& band : bands->children()) {
    if (i >= spans.size()) break;
    if (auto* rect = band->getComponent<bc::UiRect>()) {
      rect->anchorMin.y = 1.0f - spans[i].to;
      rect->anchorMax.y = 1.0f - spans[i].from;
    }
    ++i;
  }
}

}  // namespace brine
