#pragma once
// The rating panel of the main menu: one to five stars. Four or five stars send the player to
// the game's page in the store app (the store link of the settings); one to three open the
// feedback form, whose text goes to the mail app addressed to the feedback recipient of the
// settings. When no mail app takes it, the form stays open with the text and says so.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"
#include "platform/ui/Widgets.h"

namespace brine {

// Percent-encodes every byte outside the unreserved characters (letters, digits, "-", ".", "_",
// "~"), so typed text can never add or change a field of the address it is put into.
std::string escapeUriComponent(std::string_view text);
// "mailto:" + recipient + "?subject=" + escaped subject + "&body=" + escaped body.
std::string feedbackMailAddress(std::string_view recipient, std::string_view subject, std::string_view body);

class RateApp : public bc::Behaviour {
 public:
  static constexpr const char* kMailSubject = "FeedBack Of Brinecast";
  static constexpr const char* kNoMailApp = "No mail app is set up to send this. Your text is kept.";

  std::vector<bc::Ref<bc::Button>> ratebuttons;  // the five stars, the first at index 0
  bc::TexturePtr goldenstarSprite;
  bc::TexturePtr blacksprite;
  bc::Ref<bc::GameObject> sendMailPanel;
  bc::Ref<bc::InputField> inputfieldMail;
  bc::Ref<bc::GameObject> ratePanel;
  bc::Ref<bc::Text> mailStatus;  // in the form: empty, or why the mail did not go

  // Each star passes its number, 1 to 5.
  void RateStarOnclick(int no);
  void SendButtonOnclick();
  // The feedback form's way back: closes the form and the panel without sending and drops the
  // typed text. The stars keep their light, as they do until a mail goes or the store page opens.
  void CancelFeedback();
  void OpenMailPanel();
  void RedirectAppPge();
  // False when no mail app took the address.
  bool sendEmail(const std::string& toEmail, const std::string& emailSubject, const std::string& emailBody);

  bc::Routine RateStarClick(int no);

 private:
  // Stars 0 .. count - 1 take `sprite`; the others keep theirs.
  void paintStars(int count, const bc::TexturePtr& sprite);
  bool openAddress(const std::string& address);
};

}  // namespace brine
