/*
 * Keeps one local player and that player's scores in a database, working on the calling thread.
 * signIn() has to succeed first: it fills playerId_, which marks the client as signed in and
 * selects the rows that the score methods read and write. Results, failures included, reach the
 * caller later through the main-thread queue, never from inside the call.
 */
#include "platform/services/LocalGamesServiceClient.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/core/CompletionQueue.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceDatabase.h"

namespace bc {
namespace {

constexpr const char* kFileName = "games.db";
// The slot check allows a single player row. Score ids grow with each insert, so ordering by id
// gives the newest first even if the clock was set back.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS player (slot INTEGER PRIMARY KEY CHECK (slot = 1), id TEXT NOT NULL,"
    " name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY AUTOINCREMENT, leaderboard TEXT NOT NULL,"
    " player_id TEXT NOT NULL, score INTEGER NOT NULL, time REAL NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (leaderboard, player_id, score)";
constexpr int kMaxRecent = 1000;

double systemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Four 32-bit values at eight hex digits each make 32 characters, plus the closing zero.
std::string newPlayerId() {
  std::random_device device;
  char id[33];
  std::snprintf(id, sizeof id, "%08x%08x%08x%08x", device(), device(), device(), device());
  return id;
}

// The first variable that is set and not empty wins, so an empty USER falls through to LOGNAME.
std::string desktopUserName() {
  for (const char* variable : {"USER", "LOGNAME", "USERNAME"})
    if (const char* name = std::getenv(variable); name && *name) return name;
  return "Player";
}

void complete(GamesServiceClient::Completion completion, bool success) {
  mainThreadQueue().post([completion = std::move(completion), success] {
    if (completion) completion(success);
  });
}

}  // namespace

LocalGamesServiceClient::LocalGamesServiceClient(const std::string& dataDir, Clock clock)
    : db_(ServiceDatabase::open(dataDir, kFileName, kSchema, "games service")),
      clock_(clock ? std::move(clock) : Clock(systemSeconds)) {}

// Defined here because the header only declares ServiceDatabase, and unique_ptr needs the whole
// type to delete it.
LocalGamesServiceClient::~LocalGamesServiceClient() = default;

void LocalGamesServiceClient::debug(const std::string& line) const {
  if (debugLogging_) logLine("games service: " + line);
}

// Once signed in, a further call just reports success without reading the database. The stored
// name is used from the second launch on, so a changed desktop user name has no effect on an
// existing profile.
void LocalGamesServiceClient::signIn(Completion completion) {
  if (!isSignedIn()) {
    SqlStatement find(*db_, "SELECT id, name FROM player WHERE slot = 1");
    if (find.nextRow()) {
      playerId_ = find.text(0);
      playerName_ = find.text(1);
    } else {
      const std::string id = newPlayerId();
      const std::string name = desktopUserName();
      SqlStatement create(*db_, "INSERT INTO player (slot, id, name) VALUES (1, ?1, ?2)");
      create.bind(1, id).bind(2, name);
      // The members are set only after the row is saved. A failed insert therefore leaves the
      // client signed out, and a later call tries again.
      if (create.run()) {
        playerId_ = id;
        playerName_ = name;
      } else {
        logLine("games service: cannot create the player profile (" + db_->lastError() + ")");
      }
    }
  }
  debug(isSignedIn() ? "signed in as " + playerName_ : "sign-in failed");
  complete(std::move(completion), isSignedIn());
}

std::optional<std::int64_t> LocalGamesServiceClient::latestScore(const std::string& leaderboardId) {
  SqlStatement latest(*db_, "SELECT score FROM scores WHERE leaderboard = ?1 AND player_id = ?2 ORDER BY id DESC LIMIT 1");
  latest.bind(1, leaderboardId).bind(2, playerId_);
  if (!latest.nextRow()) return std::nullopt;
  return latest.integer(0);
}

// Only the newest kept score is compared. With 120 as the newest, another 120 adds no row and
// still reports success; 150 is added, and a 120 after that is added too. On an empty board
// latestScore() holds no value, which equals no number, so the first positive score is kept.
void LocalGamesServiceClient::reportScore(const std::string& leaderboardId, std::int64_t score, Completion completion) {
  bool saved = false;
  if (!isSignedIn()) {
    debug("a score was reported before sign-in");
  } else if (leaderboardId.empty()) {
    logLine("games service: a score was reported without a leaderboard id");
  } else if (score <= 0 || score == latestScore(leaderboardId)) {
    // The game reports its total whenever a menu opens; a board of zeros and repeats tells the
    // player nothing, so only a new total is kept. The report itself went through.
    saved = true;
    debug("score " + std::to_string(score) + " already on " + leaderboardId);
  } else {
    SqlStatement insert(*db_, "INSERT INTO scores (leaderboard, player_id, score, time) VALUES (?1, ?2, ?3, ?4)");
    insert.bind(1, leaderboardId).bind(2, playerId_).bind(3, score).bind(4, clock_());
    saved = insert.run();
    if (!saved) logLine("games service: cannot save a score (" + db_->lastError() + ")");
    debug("score " + std::to_string(score) + (saved ? " kept on " : " not kept on ") + leaderboardId);
  }
  complete(std::move(completion), saved);
}

// Before sign-in the completion still runs, with the scores as they were default-made.
void LocalGamesServiceClient::loadPlayerScores(const std::string& leaderboardId, int recentCount,
                                               ScoresCompletion completion) {
  PlayerScores scores;
  if (isSignedIn()) {
    // max() of no rows is NULL, so the count tells "no score yet" from a best of 0.
    SqlStatement best(*db_, "SELECT count(*), max(score) FROM scores WHERE leaderboard = ?1 AND player_id = ?2");
    best.bind(1, leaderboardId).bind(2, playerId_);
    // A query of totals without GROUP BY gives one row even for an empty board, so having no row
    // means that the query failed and `loaded` stays as it was.
    if (best.nextRow()) {
      scores.loaded = true;
      // A board holding only zeros gets a best of 0 together with an empty recent list.
      if (best.integer(0) > 0) scores.best = best.integer(1);
    }
    // Zeros kept by older builds, which stored every report, stay out of the recent list.
    SqlStatement recent(*db_,
                        "SELECT score, time FROM scores WHERE leaderboard = ?1 AND player_id = ?2 AND score > 0 "
                        "ORDER BY id DESC LIMIT ?3");
    // SQLite reads a negative LIMIT as no limit, so the clamp matters at both ends: -3 becomes 0
    // and 5000 becomes 1000.
    recent.bind(1, leaderboardId)
        .bind(2, playerId_)
        .bind(3, static_cast<std::int64_t>(std::clamp(recentCount, 0, kMaxRecent)));
    while (recent.nextRow()) scores.recent.push_back({recent.integer(0), recent.real(1)});
  } else {
    debug("scores were asked for before sign-in");
  }
  mainThreadQueue().post([completion = std::move(completion), scores = std::move(scores)] {
    if (completion) completion(scores);
  });
}

}  // namespace bc
