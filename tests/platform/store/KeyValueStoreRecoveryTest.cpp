// What the store does with files it cannot use, folders it cannot write and writes that fail.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "StoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace bc {
namespace {

using test::TempFolder;
namespace fs = test::fs;

// The 600 values alone take 600 x 40 = 24,000 bytes, so the file reaches well past offset 4096 and
// the cases that cut or overwrite it hit real data. The store is closed on return, so the caller
// damages a file that no store here still holds open.
void makeStoreWithManyKeys(const std::string& folder) {
  auto store = KeyValueStore::open(folder);
  for (int i = 0; i < 600; ++i) store->setString("key" + std::to_string(i), std::string(40, 'x'));
}

// Sound SQLite with a table named entries but other columns. The file opens and passes an
// integrity check, so only a look at the columns can tell that it is not a store.
void makeForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE entries (id INTEGER PRIMARY KEY, payload BLOB); INSERT INTO entries VALUES (1, x'00')",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// A sound database of some other program, without our table at all.
void makeUnrelatedDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE accounts (name TEXT, hash BLOB); INSERT INTO accounts VALUES ('sam', x'01')", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
}

// One way of spoiling the store's place. The name becomes the suffix of the test's name, and make
// puts something at progress.db before the store first opens the folder.
struct BrokenFile {
  const char* name;
  std::function<void(const TempFolder&)> make;
};

class UnusableFile : public testing::TestWithParam<BrokenFile> {};

// Takes the bytes before opening, lets the store recover and save a value, then compares what was
// kept with what was there. Each case must end with one kept copy and a working new store.
TEST_P(UnusableFile, IsKeptAsideAndAFreshStoreStarts) {
  TempFolder folder;
  const std::string path = folder / "progress.db";
  GetParam().make(folder);
  // A folder has no bytes to read, so this case keeps original empty and is judged later by the
  // kept entry still being a folder.
  const bool wasFolder = fs::is_directory(path);
  const std::string original = wasFolder ? "" : test::readBytes(path);
  // readBytes gives an empty string for a missing file, so cases without a -wal pass through here
  // and skip the -wal comparison below.
  const std::string originalWal = test::readBytes(path + "-wal");

  const std::size_t logBefore = Log::count();
  {
    auto store = KeyValueStore::open(folder.path());
    EXPECT_EQ(store->path(), path);
    // key1 is among the keys makeStoreWithManyKeys writes, so finding it would mean that old data
    // had leaked into the fresh store.
    EXPECT_FALSE(store->hasKey("key1"));
    store->setInt("Brinecastcoin", 75);
    // Asked after a successful write on purpose: saving again does not clear the report that a
    // file was set aside.
    const SaveProblem problem = store->saveProblem();
    EXPECT_EQ(problem.kind, SaveProblem::Kind::Restored);
    EXPECT_EQ(problem.file, path);
    // Listed while the store is open, when it may have its own -wal and -shm files. keptCopies
    // matches only the set-aside name and drops companions, so the count stays one.
    const auto keptNow = test::keptCopies(folder.path());
    ASSERT_EQ(keptNow.size(), 1u);
    EXPECT_EQ(problem.keptAs, keptNow[0]);
  }
  // Listed again after closing, since closing must neither remove the copy nor add a second one.
  const auto kept = test::keptCopies(folder.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(Log::containsSince(logBefore, "kept it as " + kept[0]));
  // SQLite's integrity check can answer with many lines, as in the DamagedPage case. Every log
  // line since the open is searched, because a reason pasted in unchanged would break one entry
  // into several.
  for (std::size_t i = logBefore; i < Log::lines().size(); ++i)
    EXPECT_EQ(Log::lines()[i].find('\n'), std::string::npos) << "a reason spans lines: " << Log::lines()[i];
  // Recovery must not change a byte of what it keeps.
  if (wasFolder) {
    EXPECT_TRUE(fs::is_directory(kept[0]));
  } else {
    EXPECT_TRUE(test::readBytes(kept[0]) == original) << "the kept copy differs from the original";
  }
  // SQLite finds a write-ahead log by adding -wal to the database's name, so the log has to be
  // renamed along with its database to stay paired with it.
  if (!originalWal.empty()) {
    EXPECT_TRUE(test::readBytes(kept[0] + "-wal") == originalWal) << "the kept -wal differs from the original";
  }
  // A third look through a new store: the 75 written after recovery came from the file, not from
  // the first store's memory.
  EXPECT_EQ(KeyValueStore::open(folder.path())->getInt("Brinecastcoin"), 75);
}

INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, UnusableFile,
    testing::Values(
        BrokenFile{"GarbageBytes", [](const TempFolder& f) { test::writeBytes(f / "progress.db", test::garbage(5000)); }},
        BrokenFile{"GarbageWithWal",
                   [](const TempFolder& f) {
                     // garbage restarts from the same state on each call, so the 700 bytes below
                     // equal the first 700 of these 4096. Only the differing lengths tell the two
                     // files apart in the comparison.
                     test::writeBytes(f / "progress.db", test::garbage(4096));
                     test::writeBytes(f / "progress.db-wal", test::garbage(700));
                   }},
        BrokenFile{"TruncatedDatabase",
                   [](const TempFolder& f) {
                     makeStoreWithManyKeys(f.path());
                     // The first half keeps a valid header, so the file still looks like SQLite,
                     // but the pages its tables point to past the cut are gone.
                     fs::resize_file(f / "progress.db", fs::file_size(f / "progress.db") / 2);
                   }},
        BrokenFile{"DamagedPage",
                   [](const TempFolder& f) {
                     makeStoreWithManyKeys(f.path());
                     // Junk over the start of the table's first page: the check then lists many
                     // problems, one a line.
                     std::fstream file(f / "progress.db", std::ios::in | std::ios::out | std::ios::binary);
                     // With SQLite's usual 4096-byte pages this is the start of page two. Page
                     // one, with the file header and the schema, stays whole, so the damage shows
                     // only when the table itself is checked.
                     file.seekp(4096);
                     const std::string junk(64, '\x7f');
                     file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
                   }},
        BrokenFile{"HeaderOnly",
                   [](const TempFolder& f) {
                     makeStoreWithManyKeys(f.path());
                     // SQLite's file header is exactly 100 bytes long, so the signature survives
                     // while the schema that should follow it on page one does not.
                     fs::resize_file(f / "progress.db", 100);
                   }},
        // Keys out of order on their page pass SQLite's quick check, and a write into such a
        // page does not read back.
        BrokenFile{"KeysOutOfOrder",
                   [](const TempFolder& f) {
                     {
                       // The inner scope closes the store before the bytes are read. In WAL mode,
                       // fresh rows may sit in the -wal file until the last connection closes and
                       // SQLite copies them into progress.db.
                       auto store = KeyValueStore::open(f.path());
                       for (const char* key : {"key-a", "key-b", "key-c"}) store->setInt(key, 1);
                     }
                     std::string bytes = test::readBytes(f / "progress.db");
                     const std::size_t at = bytes.find("key-b");
                     ASSERT_NE(at, std::string::npos);
                     // The replacement has the same length, so no offset on the page moves and
                     // only the order breaks: key-a, key-b, key-c becomes key-a, key-z, key-c.
                     bytes.replace(at, 5, "key-z");
                     test::writeBytes(f / "progress.db", bytes);
                   }},
        BrokenFile{"AnotherProgramsDatabase", [](const TempFolder& f) { makeForeignDatabase(f / "progress.db"); }},
        BrokenFile{"UnrelatedTablesOnly", [](const TempFolder& f) { makeUnrelatedDatabase(f / "progress.db"); }},
        BrokenFile{"FolderInTheWay",
                   [](const TempFolder& f) {
                     // The note makes the folder non-empty, so it cannot simply be removed as an
                     // empty directory; it has to be moved aside whole.
                     fs::create_directory(f / "progress.db");
                     test::writeBytes(f / "progress.db/note", "x");
                   }}),
    [](const testing::TestParamInfo<BrokenFile>& entry) { return std::string(entry.param.name); });

// Each pass overwrites the fresh store left by the pass before, so recovery runs three times in
// one folder. The temporary store closes at the end of its statement, before the next overwrite.
TEST(KeyValueStore, EveryRecoveryKeepsItsOwnCopy) {
  TempFolder folder;
  for (int i = 0; i < 3; ++i) {
    test::writeBytes(folder / "progress.db", "not a database " + std::to_string(i));
    KeyValueStore::open(folder.path());
  }
  const auto kept = test::keptCopies(folder.path());
  ASSERT_EQ(kept.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& copy : kept) contents.push_back(test::readBytes(copy));
  // The kept copies come sorted by name, which need not follow the order they were made in, so the
  // contents are sorted before comparing. A reused name would lose one of the three texts.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"not a database 0", "not a database 1", "not a database 2"}));
}

// SQLite takes a zero-length file for a new, empty database, so this is not damage and nothing may
// be set aside.
TEST(KeyValueStore, AnEmptyFileIsAnEmptyStore) {
  TempFolder folder;
  test::writeBytes(folder / "progress.db", "");
  auto store = KeyValueStore::open(folder.path());
  store->setInt("a", 1);
  EXPECT_EQ(store->getInt("a"), 1);
  EXPECT_TRUE(test::keptCopies(folder.path()).empty());
}

TEST(KeyValueStore, FolderThatCannotBeCreatedFallsBackToMemory) {
  // A file where a parent folder should be defeats even root.
  TempFolder folder;
  test::writeBytes(folder / "file", "x");
  const std::size_t logBefore = Log::count();
  auto store = KeyValueStore::open(folder / "file/saves");
  // An empty path is how a store says that it has no file behind it; reads and writes still have
  // to work for the run.
  EXPECT_TRUE(store->path().empty());
  EXPECT_TRUE(Log::containsSince(logBefore, "progress will not be saved"));
  store->setInt("Brinecastcoin", 30);
  store->setString("BrinecastLast_State", "Objective");
  EXPECT_EQ(store->getInt("Brinecastcoin"), 30);
  EXPECT_EQ(store->getString("BrinecastLast_State"), "Objective");
}

// Caps the size of every file this process writes, as a full disk would.
class FileSizeCap {
 public:
  FileSizeCap() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Exceeding the limit raises SIGXFSZ, whose default action ends the process. With the signal
    // ignored, the write fails with an error instead, which is what the store has to handle.
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved_;
    // Only the soft limit drops. The hard limit stays as it was, so the destructor can raise the
    // soft one again without privileges.
    capped.rlim_cur = 0;
    active_ = setrlimit(RLIMIT_FSIZE, &capped) == 0;
  }
  // The limit goes back first and the signal handler second, so no moment exists in which the cap
  // is on and the signal would kill the process.
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }
  bool active() const { return active_; }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
  bool active_ = false;
};

TEST(KeyValueStore, FailedWriteIsLoggedByKeyAndReadableForTheRun) {
  TempFolder folder;
  auto store = KeyValueStore::open(folder.path());
  // A second store on the same folder, opened while writing still works. It has no part in the
  // failed writes, so it shows what really reached the file.
  auto other = KeyValueStore::open(folder.path());
  store->setInt("BrinecastPOINTS", 10);
  const std::size_t logBefore = Log::count();
  {
    // The cap lasts to the end of this block, even if the assertion below leaves the test early.
    FileSizeCap full;
    ASSERT_TRUE(full.active());
    store->setInt("Brinecastcoin", 987654);
    store->setString("BrinecastLast_State", "SecretState");
  }
  EXPECT_TRUE(Log::containsSince(logBefore, "could not save \"Brinecastcoin\""));
  EXPECT_TRUE(Log::containsSince(logBefore, "could not save \"BrinecastLast_State\""));
  // Log lines may name the key but must not reveal the player's value.
  EXPECT_FALSE(Log::containsSince(logBefore, "987654"));
  EXPECT_FALSE(Log::containsSince(logBefore, "SecretState"));

  EXPECT_EQ(store->getInt("Brinecastcoin"), 987654);
  // A value held only in memory converts between types as a saved one does: the integer reads back
  // as its decimal text.
  EXPECT_EQ(store->getString("Brinecastcoin"), "987654");
  EXPECT_EQ(store->getString("BrinecastLast_State"), "SecretState");
  EXPECT_TRUE(store->hasKey("BrinecastLast_State"));
  // The dump merges the two unsaved values with the saved one in byte order. After the common
  // prefix Brinecast come L, P and c, and capitals sort before small letters.
  EXPECT_EQ(store->dump(), (std::vector<std::pair<std::string, std::string>>{
                               {"BrinecastLast_State", "SecretState"},
                               {"BrinecastPOINTS", "10"},
                               {"Brinecastcoin", "987654"}}));
  // The failure was real: nothing reached the file.
  EXPECT_FALSE(other->hasKey("Brinecastcoin"));
  EXPECT_EQ(other->getInt("BrinecastPOINTS"), 10);

  // Once writing works again, the next write of a key reaches the file and the run's copy goes.
  store->setInt("Brinecastcoin", 5);
  EXPECT_EQ(other->getInt("Brinecastcoin"), 5);
  // This write goes behind the first store's back. If that store still held its own copy of the
  // key, it would answer with an old value and not 6.
  other->setInt("Brinecastcoin", 6);
  EXPECT_EQ(store->getInt("Brinecastcoin"), 6);
}

// Runs body in a forked process, as the unprivileged user "nobody" when this process is root
// (root ignores permissions), and returns what body reported: empty for success.
std::string inUnprivilegedChild(const std::function<std::string()>& body, bool& skipped) {
  int channel[2];
  if (pipe(channel) != 0) return "cannot create a pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(channel[0]);
    std::string report;
    // The order matters: groups first, then the group id, then the user id, because once the user
    // id is given up the process may no longer change its groups.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      report = "SKIP";
    } else {
      Log::setEcho(false);
      report = body();
    }
    if (!report.empty() && write(channel[1], report.data(), report.size()) < 0) _exit(2);
    // The child must not return into the test. Its copy of the stack holds the caller's
    // TempFolder, whose destructor would delete the folder the parent is still using; _exit runs
    // no destructors.
    _exit(0);
  }
  // The parent has to close its own writing end, or the read loop below would never see the end of
  // the pipe.
  close(channel[1]);
  std::string report;
  char buffer[256];
  // Reading to the end comes before waitpid. A report larger than the pipe's buffer would
  // otherwise block the child in write while the parent waited for it to exit.
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Compared before the suffix for an abnormal exit is added, since only the bare word counts as a
  // skip.
  skipped = report == "SKIP";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child exited abnormally)";
  return report;
}

// Permissions set on the folder and on progress.db before the child opens them. Owner, group and
// others get the same write bits except in the files of mode 0644, which others may only read.
struct ReadOnlyCase {
  const char* name;
  mode_t folderMode;
  mode_t fileMode;
};

class ReadOnlyData : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyData, ProgressIsReadAndChangesLastTheRun) {
  TempFolder folder;
  {
    // The store is closed before the modes change, so the child starts from saved progress and not
    // from a store still in use.
    auto store = KeyValueStore::open(folder.path());
    store->setInt("Brinecastcoin", 120);
    store->setString("BrinecastLast_State", "MainMenu");
  }
  const std::string path = folder / "progress.db";
  chmod(path.c_str(), GetParam().fileMode);
  chmod(folder.path().c_str(), GetParam().folderMode);

  bool skipped = false;
  const std::string report = inUnprivilegedChild(
      [&]() -> std::string {
        const std::size_t logBefore = Log::count();
        auto store = KeyValueStore::open(folder.path());
        // Unlike the in-memory fallback, a read-only store keeps its path, because its saved
        // values still come from that file.
        if (store->path() != path) return "store did not read the existing file";
        if (!Log::containsSince(logBefore, "changes this run will not be saved")) return "no line about read-only data";
        if (store->getInt("Brinecastcoin") != 120) return "saved coins not read";
        store->setInt("Brinecastcoin", 77);
        store->setString("BrinecastLast_State", "Objective");
        if (!Log::containsSince(logBefore, "could not save \"Brinecastcoin\"")) return "failed write not logged";
        if (store->getInt("Brinecastcoin") != 77) return "failed write not readable";
        if (store->getString("BrinecastLast_State") != "Objective") return "failed text write not readable";
        return {};
      },
      skipped);
  if (skipped) GTEST_SKIP() << "cannot drop root privileges to make the data folder read-only";
  EXPECT_EQ(report, "");

  // Write permission returns to the folder and to everything in it, companions included, so that
  // the store below opens normally.
  chmod(folder.path().c_str(), 0755);
  for (const auto& entry : fs::directory_iterator(folder.path())) chmod(entry.path().c_str(), 0644);
  EXPECT_TRUE(test::keptCopies(folder.path()).empty());
  auto store = KeyValueStore::open(folder.path());
  // 120 and not the child's 77: what it changed lasted only as long as its own run.
  EXPECT_EQ(store->getInt("Brinecastcoin"), 120);
  EXPECT_EQ(store->getString("BrinecastLast_State"), "MainMenu");
}

// In ReadOnlyFolder the database may be writable to its owner, yet saving still fails, because
// SQLite has to create its journal or -wal and -shm files in the folder beside it.
INSTANTIATE_TEST_SUITE_P(KeyValueStore, ReadOnlyData,
                         testing::Values(ReadOnlyCase{"ReadOnlyFile", 0777, 0444},
                                         ReadOnlyCase{"ReadOnlyFolder", 0555, 0644},
                                         ReadOnlyCase{"ReadOnlyFileAndFolder", 0555, 0444}),
                         [](const testing::TestParamInfo<ReadOnlyCase>& entry) { return std::string(entry.param.name); });

// A file that cannot be opened is not a damaged one. Moving it aside would hide good progress
// behind a new store, so it stays in place and the run goes on in memory.
TEST(KeyValueStore, AFileThatCannotBeOpenedStaysWhereItIs) {
  TempFolder folder;
  {
    auto store = KeyValueStore::open(folder.path());
    store->setInt("Brinecastcoin", 120);
    store->setInt("BrinecastLastUnlockedLevel", 6);
  }
  const std::string path = folder / "progress.db";
  const std::string original = test::readBytes(path);
  chmod(path.c_str(), 0000);
  // The folder stays writable: nothing but the file's own permission is in the way.
  chmod(folder.path().c_str(), 0777);
  bool skipped = false;
  const std::string report = inUnprivilegedChild(
      [&]() -> std::string {
        const std::size_t logBefore = Log::count();
        auto store = KeyValueStore::open(folder.path());
        if (!store->path().empty()) return "store claims a file it cannot open";
        if (!Log::containsSince(logBefore, path + " cannot be opened")) return "no line about the unopened file";
        if (!Log::containsSince(logBefore, "left as it is")) return "the line does not say the file is kept";
        const SaveProblem problem = store->saveProblem();
        // NotSaving differs from Restored: nothing was moved and nothing is being written, but the
        // file is still named so that the player can be told which one.
        if (problem.kind != SaveProblem::Kind::NotSaving || problem.file != path) return "no problem for the notice";
        store->setInt("Brinecastcoin", 3);
        if (store->getInt("Brinecastcoin") != 3) return "in-memory store lost a write";
        return {};
      },
      skipped);
  if (skipped) GTEST_SKIP() << "cannot drop root privileges to make the file unreadable";
  EXPECT_EQ(report, "");
  EXPECT_TRUE(test::keptCopies(folder.path()).empty());
  // Has to come before the comparison, because without read permission readBytes would return an
  // empty string when the test is not run as root.
  chmod(path.c_str(), 0644);
  EXPECT_TRUE(test::readBytes(path) == original) << "the file was changed";
  // With the permission fixed, the player's progress is back.
  auto store = KeyValueStore::open(folder.path());
  EXPECT_EQ(store->getInt("Brinecastcoin"), 120);
  EXPECT_EQ(store->getInt("BrinecastLastUnlockedLevel"), 6);
  // The problem belonged to the child's store; a store that opens the file normally starts without
  // one.
  EXPECT_EQ(store->saveProblem().kind, SaveProblem::Kind::None);
}

TEST(KeyValueStore, ReadOnlyFolderWithoutAStoreFallsBackToMemory) {
  TempFolder folder;
  chmod(folder.path().c_str(), 0555);
  bool skipped = false;
  const std::string report = inUnprivilegedChild(
      [&]() -> std::string {
        const std::size_t logBefore = Log::count();
        auto store = KeyValueStore::open(folder.path());
        if (!store->path().empty()) return "store claims a file it cannot have created";
        if (!Log::containsSince(logBefore, "progress will not be saved")) return "no line about unsaved progress";
        store->setInt("Brinecastcoin", 3);
        if (store->getInt("Brinecastcoin") != 3) return "in-memory store lost a write";
        return {};
      },
      skipped);
  if (skipped) GTEST_SKIP() << "cannot drop root privileges to make the data folder read-only";
  EXPECT_EQ(report, "");
  // Checked from the parent as well: falling back to memory must not leave a new file behind.
  EXPECT_FALSE(fs::exists(folder / "progress.db"));
}

}  // namespace
}  // namespace bc
