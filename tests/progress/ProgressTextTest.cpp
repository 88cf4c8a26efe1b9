// Time and price texts as the objective screen, level buttons and store tiles show them.
#include <gtest/gtest.h>

#include "progress/ProgressText.h"

namespace brine::progresstest {
namespace {

TEST(ProgressText, Allowances) {
  struct Row {
    float seconds;
    const char* objective;
    const char* level;
  };
  const Row rows[] = {
      {150.0f, "2:30MIN ", "02:30MIN "},
      {600.0f, "10:00MIN ", "10:00MIN "},
      {95.0f, "1:35MIN ", "01:35MIN "},
      {45.0f, "0:45MIN ", "00:45MIN "},
      {0.0f, "0:00MIN ", "00:00MIN "},
      {89.6f, "1:30MIN ", "01:30MIN "},
      // A rest that rounds to 60 s is the next minute, as the play clock shows it.
      {119.6f, "2:00MIN ", "02:00MIN "},
      {59.5f, "1:00MIN ", "01:00MIN "},
      {3599.7f, "60:00MIN ", "60:00MIN "},
      {-3.0f, "0:00MIN ", "00:00MIN "},
      // A hostile remote allowance is shown as a day rather than cast out of range.
      {3.4e38f, "1440:00MIN ", "1440:00MIN "},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(objectiveTimeText(row.seconds), row.objective) << row.seconds;
    EXPECT_EQ(levelTimeText(row.seconds), row.level) << row.seconds;
  }
}

TEST(ProgressText, Prices) {
  EXPECT_EQ(priceLabel(150), "150 COINS");
  EXPECT_EQ(priceLabel(0), "FREE");
  EXPECT_EQ(storePriceLabel(150), "150");
  EXPECT_EQ(storePriceLabel(0), "FREE");
}

}  // namespace
}  // namespace brine::progresstest
