#pragma once
// The desktop has no share sheet: the text goes to the clipboard, ready to paste, and the
// picture is opened with the desktop's viewer so it can be saved or sent from there.
#include "platform/services/ShareClient.h"

namespace bc {

class UrlOpener;

class DesktopShareClient final : public ShareClient {
 public:
  // The opener must outlive the client.
  explicit DesktopShareClient(UrlOpener& opener) : opener_(opener) {}
  void share(std::string_view text, std::string_view imagePath) override;

 private:
  UrlOpener& opener_;
};

}  // namespace bc
