/*
 * Builds the controls page and runs its rebinding. open() lays out one row per action, and a click
 * on a row's key or pad button calls listen(), which marks that cell as waiting. update() then
 * looks for a fresh input of the right kind, offers it to ControlBindings and passes the answer to
 * take(), which reports it. refresh() redraws the cells from the current bindings and the waiting
 * state, so it follows each change to either. One page is open at a time, held in `instance`.
 */
#include "shell/ControlsPanel.h"

#include <cmath>

#include "content/UiBuilder.h"
#include "data/GameActions.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/UiSystem.h"

namespace brine {
namespace {
// A stick or trigger pushed this far is the axis the player means.
constexpr float kAxisChosen = 0.6f;
constexpr glm::vec4 kRefused{1.0f, 0.55f, 0.45f, 1.0f};
// The choice waiting for its new input stands out from the rest.
constexpr glm::vec4 kWaiting = ui::colors::button;

// The rows, the label arrays and the loops here all rely on the actions being numbered from 0 to
// kActionCount - 1.
constexpr Action at(int i) { return static_cast<Action>(i); }

// "key Escape" as a sentence's start.
std::string capitalised(std::string text) {
  // Touches only a plain lower-case letter, so "pad LB" becomes "Pad LB" while "Left trigger"
  // stays as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string keyLabel(bc::Key key) { return key == bc::Key::None ? "-" : std::string(bc::keyName(key)); }

// An action is bound on the pad either to an axis or to a button, and only the matching field of
// its binding is read.
std::string padLabel(Action action) {
  const Binding& b = ControlBindings::current().of(action);
  return std::string(ControlBindings::isAxis(action) ? padInputLabel(b.axis) : padInputLabel(b.button));
}
}  // namespace

// These names appear both in the rows and in the messages. A value that is no real button, Count
// included, gives "-".
std::string_view padInputLabel(bc::PadButton button) {
  switch (button) {
    case bc::PadButton::A: return "A";
    case bc::PadButton::B: return "B";
    case bc::PadButton::X: return "X";
    case bc::PadButton::Y: return "Y";
    case bc::PadButton::Back: return "Back";
    case bc::PadButton::Guide: return "Guide";
    case bc::PadButton::Start: return "Start";
    case bc::PadButton::LeftStick: return "Left stick press";
    case bc::PadButton::RightStick: return "Right stick press";
    case bc::PadButton::LeftShoulder: return "LB";
    case bc::PadButton::RightShoulder: return "RB";
    case bc::PadButton::DpadUp: return "D-pad up";
    case bc::PadButton::DpadDown: return "D-pad down";
    case bc::PadButton::DpadLeft: return "D-pad left";
    case bc::PadButton::DpadRight: return "D-pad right";
    case bc::PadButton::Count: break;
  }
  return "-";
}

std::string_view padInputLabel(bc::PadAxis axis) {
  switch (axis) {
    case bc::PadAxis::LeftX: return "Left stick X";
    case bc::PadAxis::LeftY: return "Left stick Y";
    case bc::PadAxis::RightX: return "Right stick X";
    case bc::PadAxis::RightY: return "Right stick Y";
    case bc::PadAxis::TriggerLeft: return "Left trigger";
    case bc::PadAxis::TriggerRight: return "Right trigger";
    case bc::PadAxis::Count: break;
  }
  return "-";
}

void ControlsPanel::awake() {
  // The older page is closed before this one takes over the instance, so its close() clears its
  // own claim and not the new one.
  if (instance && instance.get() != this) instance->close();
  instance = this;
}

void ControlsPanel::onDestroy() {
  // A newer page may hold the instance by now, and clearing it then would make open() build a
  // second page beside it.
  if (instance.get() == this) instance.reset();
}

void ControlsPanel::close() {
  // The frame that closes the page is still the page's: the Back that closed it pauses nothing.
  actions::quietThrough(bc::Time::frameCount() + 1);
  // Given up here instead of waiting for onDestroy(), so an open() that follows builds a new page
  // and does not return the one being destroyed.
  if (instance.get() == this) instance.reset();
  bc::destroy(&gameObject());
}

void ControlsPanel::say(const std::string& text, bool refused) {
  if (bc::Text* line = message.get()) {
    line->text = text;
    line->color = refused ? kRefused : ui::colors::text;
  }
}

void ControlsPanel::listen(Action action, Column column) {
  if (column == Column::Key && ControlBindings::isAxis(action)) return;  // an axis has no key
  // Choosing the waiting cell a second time cancels the wait and leaves the binding as it was.
  // Choosing a different cell skips this and moves the wait there.
  if (listening_ && action_ == action && column_ == column) {
    listening_ = false;
    say("", false);
    refresh();
    return;
  }
  listening_ = true;
  action_ = action;
  column_ = column;
  // Makes update() let one pass go by before it reads input, so the press that chose this cell is
  // not taken as the new binding.
  armed_ = false;
  refresh();
  const std::string what = column == Column::Key ? "Press a key" : ControlBindings::isAxis(action) ? "Push a stick or trigger" : "Press a pad button";
  say(what + " for " + std::string(ControlBindings::label(action)) + ". Choose it again to cancel.", false);
}

void ControlsPanel::resetToDefaults() {
  ControlBindings::resetToDefaults();
  // Ends a wait in progress; otherwise the next press would change one of the defaults just
  // restored.
  listening_ = false;
  bc::logLine("Controls: reset to defaults");
  say("Back to the game's own controls.", false);
  refresh();
}

// Only a stored input ends the wait. A taken or reserved one leaves listening_ set, so the player
// can try another at once, and an input of the wrong kind is passed over without a message.
// `holder` is read only for Taken, where it names the action that already has the input.
void ControlsPanel::take(BindResult result, Action holder, const std::string& inputName) {
  const std::string name(ControlBindings::label(action_));
  switch (result) {
    case BindResult::Stored:
      listening_ = false;
      bc::logLine("Controls: " + name + " set to " + inputName);
      say(name + ": " + inputName, false);
      break;
    case BindResult::Taken:
      bc::logLine("Controls: refused " + inputName + " for " + name + ": it is " + std::string(ControlBindings::label(holder)) + "'s");
      say(capitalised(inputName) + " is already used by " + std::string(ControlBindings::label(holder)) + ". Choose another.", true);
      break;
    case BindResult::Reserved:
      bc::logLine("Controls: refused " + inputName + " for " + name + ": the window keeps it");
      say(capitalised(inputName) + " is kept by the window. Choose another.", true);
      break;
    case BindResult::WrongKind: break;
  }
  refresh();
}

void ControlsPanel::update() {
  // Keys pressed here are the page's: the scene below hears none of them, and while a new input
  // is awaited the focus does not move on it either.
  actions::quietThrough(bc::Time::frameCount() + 1);
  if (listening_)
    if (bc::UiSystem* ui = bc::UiSystem::current()) ui->focus().quietThrough(bc::Time::frameCount() + 1);
  const bc::Input& in = bc::input();
  if (!listening_) {
    // Back closes the page only while nothing is awaited. During a wait the same input is a
    // candidate for the new binding, like the others.
    if (actions::bindingPressed(ControlBindings::current().of(Action::Back))) close();
    return;
  }
  if (!armed_) {
    armed_ = true;
    return;
  }
  // Only a starting value: the bind calls receive its address, and take() uses it solely when the
  // input is taken.
  Action holder = Action::CastConfirm;
  if (column_ == Column::Key) {
    // Starts at 1, which leaves out the value 0. If several keys go down in one frame, the lowest
    // numbered is offered and the others are ignored, since take() runs at most once per update.
    for (int k = 1; k < static_cast<int>(bc::Key::Count); ++k) {
      const auto key = static_cast<bc::Key>(k);
      if (!in.keyDown(key)) continue;
      const BindResult result = ControlBindings::bindKey(action_, key, &holder);
      take(result, holder, "key " + std::string(bc::keyName(key)));
      return;
    }
    return;
  }
  if (ControlBindings::isAxis(action_)) {
    for (int a = 0; a < static_cast<int>(bc::PadAxis::Count); ++a) {
      const auto axis = static_cast<bc::PadAxis>(a);
      // The size of the push counts and not its direction: -0.7 chooses the axis, while 0.5 does
      // not. The margin keeps a stick that rests slightly off centre from being chosen.
      if (std::fabs(in.padAxis(axis)) < kAxisChosen) continue;
      const BindResult result = ControlBindings::bindAxis(action_, axis, &holder);
      take(result, holder, std::string(padInputLabel(axis)));
      return;
    }
    return;
  }
  for (int b = 0; b < static_cast<int>(bc::PadButton::Count); ++b) {
    const auto button = static_cast<bc::PadButton>(b);
    // Asks for a button that went down this frame, so one held since before the wait is not picked
    // up.
    if (!in.padButtonDown(button)) continue;
    const BindResult result = ControlBindings::bindButton(action_, button, &holder);
    take(result, holder, "pad " + std::string(padInputLabel(button)));
    return;
  }
}

void ControlsPanel::refresh() {
  // Each row is rewritten, not just the changed one, because moving the wait alters two cells and
  // a reset can alter them all. A label or face that was not found is skipped.
  for (int i = 0; i < kActionCount; ++i) {
    const Action action = at(i);
    const bool waitsKey = listening_ && action_ == action && column_ == Column::Key;
    const bool waitsPad = listening_ && action_ == action && column_ == Column::Pad;
    if (bc::Text* key = keyLabels[static_cast<std::size_t>(i)].get())
      key->text = waitsKey ? "Press a key" : keyLabel(ControlBindings::current().of(action).key);
    if (bc::Text* pad = padLabels[static_cast<std::size_t>(i)].get()) pad->text = waitsPad ? "Press..." : padLabel(action);
    if (bc::Image* face = keyFaces[static_cast<std::size_t>(i)].get()) face->color = waitsKey ? kWaiting : ui::colors::buttonBlue;
    if (bc::Image* face = padFaces[static_cast<std::size_t>(i)].get()) face->color = waitsPad ? kWaiting : ui::colors::buttonBlue;
  }
}

ControlsPanel* ControlsPanel::open() {
  // Opening twice gives the same page, with any wait on it left running.
  if (ControlsPanel* page = instance.get()) return page;
  bc::Engine* engine = bc::Engine::current();
  if (!engine) return nullptr;
  namespace c = ui::colors;
  // Done before the rows are filled, so that they show the reloaded bindings.
  ControlBindings::reload();
  // Paired with endBuild() at the end; a return added between the two would leave the build open.
  engine->beginBuild();

  bc::GameObject* root = ui::canvas("ControlsPanel", 800);
  ui::panel(root, "Shade", c::shade, 0.0f, 0.0f);  // takes the clicks meant for the scene below
  // The same window as the play options page: it fits the lowest canvas and the narrowest.
  bc::Image* box = ui::image(root, "Window", {c::panel.r, c::panel.g, c::panel.b, 1.0f}, {0.5f, 0.5f}, {0, 0}, {820, 620}, 28.0f);
  box->outlineColor = {1.0f, 1.0f, 1.0f, 0.15f};
  box->outlineWidth = 3.0f;
  bc::GameObject* window = &box->gameObject();
  ui::text(window, "Title", "Controls", {0.5f, 0.0f}, {0, 46}, {700, 56}, 40.0f, c::gold);
  ui::text(window, "KeyHeading", "Keyboard", {0.0f, 0.0f}, {480, 98}, {200, 30}, 22.0f, c::gold);
  ui::text(window, "PadHeading", "Gamepad", {0.0f, 0.0f}, {690, 98}, {200, 30}, 22.0f, c::gold);

  auto* page = root->addComponent<ControlsPanel>();
  // The button listeners hold this Ref and test it, so a click that arrives after the page is gone
  // does nothing.
  bc::Ref<ControlsPanel> ref = page;
  for (int i = 0; i < kActionCount; ++i) {
    const Action action = at(i);
    const std::string id(ControlBindings::id(action));
    // Rows are 48 apart, so row 0 sits at 142 and row 3 at 286. More actions lengthen the table
    // towards the message and the buttons, which are placed from the window's bottom edge.
    const float y = 142.0f + 48.0f * static_cast<float>(i);
    ui::text(window, id + "Label", ControlBindings::label(action), {0.0f, 0.0f}, {210, y}, {330, 40}, 26.0f, c::text,
             bc::TextAnchor::MiddleLeft);
    bc::Button* key = ui::button(window, "Key" + id, "-", {0.0f, 0.0f}, {480, y}, {200, 42}, c::buttonBlue, 22.0f);
    bc::Button* pad = ui::button(window, "Pad" + id, "-", {0.0f, 0.0f}, {690, y}, {200, 42}, c::buttonBlue, 22.0f);
    // The caption is looked up by the child name "Text". If a button has no such child, the slot
    // stays empty and refresh() leaves it alone.
    if (bc::GameObject* label = key->gameObject().find("Text")) page->keyLabels[static_cast<std::size_t>(i)] = label->getComponent<bc::Text>();
    if (bc::GameObject* label = pad->gameObject().find("Text")) page->padLabels[static_cast<std::size_t>(i)] = label->getComponent<bc::Text>();
    page->keyFaces[static_cast<std::size_t>(i)] = key->gameObject().getComponent<bc::Image>();
    page->padFaces[static_cast<std::size_t>(i)] = pad->gameObject().getComponent<bc::Image>();
    // listen() turns down this pairing as well, so an axis action cannot start waiting for a key
    // by another route.
    if (ControlBindings::isAxis(action)) key->interactable = false;  // the reel's axes are the pad's alone
    key->addListener([ref, action] {
      if (ref) ref->listen(action, Column::Key);
    });
    pad->addListener([ref, action] {
      if (ref) ref->listen(action, Column::Pad);
    });
  }
  page->message = ui::text(window, "Message", "Choose a key or pad button to change it.", {0.5f, 1.0f}, {0, -98}, {760, 32}, 21.0f);
  bc::Button* reset = ui::button(window, "ResetControls", "Reset to defaults", {0.5f, 1.0f}, {-140, -42}, {260, 56}, c::buttonBlue, 24.0f);
  reset->addListener([ref] {
    if (ref) ref->resetToDefaults();
  });
  bc::Button* done = ui::button(window, "CloseControls", "Done", {0.5f, 1.0f}, {150, -42}, {220, 56}, c::buttonBlue, 26.0f);
  done->addListener([ref] {
    if (ref) ref->close();
  });
  // Back is the page's own (as bound), so the scope names none.
  bc::addFocusScope(*root, nullptr, nullptr);
  // Replaces the "-" captions with the real bindings, so it has to follow the loop that fills in
  // the label and face arrays.
  page->refresh();
  engine->endBuild();
  return page;
}

}  // namespace brine
