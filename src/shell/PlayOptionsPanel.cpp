/*
 * Builds the options page in code and keeps at most one open through the shared instance
 * reference. A press on a switch or on the text size writes to PlayOptions, logs the new value and
 * calls refresh, which reads the options back, so the page shows what PlayOptions holds and has no
 * copy of its own. The page object lives on the canvas root, so closing it destroys the whole
 * page.
 */
#include "shell/PlayOptionsPanel.h"

#include <string>

#include "content/UiBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/FocusScope.h"

namespace brine {
namespace {
// What each switch does, in a few words under its name.
constexpr std::array<std::string_view, kPlayOptionCount> kNotes{
    "Wider bands, a slower fish, half the strain. Results are marked.",
    "Strain never breaks the line. Results are marked.",
    "Hold Space or the HOLD TO REEL button to wind in; let go to let it fall.",
    "Tap the reel once to grab it and again to let go; no need to keep pressing.",
    "Hear the fight: a tone rises with the marker, a second joins in the green.",
    "A short caption for the bite, the strain, a torn line, a landing and the clock.",
    "No camera shake, no turn to the fish at a landing, a calmer sea. Same fight.",
};

// The "Label" and "Note" texts build their names on this result too. Letter case is kept, so
// labels must differ in more than spaces and hyphens to give distinct names.
std::string buttonName(PlayOption option) {
  std::string name(PlayOptions::label(option));
  std::erase(name, ' ');
  std::erase(name, '-');
  return name;  // "Relaxedfight", "Nolinebreaks", ...: the switch's button in scripts
}
}  // namespace

void PlayOptionsPanel::awake() {
  // An older page is closed before this one takes its place, because close clears the shared
  // reference only while it still points at the page being closed.
  if (instance && instance.get() != this) instance->close();
  instance = this;
}

void PlayOptionsPanel::onDestroy() {
  // A page that has already been replaced must not clear the reference to its successor.
  if (instance.get() == this) instance.reset();
}

void PlayOptionsPanel::close() {
  // Cleared before the destroy call, so an open that follows at once builds a new page instead of
  // returning this one.
  if (instance.get() == this) instance.reset();
  bc::destroy(&gameObject());
}

void PlayOptionsPanel::toggle(PlayOption option) {
  const bool on = !PlayOptions::current().get(option);
  PlayOptions::store(option, on);
  bc::logLine(std::string("Play option ") + std::string(PlayOptions::label(option)) + (on ? ": on" : ": off"));
  refresh();
}

void PlayOptionsPanel::nextTextSize() {
  const int percent = PlayOptions::nextTextSize(PlayOptions::current().textSize);
  PlayOptions::storeTextSize(percent);
  bc::logLine("Text size: " + std::to_string(percent) + " %");
  refresh();
}

void PlayOptionsPanel::refresh() {
  // A text that was not found while building leaves its reference unset and is skipped.
  if (bc::Text* state = textSizeState.get()) state->text = std::to_string(PlayOptions::current().textSize) + " %";
  for (int i = 0; i < kPlayOptionCount; ++i)
    if (bc::Text* state = states[static_cast<std::size_t>(i)].get())
      state->text = PlayOptions::current().get(static_cast<PlayOption>(i)) ? "ON" : "OFF";
}

PlayOptionsPanel* PlayOptionsPanel::open() {
  if (PlayOptionsPanel* page = instance.get()) return page;
  bc::Engine* engine = bc::Engine::current();
  if (!engine) return nullptr;
  namespace c = ui::colors;
  PlayOptions::reload();
  // Paired with endBuild below; the code between them must not return early.
  engine->beginBuild();

  bc::GameObject* root = ui::canvas("PlayOptionsPanel", 800);
  ui::panel(root, "Shade", c::shade, 0.0f, 0.0f);  // takes the clicks meant for the scene below
  // 620 high: it fits the lowest canvas (a 2.17:1 phone is 652 reference pixels high); 820 wide
  // fits the narrowest (4:3 is 1108 wide).
  bc::Image* box = ui::image(root, "Window", {c::panel.r, c::panel.g, c::panel.b, 1.0f}, {0.5f, 0.5f}, {0, 0}, {820, 620}, 28.0f);
  box->outlineColor = {1.0f, 1.0f, 1.0f, 0.15f};
  box->outlineWidth = 3.0f;
  bc::GameObject* window = &box->gameObject();
  ui::text(window, "Title", "Play options", {0.0f, 0.0f}, {210, 46}, {360, 56}, 40.0f, c::gold, bc::TextAnchor::MiddleLeft);

  auto* page = root->addComponent<PlayOptionsPanel>();
  // The button callbacks capture this reference and test it before each use, so a press that comes
  // after the page is gone does nothing.
  bc::Ref<PlayOptionsPanel> ref = page;
  // The text size sits in the title's row: it is not a switch, and the rows below are full.
  ui::text(window, "TextSizeLabel", "Text size", {1.0f, 0.0f}, {-290, 46}, {180, 40}, 28.0f, c::text,
           bc::TextAnchor::MiddleRight);
  bc::Button* size = ui::button(window, "TextSize", "100 %", {1.0f, 0.0f}, {-110, 46}, {150, 52}, c::buttonBlue, 26.0f);
  if (bc::GameObject* label = size->gameObject().find("Text")) page->textSizeState = label->getComponent<bc::Text>();
  size->addListener([ref] {
    if (ref) ref->nextTextSize();
  });
  // Rows follow the numeric order of PlayOption. The last of seven, i = 6, has y = 96 + 396 = 492,
  // which puts its switch at 508, above Done at 620 - 42 = 578.
  for (int i = 0; i < kPlayOptionCount; ++i) {
    const auto option = static_cast<PlayOption>(i);
    // Seven rows of 66 fit between the title and Done.
    const float y = 96.0f + 66.0f * static_cast<float>(i);
    ui::text(window, buttonName(option) + "Label", PlayOptions::label(option), {0.0f, 0.0f}, {250, y}, {420, 40}, 30.0f,
             c::text, bc::TextAnchor::MiddleLeft);
    // The notes are looked up by option value, so kNotes must stay in the enum's order; an entry
    // left out at its end would compile and show as an empty note.
    ui::text(window, buttonName(option) + "Note", kNotes[static_cast<std::size_t>(i)], {0.0f, 0.0f}, {330, y + 36}, {580, 30},
             19.0f, c::text, bc::TextAnchor::MiddleLeft);
    bc::Button* flip = ui::button(window, buttonName(option), "OFF", {1.0f, 0.0f}, {-110, y + 16}, {150, 58}, c::buttonBlue, 28.0f);
    if (bc::GameObject* label = flip->gameObject().find("Text"))
      page->states[static_cast<std::size_t>(i)] = label->getComponent<bc::Text>();
    flip->addListener([ref, option] {
      if (ref) ref->toggle(option);
    });
  }
  bc::Button* done = ui::button(window, "ClosePlayOptions", "Done", {0.5f, 1.0f}, {0, -42}, {240, 60}, c::buttonBlue, 28.0f);
  done->addListener([ref] {
    if (ref) ref->close();
  });
  bc::addFocusScope(*root, nullptr, done);
  // The buttons were made with the placeholders "100 %" and "OFF"; this puts in the current values
  // and needs the text references gathered above.
  page->refresh();
  engine->endBuild();
  return page;
}

}  // namespace brine
