// The player's controls: an input another action has is refused and the page can say whose it
// is, the window's own keys are refused, each change is stored and read back, and a store that
// was tampered with (unknown names, one input twice) falls back to the defaults.
#include <gtest/gtest.h>

#include "data/ControlBindings.h"
#include "data/SaveCode.h"
#include "platform/core/Prefs.h"

namespace brine {
namespace {

using bc::Key;
using bc::PadAxis;
using bc::PadButton;

// The bindings and the preference store are reached through static calls, so their state outlives
// a single test. Clearing both before and after each test keeps a rebinding in one from deciding
// the result of the next.
class ControlBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The backend is detached before the reset, so the tests work on the store's memory, which is
    // what resetMemory clears.
    bc::Prefs::setBackend(nullptr);
    bc::Prefs::resetMemory();
    // Reload has to follow the reset because it rereads the store. In the other order current()
    // could still hold bindings that an earlier test had stored.
    ControlBindings::reload();
  }
  void TearDown() override {
    bc::Prefs::resetMemory();
    ControlBindings::reload();
  }
  // Asks current() anew on each call, so a check made after a bind or a reload sees the bindings
  // as they are then.
  const Binding& of(Action a) { return ControlBindings::current().of(a); }
};

TEST_F(ControlBindingsTest, TheDefaultsKeepTodaysKeysAndAnswerToThePad) {
  EXPECT_EQ(of(Action::CastConfirm).key, Key::Space);
  EXPECT_EQ(of(Action::CastConfirm).button, PadButton::A);
  EXPECT_EQ(of(Action::Back).key, Key::Escape);
  EXPECT_EQ(of(Action::Back).button, PadButton::B);
  EXPECT_EQ(of(Action::Pause).button, PadButton::Start);
  EXPECT_EQ(of(Action::HoldReel).key, Key::Space);
  EXPECT_EQ(of(Action::ReelUp).key, Key::W);
  EXPECT_EQ(of(Action::ReelDown).key, Key::S);
  EXPECT_EQ(of(Action::ReelStick).axis, PadAxis::LeftY);
  EXPECT_EQ(of(Action::ReelTrigger).axis, PadAxis::TriggerRight);
}

TEST_F(ControlBindingsTest, RebindingsAreRefusedWhenTakenOrKeptAndStoredOtherwise) {
  struct Case {
    const char* what;
    // The three bind functions take different input types, so each row wraps its call in a lambda.
    // The lambdas capture nothing, which lets them convert to this plain function pointer.
    BindResult (*bind)(Action*);
    BindResult expected;
    // Compared only in the Taken rows; the other rows fill it with CastConfirm.
    Action holder;
  };
  const Case cases[] = {
      {"Escape for Cast", [](Action* h) { return ControlBindings::bindKey(Action::CastConfirm, Key::Escape, h); }, BindResult::Taken, Action::Back},
      {"W for Pause", [](Action* h) { return ControlBindings::bindKey(Action::Pause, Key::W, h); }, BindResult::Taken, Action::ReelUp},
      {"pad B for Pause", [](Action* h) { return ControlBindings::bindButton(Action::Pause, PadButton::B, h); }, BindResult::Taken, Action::Back},
      {"left stick for the trigger's role", [](Action* h) { return ControlBindings::bindAxis(Action::ReelTrigger, PadAxis::LeftY, h); }, BindResult::Taken, Action::ReelStick},
      {"F12 for Back", [](Action* h) { return ControlBindings::bindKey(Action::Back, Key::F12, h); }, BindResult::Reserved, Action::CastConfirm},
      {"a key for an axis", [](Action* h) { return ControlBindings::bindKey(Action::ReelStick, Key::Q, h); }, BindResult::WrongKind, Action::CastConfirm},
      {"an axis for a button action", [](Action* h) { return ControlBindings::bindAxis(Action::Back, PadAxis::RightX, h); }, BindResult::WrongKind, Action::CastConfirm},
  };
  for (const Case& c : cases) {
    // No Taken row expects CastConfirm as the holder, so a bind that left this starting value
    // untouched would fail the check below.
    Action holder = Action::CastConfirm;
    EXPECT_EQ(c.bind(&holder), c.expected) << c.what;
    if (c.expected == BindResult::Taken) {
      EXPECT_EQ(holder, c.holder) << c.what;
    }
  }
  // Nothing refused changed anything, in memory or in the store.
  EXPECT_EQ(of(Action::CastConfirm).key, Key::Space);
  EXPECT_EQ(of(Action::Pause).key, Key::P);
  EXPECT_EQ(of(Action::Pause).button, PadButton::Start);
  EXPECT_EQ(of(Action::ReelTrigger).axis, PadAxis::TriggerRight);
  // The first row tried to rebind CastConfirm, so a missing entry shows that the refusal came
  // before anything was written.
  EXPECT_FALSE(bc::Prefs::hasKey(ControlBindings::keyKey(Action::CastConfirm)));
}

TEST_F(ControlBindingsTest, CastAndTheOneButtonReelMayShareTheirInput) {
  // Both actions start on Space. HoldReel moves to R first, then CastConfirm joins it there, and
  // both calls must report Stored.
  EXPECT_EQ(ControlBindings::bindKey(Action::HoldReel, Key::R), BindResult::Stored);
  EXPECT_EQ(ControlBindings::bindKey(Action::CastConfirm, Key::R), BindResult::Stored);
  // Back is outside the sharing pair, so the same key is refused to it. The call also shows that
  // the holder argument may be left out.
  EXPECT_EQ(ControlBindings::bindKey(Action::Back, Key::R), BindResult::Taken);
}

TEST_F(ControlBindingsTest, AChangeIsStoredAndReadBackAndResetBringsTheDefaults) {
  ASSERT_EQ(ControlBindings::bindKey(Action::CastConfirm, Key::C), BindResult::Stored);
  ASSERT_EQ(ControlBindings::bindButton(Action::Back, PadButton::Y), BindResult::Stored);
  ASSERT_EQ(ControlBindings::bindAxis(Action::ReelStick, PadAxis::RightY), BindResult::Stored);
  // The entry name carries the device and the action's number: 1 for CastConfirm, 2 for Back, 7
  // for ReelStick. Buttons and axes both go under Pad, and the value is the input's name as text.
  EXPECT_EQ(bc::Prefs::getString("BrinecastControlKey1"), "C");
  EXPECT_EQ(bc::Prefs::getString("BrinecastControlPad2"), "Y");
  EXPECT_EQ(bc::Prefs::getString("BrinecastControlPad7"), "RightY");
  // Every stored control passes the save code's rules, so a code carries it.
  for (const char* key : {"BrinecastControlKey1", "BrinecastControlPad2", "BrinecastControlPad7"})
    EXPECT_EQ(saveEntryProblem(key, bc::Prefs::getString(key)), "") << key;
  // The checks after this reload read what was stored, not what the bind calls left in memory.
  ControlBindings::reload();
  EXPECT_EQ(of(Action::CastConfirm).key, Key::C);
  // Only the key of CastConfirm was rebound. Its pad button must still be the default, as the two
  // are stored under separate entries.
  EXPECT_EQ(of(Action::CastConfirm).button, PadButton::A);
  EXPECT_EQ(of(Action::Back).button, PadButton::Y);
  EXPECT_EQ(of(Action::ReelStick).axis, PadAxis::RightY);

  // Reloading straight after the reset proves that the reset reached the store too; otherwise C, Y
  // and RightY would come back.
  ControlBindings::resetToDefaults();
  ControlBindings::reload();
  // Relies on the Action values running from 0 without gaps up to kActionCount - 1.
  for (int i = 0; i < kActionCount; ++i) {
    const auto a = static_cast<Action>(i);
    EXPECT_EQ(of(a).key, ControlBindings::defaults(a).key) << ControlBindings::id(a);
    EXPECT_EQ(of(a).button, ControlBindings::defaults(a).button) << ControlBindings::id(a);
    EXPECT_EQ(of(a).axis, ControlBindings::defaults(a).axis) << ControlBindings::id(a);
  }
}

TEST_F(ControlBindingsTest, ATamperedStoreFallsBackToTheDefaults) {
  bc::Prefs::setString("BrinecastControlKey1", "Banana");     // no such key
  bc::Prefs::setString("BrinecastControlKey2", "F11");        // the window's
  bc::Prefs::setString("BrinecastControlPad3", "Turbo");      // no such button
  // Entry 8 is ReelTrigger's, while LeftY is what ReelStick uses by default, so accepting it would
  // put two actions on one axis.
  bc::Prefs::setString("BrinecastControlPad8", "LeftY");      // the stick's, twice
  bc::Prefs::setString("BrinecastControlKey5", "Escape");     // Back's, twice
  // The entries above were written straight to the store, past the checks in the bind calls, so
  // reload has to check them itself.
  ControlBindings::reload();
  EXPECT_EQ(of(Action::CastConfirm).key, Key::Space);
  EXPECT_EQ(of(Action::Back).key, Key::Escape);
  EXPECT_EQ(of(Action::Pause).button, PadButton::Start);
  EXPECT_EQ(of(Action::ReelTrigger).axis, PadAxis::TriggerRight);
  // Entry 5 gave ReelUp the key that Back holds. Back keeps Escape and ReelUp returns to W.
  EXPECT_EQ(of(Action::ReelUp).key, Key::W);
  EXPECT_NE(saveEntryProblem("BrinecastControlKey9", std::string("A")), "");  // no ninth action
}

}  // namespace
}  // namespace brine
