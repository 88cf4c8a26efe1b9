// The crash campaign: plays the roads of levels 1 and 2 with the real game binary, headless, and
// kills it, either at a random moment (SIGKILL from here) or right after its Nth committed store
// write (the binary's fault-injection switch, BRINECAST_KILL_AFTER_WRITES, for every N of a
// road). After each kill the store must pass SQLite's integrity check, the game must start on it,
// and the progress it holds must add up: every owned item paid for, points only for recorded
// wins, no win without its unlock and its highest finished level. Prints every inconsistency,
// then the trial and failure counts; exits 1 on any failure, 2 when it cannot run at all.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/Enums.h"
#include "data/LevelTable.h"
#include "data/Utility.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;
using brine::Utility;
using Clock = std::chrono::steady_clock;

// Bounds --levels and sizes the Ledger's arrays; a further road needs its script as well as a
// higher number here.
constexpr int kMaxRoads = 2;
// A run without a kill time of its own is killed after this long, so a hang cannot block the
// campaign.
constexpr double kRunLimitSeconds = 600.0;

struct Config {
  std::string binary;       // plays the roads; cut points need its fault-injection switch
  std::string startBinary;  // starts the game on each store left behind (default: binary)
  int levels = 2;           // roads of levels 1..levels
  fs::path roads = fs::path(BC_SOURCE_DIR) / "tests" / "campaigns";
  // When left empty, parse picks a folder under the system's temporary one, named by the process
  // id so that two campaigns do not share it.
  fs::path work;
  int trials = 0;
  bool cuts = false;
  int jobs = 4;
  unsigned seed = 1;
};

// How one run of the binary ended.
struct Ended {
  bool killed = false;  // by SIGKILL, from here or from the fault switch
  int exitCode = -1;    // when it exited by itself
  double seconds = 0.0;
};

std::string describe(const Ended& e) {
  if (e.killed) return "killed";
  if (e.exitCode >= 0) return "exit " + std::to_string(e.exitCode);
  return "ended by another signal";
}

// Runs the game on dataDir; with killAfter set, SIGKILLs it that many seconds after the start.
Ended runGame(const std::string& binary, const fs::path& dataDir, const std::vector<std::string>& extra,
              std::optional<long> faultAfterWrites, std::optional<double> killAfter, const std::string& logName) {
  // The fixed step and seed make the runs of a road repeat each other, so that a write count marks
  // the same point in each of them.
  std::vector<std::string> args = {binary, "--headless", "--fixed-dt", "0.0166667", "--seed", "7",
                                   "--data-dir", dataDir.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  // posix_spawn wants arrays of writable pointers ended by a null. These point into the strings of
  // args, which must not grow or change from here on.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // An inherited fault switch is left out of the child's environment; otherwise one set for the
  // campaign itself would cut short runs that are meant to reach their end.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("BRINECAST_KILL_AFTER_WRITES=", 0) != 0) env.emplace_back(*e);
  if (faultAfterWrites) env.push_back("BRINECAST_KILL_AFTER_WRITES=" + std::to_string(*faultAfterWrites));
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The log lies beside the store and ends in .log, the extension copyFolder skips, so it is not
  // carried into later runs.
  const std::string log = (dataDir / logName).string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the opening of descriptor 1: error output is made a copy of it, so both streams
  // land in the one log.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const auto start = Clock::now();
  const int rc = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  Ended ended;
  // A failed spawn returns the defaults, neither killed nor with an exit code, which callers treat
  // as a failed run.
  if (rc != 0) return ended;
  const double limit = killAfter ? *killAfter : kRunLimitSeconds;
  int status = 0;
  for (;;) {
    // Polls without blocking so that the time limit can be checked between looks; with the 2 ms
    // sleep a kill comes slightly after its moment.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (elapsed >= limit) {
      kill(pid, SIGKILL);
      // Reaps the child and fetches its real status. If the game ended by itself just before the
      // signal, that status still says so, and the run does not count as killed.
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ended.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Only SIGKILL counts as a planned end. Another signal, such as that of a crash, leaves killed
  // false and exitCode at -1, which judge reports as a failed run.
  if (WIFSIGNALED(status)) ended.killed = WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
  return ended;
}

// The store file's check and contents; a folder without a store (killed before the first
// commit) reads as an empty, sound store.
struct StoreState {
  bool sound = true;
  std::string problem;
  Entries entries;
};

StoreState readStore(const fs::path& dataDir) {
  StoreState state;
  const fs::path file = dataDir / "progress.db";
  std::error_code ec;
  if (!fs::exists(file, ec) || fs::file_size(file, ec) == 0) return state;
  sqlite3* db = nullptr;
  // Opened for writing because SQLite may have to roll back a journal the killed process left
  // behind. Without the create flag a missing file is not made.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the close; the handle is closed
    // even though the open failed.
    state = {false, std::string("cannot open: ") + sqlite3_errmsg(db), {}};
    sqlite3_close(db);
    return state;
  }
  // Calls row for each result row and returns true only if the statement ran to its end. A failed
  // prepare skips the loop and gives false, and finalizing the null statement is harmless.
  auto query = [&](const char* sql, auto&& row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
  };
  auto text = [](sqlite3_stmt* s, int c) {
    // An SQL NULL comes back as a null pointer and is read as an empty string.
    const unsigned char* t = sqlite3_column_text(s, c);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  };
  std::string check;
  // A healthy database answers with the single row "ok". The rows are joined, so a list of faults,
  // or no answer at all, differs from it.
  if (!query("PRAGMA integrity_check", [&](sqlite3_stmt* s) { check += text(s, 0); }) || check != "ok") {
    state.sound = false;
    state.problem = "integrity check: " + (check.empty() ? std::string(sqlite3_errmsg(db)) : check);
  } else {
    // A kill may come before the table is created; such a store counts as sound with no entries.
    bool hasTable = false;
    query("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", [&](sqlite3_stmt*) { hasTable = true; });
    if (hasTable && !query("SELECT key, value FROM entries", [&](sqlite3_stmt* s) { state.entries[text(s, 0)] = text(s, 1); })) {
      state.sound = false;
      state.problem = std::string("cannot read the entries: ") + sqlite3_errmsg(db);
    }
  }
  sqlite3_close(db);
  return state;
}

// A missing key and a value that is no number or does not fit an int both read as 0, which the
// checks take as not owned, not won or no coins.
int valueOf(const Entries& e, std::string_view key) {
  auto it = e.find(std::string(key));
  if (it == e.end()) return 0;
  try {
    return std::stoi(it->second);
  } catch (...) {
    return 0;
  }
}

// Every item the store may own, with its price.
struct Item {
  std::string key;
  int price = 0;
};

// What the finished roads teach: the first-start grant and each level's coins and points.
struct Ledger {
  std::vector<Item> items;
  int grant = 0;
  // Indexed by level, so slot 0 stays unused. A level that learn did not play keeps 0 coins and 0
  // points.
  int reward[kMaxRoads + 1] = {};
  int points[kMaxRoads + 1] = {};

  int spent(const Entries& e) const {
    int total = 0;
    for (const Item& item : items)
      if (valueOf(e, item.key) == 1) total += item.price;
    return total;
  }
  // Names the purchases for a problem message. Free items are left out, since they cannot explain
  // a difference in coins.
  std::string owned(const Entries& e) const {
    std::string list;
    for (const Item& item : items)
      if (valueOf(e, item.key) == 1 && item.price > 0) list += (list.empty() ? "" : ", ") + item.key;
    return list.empty() ? "nothing" : list;
  }

  // The inconsistencies of one stored state (empty when it adds up).
  std::vector<std::string> check(const Entries& e) const {
    std::vector<std::string> problems;
    // Before the first start is recorded no grant is expected, so coins stored without that record
    // show up as a surplus.
    int expectedCoins = valueOf(e, Utility::FirstInstall) == 1 ? grant : 0;
    int expectedPoints = 0, lastWon = 0;
    for (int level = 1; level <= kMaxRoads; ++level) {
      // A win of level 1 is recorded as the key of level 2 being 1, so the last road looks one
      // level beyond kMaxRoads.
      if (valueOf(e, Utility::levelKey(level + 1)) != 1) continue;
      expectedCoins += reward[level];
      expectedPoints += points[level];
      lastWon = level;
    }
    expectedCoins -= spent(e);
    const int coins = valueOf(e, Utility::COIN);
    if (coins > expectedCoins)
      problems.push_back("free item: " + std::to_string(coins) + " coins where the grant, the wins and the purchases (" +
                         owned(e) + ") leave " + std::to_string(expectedCoins));
    else if (coins < expectedCoins)
      problems.push_back("coins lost: " + std::to_string(coins) + " coins where the grant, the wins and the purchases (" +
                         owned(e) + ") leave " + std::to_string(expectedCoins));
    const int storedPoints = valueOf(e, Utility::POINTS);
    if (storedPoints > expectedPoints)
      problems.push_back("points counted twice: " + std::to_string(storedPoints) + " points stored while the recorded wins give " +
                         std::to_string(expectedPoints) + " (a replay of the level counts them again)");
    else if (storedPoints < expectedPoints)
      problems.push_back("points lost: " + std::to_string(storedPoints) + " points stored while the recorded wins give " +
                         std::to_string(expectedPoints));
    // Must equal the last recorded win exactly: a lower value means the unlock was lost, a higher
    // one that it was written without its win.
    const int highest = valueOf(e, Utility::LAST_UNLOCKED_LEVEL);
    if (highest < lastWon)
      problems.push_back("lost unlock: level " + std::to_string(lastWon) + " is won but the highest finished level is " +
                         std::to_string(highest) + " (the next level's rods stay locked)");
    else if (highest > lastWon)
      problems.push_back("highest finished level " + std::to_string(highest) + " ahead of the recorded wins (" +
                         std::to_string(lastWon) + ")");
    return problems;
  }
};

// The keys whose loss or change a restart must never cause.
bool isProgressKey(const std::string& key, const Ledger& ledger) {
  if (key == Utility::COIN || key == Utility::POINTS || key == Utility::LAST_UNLOCKED_LEVEL || key == Utility::FirstInstall)
    return true;
  // A match at position 0 is a starts-with test, so it covers the keys of all levels that begin
  // with this prefix.
  if (key.rfind(Utility::LEVEL_NUMBER, 0) == 0) return true;
  return std::any_of(ledger.items.begin(), ledger.items.end(), [&](const Item& i) { return i.key == key; });
}

// Replaces the target folder, so nothing of an earlier run with the same name remains. An empty
// source leaves an empty folder, which is a new player.
void copyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  if (from.empty()) return;
  // Copies all plain files but the logs, not just the database, so a journal lying beside the
  // store goes with it.
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file() && entry.path().extension() != ".log")
      fs::copy_file(entry.path(), to / entry.path().filename());
}

struct Road {
  int level = 0;
  fs::path script;
  fs::path base;         // the progress the road starts on (empty: a new player)
  // Measured on the reference run; it sets the span from which the random kill moments are drawn.
  double seconds = 0.0;  // wall time of a whole run
};

// Shared by the worker threads. report takes the lock for the counts and the printing, so the
// lines of two trials do not mix; main reads the fields only after the workers have joined.
struct Results {
  std::mutex mutex;
  int trials = 0;
  int failed = 0;
  std::map<std::string, int> kinds;

  void report(const std::string& name, const std::vector<std::string>& problems) {
    std::lock_guard<std::mutex> lock(mutex);
    ++trials;
    if (problems.empty()) return;
    ++failed;
    for (const std::string& p : problems) {
      std::printf("FAIL %s: %s\n", name.c_str(), p.c_str());
      // The kind is the text before the first colon, or the whole text without one: "coins lost:
      // 350 coins ..." counts under "coins lost". A trial with two problems adds to two kinds but
      // fails once.
      kinds[p.substr(0, p.find(':'))] += 1;
    }
    std::fflush(stdout);
  }
};

// After a kill: the state left, then a start of the game on it and the state after that.
std::vector<std::string> judge(const Config& cfg, const Ledger& ledger, const fs::path& dir, const Ended& how) {
  std::vector<std::string> problems;
  // Being killed is expected here; a run that ended by itself before the kill must have exited
  // with 0.
  if (!how.killed && how.exitCode != 0) problems.push_back("run failed: " + describe(how) + " (see " + (dir / "road.log").string() + ")");
  // Read before the game is started again, because that start may write to the store and hide what
  // the kill left.
  const StoreState left = readStore(dir);
  if (!left.sound) {
    problems.push_back("store damaged: " + left.problem);
    return problems;
  }
  for (const std::string& p : ledger.check(left.entries)) problems.push_back(p);
  const Ended start = runGame(cfg.startBinary, dir, {"--script", (cfg.roads / "start.script").string()}, std::nullopt, std::nullopt, "start.log");
  if (start.killed || start.exitCode != 0)
    problems.push_back("the game does not start on the store: " + describe(start) + " (see " + (dir / "start.log").string() + ")");
  const StoreState after = readStore(dir);
  if (!after.sound) {
    problems.push_back("store damaged after a start: " + after.problem);
    return problems;
  }
  // If the kill came before the grant was recorded, the next start still pays it, so a change in
  // coins is then allowed. Once granted, a start must leave the coins alone too.
  const bool granted = valueOf(left.entries, Utility::FirstInstall) == 1;
  // Goes through the keys the kill left, so entries a start adds are not reported here; the ledger
  // check below still weighs them.
  for (const auto& [key, value] : left.entries) {
    if (!isProgressKey(key, ledger)) continue;
    auto it = after.entries.find(key);
    if (it == after.entries.end() || (it->second != value && (granted || key != Utility::COIN)))
      problems.push_back("progress changed by a start: " + key + " was " + value + ", is " +
                         (it == after.entries.end() ? std::string("missing") : it->second));
  }
  // The prefix makes these a kind of their own in the summary, apart from the same problem found
  // before the start.
  for (const std::string& p : ledger.check(after.entries)) problems.push_back("after a start, " + p);
  return problems;
}

// Plays the reference runs without kills and derives the ledger from their stores. It has to
// succeed before a trial can be judged, so a road that is not won ends the campaign here.
bool learn(const Config& cfg, std::vector<Road>& roads, Ledger& ledger) {
  const auto table = brine::loadGameTable(brine::sourceContentFolder());
  if (!table) {
    std::fprintf(stderr, "crash campaign: the level table cannot be read\n");
    return false;
  }
  for (int rod = 0; rod < brine::kFishingRodCount; ++rod)
    ledger.items.push_back({Utility::rodKey(rod), table.value().rodPrices[static_cast<std::size_t>(rod)]});
  for (int bait = 0; bait < brine::kBiatTypeCount; ++bait)
    ledger.items.push_back({Utility::baitKey(bait), table.value().baitPrices[static_cast<std::size_t>(bait)]});

  const fs::path first = cfg.work / "reference-start";
  copyFolder({}, first);
  Ended e = runGame(cfg.binary, first, {"--script", (cfg.roads / "start.script").string()}, std::nullopt, std::nullopt, "start.log");
  StoreState s = readStore(first);
  if (e.exitCode != 0 || !s.sound || valueOf(s.entries, Utility::FirstInstall) != 1) {
    std::fprintf(stderr, "crash campaign: the first start did not grant the starting coins (%s, %s, see %s)\n",
                 describe(e).c_str(), s.sound ? "first-start key missing" : s.problem.c_str(), (first / "start.log").c_str());
    return false;
  }
  // Nothing has been won or bought yet, so the coins after a first start are the grant itself.
  ledger.grant = valueOf(s.entries, Utility::COIN);

  Entries before;
  fs::path base;
  for (int level = 1; level <= cfg.levels; ++level) {
    Road road{level, cfg.roads / ("road" + std::to_string(level) + ".script"), base, 0.0};
    const fs::path dir = cfg.work / ("reference-road" + std::to_string(level));
    copyFolder(base, dir);
    e = runGame(cfg.binary, dir, {"--script", road.script.string()}, std::nullopt, std::nullopt, "road.log");
    s = readStore(dir);
    // A clean exit is not enough: the win must be recorded and the highest finished level must be
    // this one, or the amounts learned below would be wrong.
    if (e.exitCode != 0 || !s.sound || valueOf(s.entries, Utility::levelKey(level + 1)) != 1 ||
        valueOf(s.entries, Utility::LAST_UNLOCKED_LEVEL) != level) {
      std::fprintf(stderr, "crash campaign: the road of level %d did not win it (%s, see %s)\n", level,
                   describe(e).c_str(), (dir / "road.log").c_str());
      return false;
    }
    road.seconds = e.seconds;
    // The first road starts from an empty folder and receives the grant during its own run, so the
    // grant is taken as its starting coins.
    const int earlierCoins = level == 1 ? ledger.grant : valueOf(before, Utility::COIN);
    // Spending during the road is added back to get the pure reward. Starting at 500 and ending at
    // 620 after buying for 80 gives 620 - 500 + 80 = 200.
    ledger.reward[level] = valueOf(s.entries, Utility::COIN) - earlierCoins + ledger.spent(s.entries) - ledger.spent(before);
    ledger.points[level] = valueOf(s.entries, Utility::POINTS) - valueOf(before, Utility::POINTS);
    std::printf("road of level %d: %.1f s a run, wins %d coins and %d points\n", level, road.seconds,
                ledger.reward[level], ledger.points[level]);
    roads.push_back(road);
    // The next road starts on the store this one left, so the roads must be played in level order
    // and this folder must stay until the trials are done.
    before = s.entries;
    base = dir;
  }
  std::fflush(stdout);
  return true;
}

bool parse(int argc, char** argv, Config& cfg) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Advances i past the value. An option given last without one yields an empty string, which
    // atoi turns into 0; --jobs and --levels then rise to 1.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--binary") cfg.binary = next();
    else if (a == "--work") cfg.work = next();
    else if (a == "--roads") cfg.roads = next();
    else if (a == "--trials") cfg.trials = std::atoi(next().c_str());
    else if (a == "--jobs") cfg.jobs = std::max(1, std::atoi(next().c_str()));
    else if (a == "--seed") cfg.seed = static_cast<unsigned>(std::strtoul(next().c_str(), nullptr, 10));
    else if (a == "--every-cut") cfg.cuts = true;
    else if (a == "--start-binary") cfg.startBinary = next();
    else if (a == "--levels") cfg.levels = std::clamp(std::atoi(next().c_str()), 1, kMaxRoads);
    else {
      std::fprintf(stderr,
                   "usage: crash_campaign --binary BRINECAST [--start-binary BRINECAST] [--levels 1|2] [--trials N] "
                   "[--every-cut] [--jobs J] [--seed S] [--work DIR] [--roads DIR]\n");
      return false;
    }
  }
  if (cfg.binary.empty()) {
    std::fprintf(stderr, "crash campaign: --binary is needed\n");
    return false;
  }
  if (cfg.startBinary.empty()) cfg.startBinary = cfg.binary;
  if (cfg.work.empty()) cfg.work = fs::temp_directory_path() / ("brinecast-crash-" + std::to_string(getpid()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Config cfg;
  if (!parse(argc, argv, cfg)) return 2;
  fs::create_directories(cfg.work);
  std::vector<Road> roads;
  Ledger ledger;
  // Comes first because the trials need the measured run times, the base folders and the ledger.
  if (!learn(cfg, roads, ledger)) return 2;

  Results results;
  for (const Road& road : roads) {
    const fs::path dir = cfg.work / ("reference-road" + std::to_string(road.level));
    // The reference runs count as trials too, so their stores have to add up like the killed ones.
    results.report("reference road " + std::to_string(road.level), ledger.check(readStore(dir).entries));
  }

  // Random kills: a road and a moment, from the seed.
  std::atomic<int> nextTrial{0};
  auto randomKills = [&]() {
    // The shared counter hands each trial number to exactly one worker; with no trials asked for,
    // the workers end at once.
    for (int t; (t = nextTrial++) < cfg.trials;) {
      // Seeded by trial number and not by thread, so the chosen road and moment stay the same
      // whatever the number of jobs. The actual kill still depends on wall time.
      std::mt19937 rng(cfg.seed * 7919u + static_cast<unsigned>(t));
      const Road& road = roads[std::uniform_int_distribution<std::size_t>(0, roads.size() - 1)(rng)];
      // Reaches 5 percent past the measured time, so the last moments of a road are covered even
      // when a run is a little slower. A run that ends before its kill is judged all the same.
      const double at = std::uniform_real_distribution<double>(0.0, road.seconds * 1.05)(rng);
      const fs::path dir = cfg.work / ("kill-" + std::to_string(t));
      copyFolder(road.base, dir);
      const Ended how = runGame(cfg.binary, dir, {"--script", road.script.string()}, std::nullopt, at, "road.log");
      char name[96];
      std::snprintf(name, sizeof name, "kill %d (road %d at %.2f s)", t, road.level, at);
      const auto problems = judge(cfg, ledger, dir, how);
      results.report(name, problems);
      // Only folders with problems are kept, with their store and logs to look into.
      if (problems.empty()) fs::remove_all(dir);
    }
  };
  std::vector<std::thread> workers;
  for (int j = 0; j < cfg.jobs; ++j) workers.emplace_back(randomKills);
  for (auto& w : workers) w.join();
  workers.clear();

  // Every cut: killed right after the Nth committed write, N = 0, 1, ... until the road ends
  // before its Nth write.
  int cutPoints = 0;
  if (cfg.cuts) {
    for (const Road& road : roads) {
      std::atomic<long> next{0};
      // The lowest N whose run was not killed, or -1 while there is none. The workers share it to
      // know where to stop.
      std::atomic<long> firstUncut{-1};
      std::mutex m;
      auto cuts = [&]() {
        for (long n; (n = next++) >= 0;) {
          // A worker may draw a number after another has found the end. Only numbers beyond it are
          // dropped; the end itself is judged as a whole run.
          long end = firstUncut.load();
          if (end >= 0 && n > end) return;
          const fs::path dir = cfg.work / ("cut-" + std::to_string(road.level) + "-" + std::to_string(n));
          copyFolder(road.base, dir);
          const Ended how = runGame(cfg.binary, dir, {"--script", road.script.string()}, n, std::nullopt, "road.log");
          if (!how.killed) {
            // Runs finish out of order, so the comparison and the store must be one step, or a
            // higher N could replace a lower one.
            std::lock_guard<std::mutex> lock(m);
            if (firstUncut < 0 || n < firstUncut) firstUncut = n;
          }
          // Read again because another worker may have found the end during this run. If 41 is the
          // first to run through, the runs for 42 and 43 already under way are thrown away
          // unreported.
          end = firstUncut.load();
          if (end >= 0 && n > end) {
            fs::remove_all(dir);  // past the road's last write: the same whole run again
            return;
          }
          const auto problems = judge(cfg, ledger, dir, how);
          results.report("road " + std::to_string(road.level) + " cut after " + std::to_string(n) + " writes" +
                             (how.killed ? "" : " (ran to its end)"),
                         problems);
          if (problems.empty()) fs::remove_all(dir);
        }
      };
      for (int j = 0; j < cfg.jobs; ++j) workers.emplace_back(cuts);
      for (auto& w : workers) w.join();
      workers.clear();
      // Counting starts at 0, so a first uncut run at 41 makes 42 points, the uncut one included.
      std::printf("road of level %d: %ld cut points\n", road.level, firstUncut.load() + 1);
      cutPoints += static_cast<int>(firstUncut.load() + 1);
    }
  }

  std::printf("crash campaign: %d trials (%d random kills, %d cut points, %zu reference runs), %d inconsistent\n",
              results.trials, cfg.trials, cutPoints, roads.size(), results.failed);
  for (const auto& [kind, count] : results.kinds) std::printf("  %s: %d\n", kind.c_str(), count);
  std::printf("%d passed, %d failed\n", results.trials - results.failed, results.failed);
  // After a failure the work folder stays, so the paths named in the messages can still be opened.
  if (results.failed == 0) fs::remove_all(cfg.work);
  return results.failed == 0 ? 0 : 1;
}
