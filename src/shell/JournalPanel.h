#pragma once
// The fish journal from the main menu: one page per kind of fish, its picture (a dark
// silhouette until the first catch), its name, how many were landed, the first and the last day,
// the best fight and the heaviest catch. Prev and Next turn the pages and wrap around.
#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class JournalPanel : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> window;  // shown while the journal is open
  bc::Ref<bc::Image> picture;
  bc::Ref<bc::Text> nameText;
  bc::Ref<bc::Text> pageText;      // "3 / 14"
  bc::Ref<bc::Text> detailsText;   // the counts and records, one per line
  bc::Ref<bc::Text> summaryText;   // "6 of 14 kinds caught"

  void Open();
  void Next();
  void Previous();
  void Close();

  int page() const { return page_; }

 private:
  void show();
  int page_ = 0;  // the fish's value
};

}  // namespace brine
