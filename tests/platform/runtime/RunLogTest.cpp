// The run logs kept on disk and the crash report a dying run leaves beside them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/runtime/BuildInfo.h"
#include "platform/runtime/CrashReport.h"
#include "platform/runtime/LogRotation.h"
#include "platform/runtime/Runtime.h"

namespace bc {
namespace {

// The process id and a counter keep the folders of parallel and successive tests apart. The folder
// is removed but not created, so a test that writes into it directly has to create it first.
std::filesystem::path freshFolder(const std::string& tag) {
  static int n = 0;
  auto d = std::filesystem::temp_directory_path() / ("bc-runlog-" + tag + std::to_string(::getpid()) + "-" + std::to_string(n++));
  std::filesystem::remove_all(d);
  return d;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RunLogs, TheLastFiveRunsAreKept) {
  const auto folder = freshFolder("rotate");
  // Seven runs are two more than are kept, so the oldest logs have to drop out: run 7 ends in
  // brinecast.log, run 6 in brinecast.1.log and run 3 in brinecast.4.log, while runs 1 and 2 are
  // gone.
  for (int run = 1; run <= 7; ++run) {
    const auto path = rotateRunLogs(folder);
    EXPECT_EQ(path, folder / "brinecast.log");
    // Opening the file this way empties it, so the rotation has to move the previous run's log
    // aside before this line.
    std::ofstream(path) << "run " << run << "\n";
  }
  EXPECT_EQ(read(folder / "brinecast.log"), "run 7\n");
  for (int age = 1; age <= 4; ++age) EXPECT_EQ(read(folder / ("brinecast." + std::to_string(age) + ".log")), "run " + std::to_string(7 - age) + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "brinecast.5.log"));
  std::filesystem::remove_all(folder);
}

// Returns fewer than `n` lines when the file is shorter, so callers check the size or use at().
std::vector<std::string> firstLines(const std::filesystem::path& file, int n) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; lines.size() < static_cast<std::size_t>(n) && std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A headless run on `dataDir` with one empty scene, started and then ended.
void runOnce(const std::filesystem::path& dataDir, std::uint64_t seed, std::string* toastText = nullptr) {
  // ASSERT_TRUE returns from the function it stands in, which works only in a void function. That
  // is why the toast comes back through a pointer.
  Options options;
  options.headless = true;
  options.dataDir = dataDir.string();
  options.seed = seed;
  options.seedGiven = true;
  // There is no script to quit the run, so the frame limit ends it.
  options.frames = 3;
  Runtime rt(options);
  ASSERT_TRUE(rt.init([](Runtime& r) {
    r.engine().registerScene("Empty", [](Scene&) {});
    return true;
  }));
  // Read between init and the first frame, so the notice is seen as the start left it, before
  // frames can change it. An empty string means that no toast is showing.
  if (toastText) *toastText = rt.toast().showing() ? rt.toast().text() : "";
  rt.run();
}

TEST(RunLogs, EachRunsLogOpensWithTheBuildRendererWindowAndSeed) {
  Log::setEcho(false);
  const auto data = freshFolder("header");
  // The two seeds tell the runs apart: 12 must be in the current log and 11 in the one rotated to
  // brinecast.1.log.
  runOnce(data, 11);
  runOnce(data, 12);
  const auto latest = firstLines(data / "logs" / "brinecast.log", 4);
  ASSERT_EQ(latest.size(), 4u);
  EXPECT_EQ(latest[0], buildLine());
  EXPECT_EQ(latest[1], "GL renderer: none (headless)");
  EXPECT_EQ(latest[2].rfind("Window: ", 0), 0u);
  EXPECT_EQ(latest[3], "Seed: 12");
  EXPECT_EQ(firstLines(data / "logs" / "brinecast.1.log", 4).at(3), "Seed: 11");
  std::filesystem::remove_all(data);
}

TEST(CrashReports, TheStartAfterACrashTellsThePlayerWhereTheReportIs) {
  Log::setEcho(false);
  const auto data = freshFolder("notice");
  std::filesystem::create_directories(data / "logs");
  // A planted report stands for the crash; what matters here is how the next start treats it.
  std::ofstream(data / "logs" / CrashReport::kFileName) << "Crashed: SIGSEGV\n";
  std::string toast;
  runOnce(data, 1, &toast);
  std::filesystem::path kept;
  // The digit after "crash-" picks out the copy renamed with its date.
  for (const auto& entry : std::filesystem::directory_iterator(data / "logs"))
    if (entry.path().filename().string().rfind("crash-2", 0) == 0) kept = entry.path();
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(Log::contains("The last run crashed; its report is " + kept.string()));
  EXPECT_NE(toast.find(kept.string()), std::string::npos) << toast;
  // Said once: the next start is quiet about it.
  runOnce(data, 1, &toast);
  EXPECT_EQ(toast, "");
  std::filesystem::remove_all(data);
}

// A known value for the report to print, in hexadecimal and without the 0x prefix.
std::uint64_t fixedHash() { return 0xabc123; }

// Runs `die` in a child process with the handlers installed and returns its wait status.
template <class Die>
int crashInChild(const std::filesystem::path& folder, Die die) {
  // The crash has to happen in another process, or it would end the test run itself. If `die`
  // returns, the child leaves with _exit(0), which skips the exit handlers and buffered output
  // copied from the parent, and the callers' WIFSIGNALED check then fails.
  const pid_t child = ::fork();
  if (child == 0) {
    Log::setEcho(false);
    CrashReport::install(folder, fixedHash);
    CrashReport::setRunning("scene GamePlay");
    CrashReport::setFrame(4321);
    for (int i = 0; i < 60; ++i) logLine("line " + std::to_string(i));
    // Past the test framework's own catch: what escapes here is uncaught, as in the game.
    [&]() noexcept { die(); }();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(CrashReports, AFatalSignalLeavesAReportAndStillEndsTheProcess) {
  const auto folder = freshFolder("signal");
  std::filesystem::create_directories(folder);
  const int status = crashInChild(folder, [] { std::raise(SIGSEGV); });
  // The process must die of the signal itself; a handler that wrote the report and then exited
  // normally would fail here.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  const std::string report = read(folder / CrashReport::kFileName);
  EXPECT_EQ(report.rfind(buildLine() + "\n", 0), 0u) << report;
  EXPECT_NE(report.find("Crashed: SIGSEGV"), std::string::npos);
  EXPECT_NE(report.find("Running: scene GamePlay, frame 4321"), std::string::npos);
  // The last 50 lines, in order, and none before them.
  EXPECT_EQ(report.find("line 9\n"), std::string::npos);
  const std::size_t first = report.find("line 10\n"), last = report.find("line 59\n");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(last, std::string::npos);
  EXPECT_LT(first, last);
  EXPECT_NE(report.find("State hash: abc123"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST(CrashReports, AnUncaughtExceptionNamesItself) {
  const auto folder = freshFolder("throw");
  std::filesystem::create_directories(folder);
  const int status = crashInChild(folder, [] { throw std::runtime_error("the reel came off"); });
  ASSERT_TRUE(WIFSIGNALED(status));
  // An exception leaving the noexcept lambda calls std::terminate, which by default aborts, hence
  // SIGABRT.
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  const std::string report = read(folder / CrashReport::kFileName);
  EXPECT_NE(report.find("Crashed: uncaught exception: the reel came off"), std::string::npos) << report;
  // The abort that follows does not write a second report over the first.
  EXPECT_EQ(report.find("SIGABRT"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST(CrashReports, TheNextStartKeepsTheReportUnderItsDate) {
  const auto folder = freshFolder("keep");
  std::filesystem::create_directories(folder);
  // With no report in the folder there is nothing to keep, and the result is empty.
  EXPECT_FALSE(CrashReport::keepEarlierReport(folder).has_value());
  std::ofstream(folder / CrashReport::kFileName) << "first\n";
  const auto kept = CrashReport::keepEarlierReport(folder);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->parent_path(), folder);
  EXPECT_EQ(kept->filename().string().rfind("crash-", 0), 0u);
  EXPECT_EQ(read(*kept), "first\n");
  EXPECT_FALSE(std::filesystem::exists(folder / CrashReport::kFileName));
  // Told once: the start after that finds nothing new.
  EXPECT_FALSE(CrashReport::keepEarlierReport(folder).has_value());
  std::ofstream(folder / CrashReport::kFileName) << "second\n";
  const auto again = CrashReport::keepEarlierReport(folder);
  ASSERT_TRUE(again.has_value());
  // Both reports are kept within moments of each other, so a name made from the time alone could
  // repeat. The second must not take the first one's place.
  EXPECT_NE(*again, *kept);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bc
