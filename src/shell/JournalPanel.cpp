/*
 * Redraws the whole journal from one page number, which doubles as the fish's enum value. Opening
 * the book and turning a page change that number and then call show(), which reads the journal
 * data afresh and fills the widgets. Each widget reference is tested before use, so a window
 * without one of them still shows the others.
 */
#include "shell/JournalPanel.h"

#include <string>

#include "data/FishJournal.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture.h"

namespace brine {
namespace {
constexpr glm::vec4 kSilhouette{0.03f, 0.07f, 0.12f, 0.95f};

// A capital is lowered unless a space stands before it, and the first character is left alone:
// "SEA BASS" becomes "Sea Bass".
std::string title(FishType kind) {
  std::string name(enumName(kind));
  for (std::size_t i = 1; i < name.size(); ++i)
    if (name[i - 1] != ' ' && name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  return name;
}
}  // namespace

void JournalPanel::show() {
  const auto kind = static_cast<FishType>(page_);
  const JournalPage entry = journalPage(kind);
  if (bc::Image* image = picture.get()) {
    image->sprite = bc::Resources::load<bc::Texture>("FishObjectiveLogo/" + std::to_string(resourceNumber(kind)));
    image->color = entry.caught() ? glm::vec4(1.0f) : kSilhouette;
  }
  if (bc::Text* name = nameText.get()) name->text = title(kind);
  if (bc::Text* number = pageText.get()) number->text = std::to_string(page_ + 1) + " / " + std::to_string(kFishKindCount);
  if (bc::Text* details = detailsText.get()) {
    if (!entry.caught()) {
      details->text = "Not caught yet.\nFind it on a level that asks for it.";
    } else {
      std::string text = "Landed: " + std::to_string(entry.landed) + "\n";
      text += "First caught: " + (entry.firstDate.empty() ? std::string("-") : entry.firstDate) + "\n";
      text += "Last caught: " + (entry.lastDate.empty() ? std::string("-") : entry.lastDate) + "\n";
      // The record is kept in whole hundredths of a second, so 1234 is passed on as 12.34; zero
      // means no record and shows a dash.
      text += "Best fight: " +
              (entry.bestFightCentiseconds > 0 ? fightTimeText(static_cast<float>(entry.bestFightCentiseconds) / 100.0f) : std::string("-")) +
              "\n";
      text += "Heaviest: " + (entry.heaviestGrams > 0 ? weightText(static_cast<float>(entry.heaviestGrams) / 1000.0f) : std::string("-"));
      details->text = text;
    }
  }
  if (bc::Text* summary = summaryText.get()) {
    int caught = 0;
    // Counted over all kinds at each redraw, so there is no stored total to keep in step with the
    // journal.
    for (int k = 0; k < kFishKindCount; ++k) caught += journalPage(static_cast<FishType>(k)).caught() ? 1 : 0;
    summary->text = std::to_string(caught) + " of " + std::to_string(kFishKindCount) + " kinds caught";
  }
}

void JournalPanel::Open() {
  // The first page every time, so the book always reads in the same order.
  page_ = 0;
  show();
  if (bc::GameObject* w = window.get()) w->setActive(true);
}

void JournalPanel::Next() {
  page_ = (page_ + 1) % kFishKindCount;
  show();
}

void JournalPanel::Previous() {
  // Adding the count first keeps the left side from going negative, where % would give a negative
  // page. With 14 kinds, page 0 goes to 13 % 14 = 13.
  page_ = (page_ + kFishKindCount - 1) % kFishKindCount;
  show();
}

void JournalPanel::Close() {
  if (bc::GameObject* w = window.get()) w->setActive(false);
}

}  // namespace brine
