#pragma once
// The settings' save-code page: shows the progress as a code, copies it to the clipboard, and
// takes a pasted code from another device. A good code replaces the progress (the old one is
// kept beside the store) and the menu opens again on it; a bad one changes nothing and says why.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class SaveCodePanel : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> window;  // shown while the page is open
  bc::Ref<bc::Text> codeText;
  bc::Ref<bc::Text> statusText;

  void Open();
  void Copy();
  void Paste();
  void Close();

  const std::string& code() const { return code_; }

 private:
  void say(const std::string& message);

  std::string code_;
  bool imported_ = false;  // closing opens the menu again, on the new progress
};

}  // namespace brine
