#pragma once
// Shares a picture of the screen: once the frame is drawn it is read into `myImage`, written to
// "MyImage.png" in the data folder (replacing the previous one) and handed to the share sheet
// with the share text of the settings.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/ui/Widgets.h"

namespace brine {

// 24-bit RGB rows, top row first.
struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

class ShareFile : public bc::Behaviour {
 public:
  static constexpr const char* kFileName = "/MyImage.png";

  std::string appString;      // the share text, set when created
  ScreenPicture myImage;      // the latest screenshot
  std::string pictureFolder;  // empty: the game's data folder

  void Share();
  bc::Routine TakeScreenShot();

  // Where the picture goes: the folder followed by "/MyImage.png".
  std::string picturePath() const;

  void awake() override;
};

// Puts a ShareFile on the button's object and binds the button to Share.
ShareFile* bindShareButton(bc::Button* button);

}  // namespace brine
