#pragma once
// The main menu's account panel: e-mail and password fields for signing up or in, and a line
// saying who is signed in. The fields belong to the remote-tuning controller, which does the
// signing; this only keeps the line up to date while the panel shows.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class AccountPanel : public bc::Behaviour {
 public:
  bc::Ref<bc::Text> status;

  void onEnable() override;
  void update() override;

 private:
  void refresh(bool force);
  std::string shownId_;
  bool shown_ = false;
};

}  // namespace brine
