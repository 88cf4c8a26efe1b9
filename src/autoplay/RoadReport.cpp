/*
 * Keeps one record per level and writes them out as an aligned text table or as CSV. level() finds
 * or creates a record, and its caller fills it in through the returned reference. Records stay in
 * the order they were first asked for, which lets the CSV's last row take the opening balance from
 * the first record and the closing one from the last. That row adds up the counts itself but takes
 * the times and the finished flag from the summary.
 */
#include "autoplay/RoadReport.h"

#include <filesystem>

#include "platform/core/Log.h"

namespace brine::autoplay {
namespace {
// Used by the printed table only; the CSV keeps the raw -1 for a balance that was not seen.
std::string coins(int value) { return value < 0 ? std::string("-") : std::to_string(value); }
}  // namespace

// The reference points into a vector, so a later call that adds a level may leave it dangling. Ask
// again rather than keep it.
LevelRecord& RoadReport::level(int number) {
  for (LevelRecord& r : levels_)
    if (r.level == number) return r;
  levels_.push_back({});
  levels_.back().level = number;
  return levels_.back();
}

void RoadReport::printTable(std::FILE* out) const {
  std::fprintf(out, "\nRoad report, profile %s: %s\n", summary_.profile.c_str(), summary_.ending.c_str());
  // The column widths here must match those in the row format below.
  std::fprintf(out, "%5s %8s %5s %6s %8s %7s %12s %11s %7s %8s\n", "level", "time_s", "fish", "breaks", "time_ups",
               "minutes", "coins_before", "coins_after", "points", "finished");
  for (const LevelRecord& r : levels_)
    std::fprintf(out, "%5d %8.1f %5d %6d %8d %7d %12s %11s %7d %8s\n", r.level, r.gameSeconds, r.fish, r.lineBreaks,
                 r.timeUps, r.minutesBought, coins(r.coinsBefore).c_str(), coins(r.coinsAfter).c_str(), r.points,
                 r.finished ? "yes" : "no");
  if (summary_.playToFirstFish >= 0.0)
    std::fprintf(out, "Play to the first landed fish: %.1f s of game time\n", summary_.playToFirstFish);
  else
    std::fprintf(out, "Play to the first landed fish: no fish landed\n");
  // Without wall time both ratios print as 0 instead of dividing by zero. 600 s of game in 30 s of
  // wall time prints 20.00 and 0.0500.
  const double ratio = summary_.wallSeconds > 0.0 ? summary_.gameSeconds / summary_.wallSeconds : 0.0;
  std::fprintf(out, "Road: %.1f s of game time in %.1f s of wall time (game/wall %.2f, wall/game %.4f)\n",
               summary_.gameSeconds, summary_.wallSeconds, ratio, ratio > 0.0 ? 1.0 / ratio : 0.0);
  std::fflush(out);
}

// Both row formats in writeCsv have to fill these 18 columns in this order.
const char* RoadReport::csvHeader() {
  return "level,attempts,game_seconds,fish,line_breaks,time_ups,minutes_bought,stronger_lines,coins_before,coins_after,"
         "gear_coins,offer_coins,reward_coins,points,finished,difficulty,wall_seconds,play_to_first_fish_seconds";
}

bool RoadReport::writeCsv(const std::string& path) const {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error code overload does not throw on a file system error, and ec is not read: if the
  // folder is missing, fopen fails next and reports it. A bare file name has no parent to create.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    bc::logLine("Autoplay report " + path + " cannot be written");
    return false;
  }
  std::fprintf(f, "%s\n", csvHeader());
  int fish = 0, breaks = 0, timeUps = 0, minutes = 0, strong = 0, gear = 0, offers = 0, reward = 0, points = 0, attempts = 0;
  for (const LevelRecord& r : levels_) {
    // The two commas at the end leave wall_seconds and play_to_first_fish_seconds empty, as they
    // are known only for the whole road.
    std::fprintf(f, "%d,%d,%.2f,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%.3f,,\n", r.level, r.attempts, r.gameSeconds, r.fish,
                 r.lineBreaks, r.timeUps, r.minutesBought, r.strongerLines, r.coinsBefore, r.coinsAfter, r.gearCoins,
                 r.offerCoins, r.rewardCoins, r.points, r.finished ? 1 : 0, r.difficulty);
    fish += r.fish;
    breaks += r.lineBreaks;
    timeUps += r.timeUps;
    minutes += r.minutesBought;
    strong += r.strongerLines;
    gear += r.gearCoins;
    offers += r.offerCoins;
    reward += r.rewardCoins;
    points += r.points;
    attempts += r.attempts;
  }
  // An empty road gives -1 for both balances, the same mark as a balance not seen.
  const int first = levels_.empty() ? -1 : levels_.front().coinsBefore;
  const int last = levels_.empty() ? -1 : levels_.back().coinsAfter;
  // Difficulty has no total, hence the empty field after finished.
  std::fprintf(f, "road,%d,%.2f,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,,%.2f,%.2f\n", attempts, summary_.gameSeconds, fish,
               breaks, timeUps, minutes, strong, first, last, gear, offers, reward, points, summary_.finished ? 1 : 0,
               summary_.wallSeconds, summary_.playToFirstFish);
  // Buffered text may reach the disk only at this point, so a failure to store it can show up in
  // the result of fclose.
  const bool ok = std::fclose(f) == 0;
  if (!ok) bc::logLine("Autoplay report " + path + " was not written in full");
  return ok;
}

}  // namespace brine::autoplay
