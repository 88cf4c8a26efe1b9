/*
 * Turns a star press into either a visit to the store page or a feedback mail. A press starts a
 * routine that paints the stars, waits briefly and then picks the branch. Both branches end in
 * openAddress, which hands a store link or a mailto address to the platform's opener, and its
 * result tells the feedback form whether to close or to keep the player's text.
 */
#include "shell/RateApp.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "shell/GameServices.h"

namespace brine {
namespace {
constexpr int kStarCount = 5;

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
         c == '~';
}
}  // namespace

std::string escapeUriComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three characters per byte is the worst case, so the string never has to grow in the loop.
  out.reserve(text.size() * 3);
  // Read as unsigned so that bytes above 127 do not turn negative and index outside the hex table.
  for (unsigned char c : text) {
    if (isUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high half of the byte comes first: a space, 0x20, becomes "%20" and "&", 0x26, becomes
      // "%26".
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string feedbackMailAddress(std::string_view recipient, std::string_view subject, std::string_view body) {
  std::string address = "mailto:";
  address += recipient;
  address += "?subject=";
  address += escapeUriComponent(subject);
  address += "&body=";
  address += escapeUriComponent(body);
  return address;
}

void RateApp::RateStarOnclick(int no) { startRoutine(RateStarClick(no), "RateStarClick"); }

bc::Routine RateApp::RateStarClick(int no) {
  paintStars(no, goldenstarSprite);
  // Leaves the gold stars in view for half a second before the form or the store page takes over.
  co_await bc::waitSeconds(0.5f);
  if (no <= 3)
    OpenMailPanel();
  else
    RedirectAppPge();
}

void RateApp::OpenMailPanel() {
  // Removes the message of an earlier failed send.
  if (mailStatus) mailStatus->text.clear();
  if (sendMailPanel) sendMailPanel->setActive(true);
  bc::logLine("mail");
}

void RateApp::RedirectAppPge() {
  paintStars(kStarCount, blacksprite);
  if (ratePanel) ratePanel->setActive(false);
  openAddress(services().settings.storeLink);
}

void RateApp::SendButtonOnclick() {
  const std::string body = inputfieldMail ? inputfieldMail->text() : std::string();
  // The form is emptied and closed only after this succeeds.
  if (!sendEmail(services().settings.feedbackRecipient, kMailSubject, body)) {
    // Nothing went out: the player's words stay in the open form, which says why.
    if (mailStatus) mailStatus->text = kNoMailApp;
    bc::logLine("RateApp: no mail app took the feedback; the form keeps its text");
    return;
  }
  if (ratePanel) ratePanel->setActive(false);
  if (inputfieldMail) inputfieldMail->setText("");
  if (sendMailPanel) sendMailPanel->setActive(false);
  paintStars(kStarCount, blacksprite);
  if (ratePanel) ratePanel->setActive(false);
}

void RateApp::CancelFeedback() {
  if (inputfieldMail) inputfieldMail->setText("");
  if (sendMailPanel) sendMailPanel->setActive(false);
  if (ratePanel) ratePanel->setActive(false);
}

bool RateApp::sendEmail(const std::string& toEmail, const std::string& emailSubject, const std::string& emailBody) {
  return openAddress(feedbackMailAddress(toEmail, emailSubject, emailBody));
}

void RateApp::paintStars(int count, const bc::TexturePtr& sprite) {
  // Limited to the buttons present, so a count above the list's size is harmless and zero paints
  // nothing.
  const int last = std::min(count, static_cast<int>(ratebuttons.size()));
  for (int i = 0; i < last; ++i) {
    bc::Button* star = ratebuttons[static_cast<std::size_t>(i)].get();
    if (!star) continue;
    // The button's target graphic is preferred; without one, an Image on the button's own object
    // takes the sprite.
    if (bc::Image* image = star->targetGraphic.get())
      image->sprite = sprite;
    else if (auto* own = star->gameObject().getComponent<bc::Image>())
      own->sprite = sprite;
  }
}

bool RateApp::openAddress(const std::string& address) {
  // Having no opener counts as a failure, which sendEmail passes on to the form.
  if (const auto& opener = services().urlOpener) return opener->open(address);
  bc::logLine("RateApp: nothing can open " + address);
  return false;
}

}  // namespace brine
