// Save codes: a played store survives the trip through a code, every damaged or foreign code is
// refused with the store left as it was, and an import killed half-way leaves the old progress.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "GameRun.h"
#include "LevelOneRoad.h"
#include "data/SaveCode.h"
#include "data/Utility.h"

namespace brine {
namespace {

using bc::KeyValueStore;

// Plays level one by script in the given folder and returns what the game stored. EXPECT is used
// because ASSERT cannot return from a function with a result, so the entries come back even after
// a failed run. The run ends with this function, before the caller opens the folder again.
SaveEntries playedLevelOne(const std::string& dataDir) {
  testing::GameRun run(dataDir);
  EXPECT_EQ(run.play(std::string(testing::kLevelOneToTheCatch) +
                     "click Continue\n"
                     "waitfor Scene loaded: LevelWin 10\n"
                     "wait 5\n"
                     "quit\n"),
            0)
      << run.runtime->script().error();
  return run.runtime->store()->entries();
}

TEST(SaveCode, APlayedStoreGoesThroughACodeWhole) {
  const testing::TempFolder playedFolder("save-played");
  const std::string played = playedFolder.path();
  const SaveEntries before = playedLevelOne(played);
  // Without a minimum size, an empty store would pass the loop below without checking a single
  // key.
  ASSERT_GT(before.size(), 5u);
  // Every key the game wrote has a rule, so nothing of the progress is left out of a code.
  for (const auto& [key, value] : before) EXPECT_EQ(saveEntryProblem(key, value), "") << key;

  auto source = KeyValueStore::open(played);
  const std::string code = exportSaveCode(*source);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(code.rfind("BRINECAST1:", 0), 0u);
  // With no blanks and none of '+', '/' and '=', the code stays one unbroken word.
  EXPECT_EQ(code.find_first_of(" \n+/="), std::string::npos);

  const testing::TempFolder otherFolder("save-target");
  const std::string other = otherFolder.path();
  auto target = KeyValueStore::open(other);
  // Neither value may survive the import: the target must equal the played store exactly, so
  // importing replaces and does not merge.
  target->setInt(Utility::COIN, 5);
  target->setString("foreign", "kept aside, not imported");
  // Blanks and a line break around the code must not make it invalid.
  const SaveImport imported = importSaveCode(*target, "  " + code + "\n");
  ASSERT_TRUE(imported.ok) << imported.message;
  EXPECT_EQ(target->entries(), before);
  // The replaced progress is kept whole beside the store.
  ASSERT_FALSE(imported.backupPath.empty());
  // A store opens a folder and reads progress.db in it, so the backup needs that name and a folder
  // of its own.
  std::filesystem::create_directories(other + "/aside");
  std::filesystem::copy_file(imported.backupPath, other + "/aside/progress.db");
  auto backup = KeyValueStore::open(other + "/aside");
  EXPECT_EQ(backup->getInt(Utility::COIN), 5);
  EXPECT_EQ(backup->getString("foreign"), "kept aside, not imported");
  std::filesystem::remove_all(played);
  std::filesystem::remove_all(other);
}

// Works on its own copy, so the good code stays usable for the other cases. The position must lie
// inside the code, since indexing does not check it.
std::string withCharacter(std::string code, std::size_t at, char c) {
  code[at] = c;
  return code;
}

TEST(SaveCode, EveryKindOfBadCodeIsRefusedAndChangesNothing) {
  const SaveEntries progress{{std::string(Utility::COIN), 340}, {Utility::levelKey(2), 1}, {std::string(Utility::LAST_STATE), std::string("Objective")}};
  const std::string good = encodeSaveCode(progress);
  // Proves the undamaged code valid, so the rows cut or altered from it fail because of their
  // damage.
  ASSERT_TRUE(decodeSaveCode(good).ok());

  struct Case {
    const char* what;
    std::string code;
  };
  // The newer version keeps everything from the colon on and changes only the prefix. The changed
  // character becomes 'B' if it was 'A' and 'A' otherwise, so it really differs. Position 15 lies
  // past the 11 characters of "BRINECAST1:", inside the payload. The last five rows encode entries
  // that break a rule on key, type or range.
  const Case cases[] = {
      {"empty", ""},
      {"another game's text", "hello there"},
      {"newer version", "BRINECAST9" + good.substr(good.find(':'))},
      {"cut short", good.substr(0, good.size() / 2)},
      {"one character changed", withCharacter(good, good.size() - 3, good[good.size() - 3] == 'A' ? 'B' : 'A')},
      {"not base64", withCharacter(good, 15, '*')},
      {"too long", "BRINECAST1:" + std::string(70000, 'A')},
      {"unknown key", encodeSaveCode(SaveEntries{{"Brinecastcheats", 1}})},
      {"wrong type", encodeSaveCode(SaveEntries{{std::string(Utility::COIN), std::string("lots")}})},
      {"negative coins", encodeSaveCode(SaveEntries{{std::string(Utility::COIN), -5}})},
      {"level out of the table", encodeSaveCode(SaveEntries{{Utility::levelKey(22), 1}})},
      {"highest level out of range", encodeSaveCode(SaveEntries{{std::string(Utility::LAST_UNLOCKED_LEVEL), 99}})},
  };
  for (const Case& c : cases) {
    // A new store for each row keeps a change made by one bad code from affecting the next row.
    auto store = KeyValueStore::openInMemory();
    for (const auto& [key, value] : progress) {
      if (const int* n = std::get_if<int>(&value)) store->setInt(key, *n);
      else store->setString(key, std::get<std::string>(value));
    }
    // Read back instead of reusing the list above, because entries() sorts by key bytes and that
    // list is not in this order.
    const SaveEntries before = store->entries();
    const SaveImport result = importSaveCode(*store, c.code);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_EQ(result.message.rfind("Nothing was changed", 0), 0u) << c.what << ": " << result.message;
    EXPECT_EQ(store->entries(), before) << c.what;
  }
}

TEST(SaveCode, AnImportKilledHalfWayLeavesTheOldProgressWhole) {
  const testing::TempFolder dirFolder("save-kill");
  const std::string dir = dirFolder.path();
  // Sorted by key bytes, as entries() lists them.
  SaveEntries oldProgress{{std::string(Utility::POINTS), 222}, {std::string(Utility::COIN), 111}};
  {
    // This store closes with its block, before the first fork, so no child inherits an open one.
    auto store = KeyValueStore::open(dir);
    for (const auto& [key, value] : oldProgress) store->setInt(key, std::get<int>(value));
  }
  SaveEntries big;
  // Counting from 1000000 gives each key seven digits, so the order of insertion is also the byte
  // order and the list can be compared with entries() directly. The size makes one replacement
  // long enough for a kill to land inside it.
  for (int i = 0; i < 200000; ++i) big.emplace_back("k" + std::to_string(1000000 + i), i);
  for (int delayMs : {2, 8, 20, 40}) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child never leaves its loop, so it cannot run on into the parent's checks. Only the
    // signal ends it.
    if (child == 0) {
      auto store = KeyValueStore::open(dir);
      std::string error;
      for (;;) store->replaceAll(big, error);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    // SIGKILL cannot be caught, so no destructor or orderly close runs in the child.
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the parent opens the same store.
    waitpid(child, &status, 0);
    auto store = KeyValueStore::open(dir);
    const SaveEntries now = store->entries();
    EXPECT_TRUE(now == oldProgress || now == big) << "killed after " << delayMs << " ms: " << now.size() << " values";
    // If a replacement got through, the old progress is put back so that the next delay starts
    // from the same state.
    if (now != oldProgress) {
      std::string error;
      ASSERT_TRUE(store->replaceAll(oldProgress, error)) << error;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace brine
