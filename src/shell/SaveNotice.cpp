/*
 * At start, asks the save store for a pending problem, turns it into a title and body, and either
 * hides the panel or fills and shows it.
 */
#include "shell/SaveNotice.h"

#include "platform/core/Log.h"

namespace brine {

SaveNoticeText saveNoticeText(const bc::SaveProblem& problem) {
  switch (problem.kind) {
    case bc::SaveProblem::Kind::None:
      // The empty title is the signal start uses to keep the panel hidden.
      return {};
    case bc::SaveProblem::Kind::Restored:
      return {"A fresh save was started",
              "Your saved progress could not be read, so a new save was started. The old file is kept, "
              "unchanged:\n" +
                  problem.keptAs};
    case bc::SaveProblem::Kind::NotSaving:
      return {"Progress is not being saved",
              "You can play on, but nothing from now until the game closes will be kept. Your save is "
              "left as it is:\n" +
                  problem.file};
  }
  // Reached only by a kind the switch does not list, which then counts as nothing to tell.
  return {};
}

void SaveNotice::start() {
  const bc::SaveProblem problem = bc::Prefs::saveProblem();
  const SaveNoticeText text = saveNoticeText(problem);
  if (text.title.empty()) {
    if (bc::GameObject* p = panel.get()) p->setActive(false);
    return;
  }
  if (bc::Text* t = title.get()) t->text = text.title;
  if (bc::Text* b = body.get()) b->text = text.body;
  if (bc::GameObject* p = panel.get()) p->setActive(true);
  // Acknowledged only on the path that shows the notice, after the panel is filled.
  bc::Prefs::acknowledgeSaveProblem();
  bc::logLine("Save notice shown: " + text.title);
}

void SaveNotice::Close() {
  if (bc::GameObject* p = panel.get()) p->setActive(false);
}

}  // namespace brine
