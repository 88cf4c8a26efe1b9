/*
 * Checks the remote controller's user on every update, but rewrites the status line only when the
 * signed-in state or the user's id differs from what was last shown, or when enabling the panel
 * forces it.
 */
#include "shell/AccountPanel.h"

#include "shell/FireBaseController.h"

namespace brine {

void AccountPanel::onEnable() { refresh(true); }

void AccountPanel::update() { refresh(false); }

void AccountPanel::refresh(bool force) {
  const FireBaseController* remote = FireBaseController::instance.get();
  const bool signedIn = remote && remote->user;
  if (!force && signedIn == shown_ && (!signedIn || remote->user->id == shownId_)) return;
  shown_ = signedIn;
  shownId_ = signedIn ? remote->user->id : std::string();
  if (!status) return;
  if (!signedIn) {
    status->text = "Not signed in";
    return;
  }
  // The display name comes first, then the e-mail, then the id.
  const std::string& name = remote->displayname.empty() ? remote->user->email : remote->displayname;
  status->text = "Signed in as " + (name.empty() ? remote->user->id : name);
}

}  // namespace brine
