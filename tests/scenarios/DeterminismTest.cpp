// A run replays exactly: level 3 played headless twice with the same seed, frame time and script
// gives the same log and the same state hash, so a script and a hash make a bug report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameRun.h"
#include "LevelThreeCatch.h"
#include "platform/core/Log.h"

namespace brine {
namespace {

using testing::kLevelThreeCatch;

struct Replay {
  int exitCode = -1;
  std::uint64_t hash = 0;
  std::vector<std::string> log;  // the data folder written as DATA: each run has its own
};

Replay playLevelThree() {
  testing::GameRun run({}, "replay");
  run.options.startLevel = 3;
  bc::Log::clear();
  Replay r;
  r.exitCode = run.play(kLevelThreeCatch);
  if (run.runtime) r.hash = run.runtime->stateHash();
  const std::string& dir = run.options.dataDir;
  for (std::string line : bc::Log::lines()) {
    for (auto at = line.find(dir); at != std::string::npos; at = line.find(dir)) line.replace(at, dir.size(), "DATA");
    r.log.push_back(line);
  }
  run.close();
  return r;
}

TEST(Determinism, LevelThreePlayedTwiceGivesTheSameLogAndStateHash) {
  const Replay first = playLevelThree();
  const Replay second = playLevelThree();
  ASSERT_EQ(first.exitCode, 0);
  ASSERT_EQ(second.exitCode, 0);
  EXPECT_NE(std::find(first.log.begin(), first.log.end(), "set active particle Sysytem"), first.log.end());
  EXPECT_EQ(first.log, second.log);
  EXPECT_EQ(first.hash, second.hash);
}

// The binary's --print-state-hash line, for a short headless run (`start` picks where it begins).
std::string printedStateHash(const std::filesystem::path& binary, const std::string& start, const testing::TempFolder& folder) {
  const std::string command = binary.string() + " --headless " + start + " --seed 7 --fixed-dt 0.0166667 --data-dir " +
                              folder.path() + " --print-state-hash 2>/dev/null";
  std::string out;
  if (std::FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
  }
  const auto at = out.find("State hash: ");
  return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

TEST(Determinism, TheBinaryPrintsTheSameStateHashForTheSameRun) {
  // The game binary is built beside the test programs.
  std::error_code ec;
  const auto binary = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "brinecast";
  ASSERT_TRUE(std::filesystem::exists(binary)) << binary;
  // A level straight away, and a fresh install through the splash into the main menu (which
  // stores the wall-clock moment of the first visit).
  for (const std::string start : {"--level 3 --frames 240", "--frames 600"}) {
    const testing::TempFolder first("hash-a"), second("hash-b");
    const std::string a = printedStateHash(binary, start, first);
    EXPECT_EQ(a.size(), std::string("State hash: ").size() + 16) << start << ": " << a;
    EXPECT_EQ(a, printedStateHash(binary, start, second)) << start;
  }
}

}  // namespace
}  // namespace brine
