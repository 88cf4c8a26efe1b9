#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "shell/LocalClock.h"

namespace brine {
namespace {

constexpr std::int64_t kLocalMark = std::numeric_limits<std::int64_t>::min();  // bit 63
constexpr std::int64_t kCeiling = std::int64_t{1} << 62;

TEST(LocalDate, CivilTicksCountFromTheFirstOfJanuaryOfYearOne) {
  EXPECT_EQ(civilTicks(1, 1, 1), 0);
  EXPECT_EQ(civilTicks(1970, 1, 1), kUnixEpochTicks);
  EXPECT_EQ(civilTicks(2024, 1, 1), 638'396'640'000'000'000);
  EXPECT_EQ(civilTicks(9999, 12, 31, 23, 59, 59), kMaxDateTicks - (kTicksPerSecond - 1));
  EXPECT_EQ(dateText(civilTicks(2024, 2, 29, 13, 5, 9)), "2024-02-29 13:05:09");
}

TEST(LocalDate, TodayIsTheLocalDayOfTheClock) {
  // Late on the 31st in UTC is already the 1st two hours east, and still the 31st five hours west.
  const std::int64_t utc = civilTicks(2026, 12, 31, 23, 30, 0);
  EXPECT_EQ(todayText(FixedLocalClock(utc, 2 * kTicksPerHour)), "2027-01-01");
  EXPECT_EQ(todayText(FixedLocalClock(utc, -5 * kTicksPerHour)), "2026-12-31");
  EXPECT_EQ(todayText(FixedLocalClock(civilTicks(2024, 2, 29, 12, 0, 0), 0)), "2024-02-29");
}

TEST(LocalDate, TheStoredValueMarksALocalTimeAndHoldsTheMomentInUtc) {
  const struct {
    std::int64_t local;
    std::int64_t offset;
    std::int64_t storedUtc;  // bits 0..61 of the value
  } cases[] = {
      {civilTicks(2024, 1, 1), 0, civilTicks(2024, 1, 1)},
      {civilTicks(2024, 1, 1, 5, 30), 5 * kTicksPerHour + 30 * kTicksPerMinute, civilTicks(2024, 1, 1)},
      {civilTicks(2024, 1, 1), -8 * kTicksPerHour, civilTicks(2024, 1, 1, 8)},
      // Local midnight of the first day ahead of UTC: the UTC count would be negative.
      {civilTicks(1, 1, 1), 2 * kTicksPerHour, kCeiling - 2 * kTicksPerHour},
      {civilTicks(9999, 12, 31, 20), -3 * kTicksPerHour, civilTicks(9999, 12, 31, 23)},
  };
  for (const auto& c : cases) {
    const FixedLocalClock zone(0, c.offset);
    const std::int64_t value = encodeLocalDate(c.local, zone);
    EXPECT_LT(value, 0) << "the local mark makes it negative";
    EXPECT_EQ(value & ~kLocalMark, c.storedUtc);
    EXPECT_EQ(value & kCeiling, 0) << "bit 62 stays clear";
    const auto back = decodeLocalDate(value, zone);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.local) << dateText(c.local);
    // Through its decimal text, as the store holds it.
    EXPECT_EQ(parseDateValue(std::to_string(value)), value);
  }
  // The known text of 1 January 2024 00:00 local in a UTC zone.
  EXPECT_EQ(std::to_string(encodeLocalDate(civilTicks(2024, 1, 1), FixedLocalClock(0, 0))), "-8584975396854775808");
}

TEST(LocalDate, DecodingConvertsWithTheOffsetAtThatMoment) {
  // Stored at +1 h (winter), read where the zone now says +2 h: the wall clock moves with it.
  const std::int64_t value = encodeLocalDate(civilTicks(2024, 1, 15, 10), FixedLocalClock(0, kTicksPerHour));
  EXPECT_EQ(decodeLocalDate(value, FixedLocalClock(0, 2 * kTicksPerHour)), civilTicks(2024, 1, 15, 11));
}

TEST(LocalDate, ValuesThatAreNoDateAreRefused) {
  const FixedLocalClock zone(0, 0);
  EXPECT_EQ(decodeLocalDate(kMaxDateTicks + 1, zone), std::nullopt);            // unmarked, past the last date
  EXPECT_EQ(decodeLocalDate(civilTicks(2020, 5, 5), zone), civilTicks(2020, 5, 5));  // unmarked ticks as they are
  // Marked, a negative count: before the first date once converted.
  EXPECT_EQ(decodeLocalDate(kLocalMark | (kCeiling - kTicksPerHour), zone), std::nullopt);
  EXPECT_EQ(decodeLocalDate(kLocalMark | (kCeiling - kTicksPerHour), FixedLocalClock(0, 2 * kTicksPerHour)), kTicksPerHour);
  // Marked, beyond the last date.
  EXPECT_EQ(decodeLocalDate(kLocalMark | (kMaxDateTicks + kTicksPerDay), zone), std::nullopt);
  for (const char* text : {"", " ", "abc", "12 34", "1e5", "0x10", "99999999999999999999", "-"})
    EXPECT_EQ(parseDateValue(text), std::nullopt) << text;
  EXPECT_EQ(parseDateValue(" +42 "), 42);
}

TEST(LocalDate, SpansReadAsDaysHoursMinutesAndSeconds) {
  EXPECT_EQ(spanText(11 * kTicksPerHour + 59 * kTicksPerMinute), "11:59:00");
  EXPECT_EQ(spanText(kTicksPerDay + 2 * kTicksPerHour + 3 * kTicksPerMinute + 4 * kTicksPerSecond), "1.02:03:04");
  EXPECT_EQ(spanText(-kTicksPerHour), "-01:00:00");
  EXPECT_EQ(spanText(kTicksPerSecond / 2), "00:00:00.5000000");
}

TEST(LocalDate, TheDeviceZoneFollowsItsRules) {
  if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no time zone data";
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  const SystemLocalClock device;
  EXPECT_EQ(device.offsetAtUtc(civilTicks(2024, 1, 15, 12)), kTicksPerHour);
  EXPECT_EQ(device.offsetAtUtc(civilTicks(2024, 7, 15, 12)), 2 * kTicksPerHour);
  EXPECT_EQ(device.offsetAtLocal(civilTicks(2024, 7, 15, 14)), 2 * kTicksPerHour);
  const std::int64_t summerNoon = civilTicks(2024, 7, 15, 12);
  EXPECT_EQ(decodeLocalDate(encodeLocalDate(summerNoon, device), device), summerNoon);
  EXPECT_EQ(encodeLocalDate(summerNoon, device) & ~kLocalMark, civilTicks(2024, 7, 15, 10));
  if (previous) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace brine
