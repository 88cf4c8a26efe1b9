// Two processes on one data folder: the test program starts a second copy of itself as a writer.
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "StoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

extern char** environ;

namespace bc {
namespace {

using test::TempFolder;

constexpr int kWrites = 300;
constexpr const char* kWriterFolderVariable = "BC_STORE_TEST_WRITER_FOLDER";

// The writer's job, run before GoogleTest starts when the program is started as the writer: it
// writes its own keys and a shared one, and exits non-zero if any write failed.
[[maybe_unused]] const bool kRanAsWriter = [] {
  const char* folder = std::getenv(kWriterFolderVariable);
  if (!folder) return false;
  Log::setEcho(false);
  auto store = KeyValueStore::open(folder);
  const std::size_t logBefore = Log::count();
  for (int i = 0; i < kWrites; ++i) {
    store->setInt("child/" + std::to_string(i), i);
    store->setString("shared", "child " + std::to_string(i));
  }
  const bool failed = store->path().empty() || Log::containsSince(logBefore, "store:");
  store.reset();
  _exit(failed ? 3 : 0);
}();

pid_t startWriter(const std::string& folder) {
  setenv(kWriterFolderVariable, folder.c_str(), 1);
  char name[] = "store-writer";
  char* argv[] = {name, nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) pid = -1;
  unsetenv(kWriterFolderVariable);
  return pid;
}

int exitCodeOf(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(KeyValueStore, TwoProcessesWriteTheSameFolderAtOnce) {
  TempFolder folder;
  auto store = KeyValueStore::open(folder.path());
  const std::size_t logBefore = Log::count();
  const pid_t writer = startWriter(folder.path());
  ASSERT_GT(writer, 0);

  // Write while the other process writes, so both contend for the file.
  for (int waited = 0; !store->hasKey("child/0") && waited < 10000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (int i = 0; i < kWrites; ++i) {
    store->setInt("parent/" + std::to_string(i), i);
    store->setString("shared", "parent " + std::to_string(i));
  }
  ASSERT_EQ(exitCodeOf(writer), 0) << "the writer process could not save";
  EXPECT_FALSE(Log::containsSince(logBefore, "store:"));

  for (int i = 0; i < kWrites; ++i) ASSERT_EQ(store->getInt("child/" + std::to_string(i), -1), i) << i;
  const std::string shared = store->getString("shared");
  EXPECT_TRUE(shared == "parent " + std::to_string(kWrites - 1) || shared == "child " + std::to_string(kWrites - 1))
      << shared;

  store.reset();
  auto reopened = KeyValueStore::open(folder.path());
  EXPECT_EQ(reopened->dump().size(), 2u * kWrites + 1);
  EXPECT_EQ(reopened->getInt("parent/" + std::to_string(kWrites - 1)), kWrites - 1);
  EXPECT_EQ(reopened->getString("shared"), shared);
}

}  // namespace
}  // namespace bc
