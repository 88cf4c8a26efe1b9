// The whole road from a fresh install, played by the expert bot, and the balance its report
// shows. It plays about 50 minutes of game time, so it is labelled "long".
#include <gtest/gtest.h>

#include <filesystem>

#include "autoplay/RoadBot.h"
#include "autoplay/RoadRun.h"

namespace brine::autoplaytest {
namespace {

TEST(WholeRoad, TheExpertFinishesEveryLevelAndTheTeaserWithoutVideos) {
  RoadRun run("expert");
  run.options.autoplayChart = run.options.dataDir + "/road.png";
  ASSERT_EQ(run.play(), autoplay::kRoadFinished);
  EXPECT_TRUE(bc::Log::contains("Autoplay finished: finished: the level-21 teaser played"));
  EXPECT_TRUE(std::filesystem::file_size(run.options.autoplayChart) > 1000u);

  const std::vector<Row> rows = run.rows();
  ASSERT_EQ(rows.size(), 22u);  // levels 1 to 21 and the road
  const Row& road = rows.back();
  EXPECT_EQ(road.at("level"), "road");
  EXPECT_EQ(number(road, "finished"), 1);
  EXPECT_GT(number(road, "wall_seconds"), 0.0);

  float lastDifficulty = 0.0f;
  for (int level = 1; level <= 21; ++level) {
    const Row& r = rows[static_cast<std::size_t>(level - 1)];
    ASSERT_EQ(number(r, "level"), level);
    EXPECT_EQ(number(r, "finished"), 1) << "level " << level;
    if (level <= 20) {
      EXPECT_GE(number(r, "fish"), 1) << "level " << level;
    }
    // Balance: the player bought only what the level asked for, and the coins of the road so
    // far paid for it; so no level needs a video.
    EXPECT_EQ(number(r, "offer_coins"), 0) << "level " << level;
    EXPECT_GE(number(r, "coins_before"), number(r, "gear_coins")) << "level " << level;
    EXPECT_GE(number(r, "coins_after"), 0) << "level " << level;
    // The fish never pulls slower than on the level before.
    const float difficulty = static_cast<float>(number(r, "difficulty"));
    EXPECT_GE(difficulty, lastDifficulty) << "level " << level;
    lastDifficulty = difficulty;
  }
}

}  // namespace
}  // namespace brine::autoplaytest
