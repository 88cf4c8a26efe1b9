/*
 * Moves progress between devices as text. Open exports the store to a code, Copy puts that code on
 * the clipboard, and Paste imports the clipboard's text into the store. The menu is not reloaded
 * at the import but in Close, which checks a flag that a successful Paste sets.
 */
#include "shell/SaveCodePanel.h"

#include "data/LevelController.h"
#include "data/SaveCode.h"
#include "data/Utility.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/store/KeyValueStore.h"
#include "shell/GameServices.h"
#include "shell/SceneManagement.h"

namespace brine {
namespace {
// The save store behind Prefs; null when this run keeps its values only in memory.
bc::KeyValueStore* saveStore() { return dynamic_cast<bc::KeyValueStore*>(&bc::Prefs::backend()); }
}  // namespace

void SaveCodePanel::say(const std::string& message) {
  if (bc::Text* status = statusText.get()) status->text = message;
}

void SaveCodePanel::Open() {
  bc::KeyValueStore* store = saveStore();
  code_ = store ? exportSaveCode(*store) : std::string();
  // The sentence goes only into the box; code_ stays empty, so Copy refuses instead of copying the
  // sentence.
  if (bc::Text* text = codeText.get()) text->text = code_.empty() ? "Progress is not being saved in this run." : code_;
  say(code_.empty() ? "" : "Copy this code to carry your progress to another device.");
  if (bc::GameObject* w = window.get()) w->setActive(true);
}

void SaveCodePanel::Copy() {
  bc::Clipboard* clipboard = services().clipboard.get();
  if (code_.empty() || !clipboard) {
    say("There is no code to copy.");
    return;
  }
  if (clipboard->setText(code_)) {
    bc::logLine("Save code copied");
    say("Copied. Paste it into Brinecast on your other device.");
  } else {
    say("The code could not be copied. Write it down from the box above.");
  }
}

void SaveCodePanel::Paste() {
  bc::Clipboard* clipboard = services().clipboard.get();
  bc::KeyValueStore* store = saveStore();
  // Checked before the clipboard, so a run without a store gives that reason whatever the
  // clipboard holds.
  if (!store) {
    say("Progress is not being saved in this run, so nothing can be imported.");
    return;
  }
  // A missing clipboard is handled like an empty one.
  const std::string pasted = clipboard ? clipboard->text() : std::string();
  if (pasted.empty()) {
    say("The clipboard holds no text. Copy a save code first.");
    return;
  }
  const SaveImport result = importSaveCode(*store, pasted);
  say(result.message);
  if (!result.ok) return;
  imported_ = true;
  // The store has changed under the running controller, so its points are reloaded.
  if (LevelController* lc = LevelController::instance.get()) lc->reloadPoints();
  // Exported afresh so that the box and a later Copy give the imported progress, not the code from
  // before.
  code_ = exportSaveCode(*store);
  if (bc::Text* text = codeText.get()) text->text = code_;
}

void SaveCodePanel::Close() {
  if (bc::GameObject* w = window.get()) w->setActive(false);
  if (!imported_) return;
  // Cleared before the load, so closing again does not open the menu a second time.
  imported_ = false;
  // Every screen reads the progress when it opens, so the menu opens again on the new one.
  if (SceneManagement* loader = SceneManagement::instance.get()) loader->LoadScene(std::string(Utility::MAIN_MENU));
}

}  // namespace brine
