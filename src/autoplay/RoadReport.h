#pragma once
// What the road bot saw, level by level, and how the road went: printed as a table at the end of
// the run, written as CSV for a spreadsheet or a test, and drawn as a chart (RoadChart).
#include <cstdio>
#include <string>
#include <vector>

namespace brine::autoplay {

struct LevelRecord {
  int level = 0;
  int attempts = 0;           // plays of the level (a replay after a failure is one more)
  double gameSeconds = 0.0;   // from its objective screen (its play scene for the teaser) to its result
  int fish = 0;               // fish landed
  int lineBreaks = 0;
  int timeUps = 0;
  int minutesBought = 0;
  int strongerLines = 0;
  int coinsBefore = -1;       // the balance when the level began; -1 until seen
  int coinsAfter = -1;
  int gearCoins = 0;          // paid for the rods and baits the objective screen asked for
  int offerCoins = 0;         // paid for extra minutes and stronger lines
  int rewardCoins = 0;
  int points = 0;             // earned in the level
  bool finished = false;      // won (for the teaser: played to its end)
  float difficulty = 0.0f;    // the level table's sweep speed, for the balance check
};

struct RoadSummary {
  std::string profile;
  bool finished = false;
  int exitCode = 0;
  std::string ending;             // how the road ended, in words
  double gameSeconds = 0.0;       // simulated seconds from the first frame to the end
  double wallSeconds = 0.0;
  double playToFirstFish = -1.0;  // game seconds from pressing Play to the first landed fish
};

class RoadReport {
 public:
  // The record of `level`, created in road order on first use.
  LevelRecord& level(int number);
  const std::vector<LevelRecord>& levels() const { return levels_; }
  RoadSummary& summary() { return summary_; }
  const RoadSummary& summary() const { return summary_; }

  void printTable(std::FILE* out) const;
  // One row a level, then a "road" row with the totals; false (and a log line) when it cannot.
  bool writeCsv(const std::string& path) const;
  static const char* csvHeader();

 private:
  std::vector<LevelRecord> levels_;
  RoadSummary summary_;
};

}  // namespace brine::autoplay
