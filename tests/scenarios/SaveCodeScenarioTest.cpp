// The settings' save-code page as a player uses it: copy the code on one machine, paste it on
// another, and a pasted text that is not a good code changes nothing and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "GameRun.h"
#include "data/SaveCode.h"
#include "data/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Clipboard.h"
#include "platform/ui/Widgets.h"
#include "shell/GameServices.h"

namespace brine {
namespace {

using testing::GameRun;

// Drives the settings' save-code page by script, with an in-memory clipboard put in place of the
// real one through the service overrides. The tests can so read what the copy button wrote and
// plant what the paste button will read. The override must be set before a run starts, which SetUp
// does, and TearDown removes it so that it does not reach other tests. Results are then read from
// the run's store, the log and the page's status line.
class SaveCodeScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    // Log::contains looks through the kept lines, so an import logged by an earlier test could
    // otherwise pass for this one's.
    bc::Log::clear();
    clearServiceOverrides();
    serviceOverrides().clipboard = clipboard;
  }
  void TearDown() override { clearServiceOverrides(); }

  GameRun offlineRun(const std::string& tag) {
    GameRun run({}, tag);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // caller starts the run.
    std::ofstream(run.options.dataDir + "/settings.json") << R"({"forceOffline": true})";
    return run;
  }

  // GoogleTest builds a new fixture for each test, so no text is carried from one test to the
  // next.
  std::shared_ptr<bc::MemoryClipboard> clipboard = std::make_shared<bc::MemoryClipboard>();
};

std::string statusLine() {
  std::string found;
  bc::Engine::current()->forEachObject([&](bc::GameObject& o) {
    // The name alone could match elsewhere, so the parent must be the Window too. If several
    // match, the last one visited wins; with none the result is empty.
    if (o.name() == "Status" && o.parent() && o.parent()->name() == "Window")
      if (auto* text = o.getComponent<bc::Text>()) found = text->text;
  });
  return found;
}

// Ends with the page open; each test appends its own clicks.
constexpr const char* kOpenPage =
    "waitfor Scene loaded: MainMenu 10\n"
    "wait 0.5\n"
    "click SettingOnclick\n"
    "click SaveCode\n";

TEST_F(SaveCodeScenario, TheCopiedCodeIsTheProgressAndAPastedOneReplacesIt) {
  GameRun first = offlineRun("code-copy");
  ASSERT_EQ(first.play(std::string(kOpenPage) + "click CopySaveCode\nquit\n"), 0) << first.runtime->script().error();
  // Exported again from the store after the run, so the copied text must match the progress as it
  // stands at the end.
  EXPECT_EQ(clipboard->text(), exportSaveCode(*first.runtime->store()));
  const DecodedSave copied = decodeSaveCode(clipboard->text());
  ASSERT_TRUE(copied.ok()) << copied.error;
  EXPECT_TRUE(std::find(copied.entries.begin(), copied.entries.end(), bc::KeyValueStore::Entry{std::string(Utility::COIN), 400}) !=
              copied.entries.end());
  first.close();

  // 1234 coins cannot be mistaken for the 400 of a new game, so finding them later shows that the
  // paste took effect.
  clipboard->setText(encodeSaveCode({{std::string(Utility::COIN), 1234},
                                     {std::string(Utility::FirstInstall), 1},
                                     {Utility::levelKey(1), 1},
                                     {Utility::levelKey(2), 1},
                                     {std::string(Utility::LAST_UNLOCKED_LEVEL), 1}}));
  GameRun second = offlineRun("code-paste");
  ASSERT_EQ(second.play(std::string(kOpenPage) +
                        "click PasteSaveCode\n"
                        "click CloseSaveCode\n"
                        "waitfor Scene loaded: MainMenu 10\n"
                        "quit\n"),
            0)
      << second.runtime->script().error();
  EXPECT_TRUE(bc::Log::contains("Save code imported"));
  bc::KeyValueStore& store = *second.runtime->store();
  EXPECT_EQ(store.getInt(Utility::COIN), 1234);
  EXPECT_EQ(store.getInt(Utility::levelKey(2)), 1);
  EXPECT_EQ(store.getInt(Utility::LAST_UNLOCKED_LEVEL), 1);
}

TEST_F(SaveCodeScenario, APastedTextThatIsNotACodeChangesNothingAndSaysSo) {
  clipboard->setText("my fishing notes");
  GameRun run = offlineRun("code-bad");
  ASSERT_EQ(run.play(std::string(kOpenPage) + "click PasteSaveCode\nwait 0.2\nquit\n"), 0) << run.runtime->script().error();
  EXPECT_EQ(statusLine(), "Nothing was changed: this is not a Brinecast save code.");
  EXPECT_EQ(run.runtime->store()->getInt(Utility::COIN), 400);
  // Looks at the names directly in the data folder: a refused paste must not leave a before-import
  // file either.
  for (const auto& entry : std::filesystem::directory_iterator(run.options.dataDir))
    EXPECT_EQ(entry.path().filename().string().find("before-import"), std::string::npos);
}

}  // namespace
}  // namespace brine
