#pragma once
// The system clipboard, for texts the player carries between apps (a save code). Main thread only.
#include <string>
#include <string_view>

namespace bc {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the text could not be put there (the reason is logged).
  virtual bool setText(std::string_view text) = 0;
  // Empty when the clipboard holds no text.
  virtual std::string text() = 0;
};

// A clipboard of the process's own: for headless runs and tests, where no system one is open.
class MemoryClipboard final : public Clipboard {
 public:
  bool setText(std::string_view text) override {
    text_ = text;
    return true;
  }
  std::string text() override { return text_; }

 private:
  std::string text_;
};

}  // namespace bc
