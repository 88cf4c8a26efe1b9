/*
 * Converts between clock readings, civil dates, stored date values and text, all through one
 * signed tick count. Civil dates go by way of a day number relative to 1970, then shifted to the
 * year 1. A stored date is written by taking the zone's offset off the local time, and read by
 * adding the offset back, so the same moment reads differently once the zone has changed. The
 * system clock asks the C library for its offsets.
 */
#include "shell/LocalClock.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace brine {
namespace {

constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
// The low 62 bits, all set.
constexpr std::int64_t kTicksMask = kTicksCeiling - 1;
constexpr std::uint64_t kLocalMark = std::uint64_t{1} << 63;
constexpr std::int64_t kDaysBeforeUnixEpoch = kUnixEpochTicks / kTicksPerDay;  // from 1 January 1

// C++ division rounds toward zero, which would put moments before an epoch in the wrong second or
// day: -1 / 10 is 0, while the floor is -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a civil date, and back (H. Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day falls at the end and January and February belong
  // to the year before. For 1970-01-01: year 1969, era 4, yoe 369, doy 306, doe 135080, and 4 *
  // 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The -3 wraps as an unsigned value, and adding m wraps it back, so March gives 0 and February
  // 11.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  // Subtracting 146096 makes the division round down for negative days, so doe stays within 0 to
  // 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 does not run into the next year
  // early.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

std::int64_t clampToDates(std::int64_t ticks) { return ticks < 0 ? 0 : (ticks > kMaxDateTicks ? kMaxDateTicks : ticks); }

}  // namespace

std::string todayText(const LocalClock& clock) {
  return dateText(clock.nowLocalTicks()).substr(0, 10);  // "YYYY-MM-DD" of "YYYY-MM-DD hh:mm:ss"
}

std::int64_t LocalClock::nowLocalTicks() const {
  const std::int64_t utc = nowUtcTicks();
  return utc + offsetAtUtc(utc);
}

std::int64_t SystemLocalClock::nowUtcTicks() const {
  using Tick = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  const auto sinceEpoch = std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch());
  return kUnixEpochTicks + sinceEpoch.count();
}

std::int64_t SystemLocalClock::offsetAtUtc(std::int64_t utcTicks) const {
  // Rounded down, so half a second before 1970 is second -1 and not 0.
  const std::time_t seconds = static_cast<std::time_t>(floorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
  std::tm local{};
  // When the zone cannot be worked out, the offset is zero and local time equals UTC.
  if (!localtime_r(&seconds, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::int64_t SystemLocalClock::offsetAtLocal(std::int64_t localTicks) const {
  // The wall-clock fields of the local moment, handed to the zone rules as a local time.
  const std::int64_t wallSeconds = floorDiv(localTicks - kUnixEpochTicks, kTicksPerSecond);
  const std::time_t wall = static_cast<std::time_t>(wallSeconds);
  std::tm fields{};
  // gmtime_r only splits the count into calendar fields here; no zone is applied until mktime.
  if (!gmtime_r(&wall, &fields)) return 0;
  // A negative value leaves it to mktime to decide whether summer time applies at that moment.
  fields.tm_isdst = -1;
  const std::time_t utc = std::mktime(&fields);
  if (utc == static_cast<std::time_t>(-1) && wallSeconds != -1) return 0;
  // For a wall time of 12:00 two hours ahead of UTC, mktime answers with 10:00 UTC, and the
  // difference is +7200 seconds.
  return (wallSeconds - static_cast<std::int64_t>(utc)) * kTicksPerSecond;
}

std::int64_t encodeLocalDate(std::int64_t localTicks, const LocalClock& zone) {
  std::int64_t utc = localTicks - zone.offsetAtLocal(localTicks);
  // One hour into the year 1 in a zone two hours ahead is minus one hour in UTC, stored as 2^62
  // less one hour.
  if (utc < 0) utc += kTicksCeiling;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalMark);
}

std::optional<std::int64_t> decodeLocalDate(std::int64_t value, const LocalClock& zone) {
  const std::uint64_t bits = static_cast<std::uint64_t>(value);
  std::int64_t ticks = static_cast<std::int64_t>(bits & static_cast<std::uint64_t>(kTicksMask));
  // An unmarked value is returned without any offset.
  if ((bits & kLocalMark) == 0) {
    if (ticks > kMaxDateTicks) return std::nullopt;
    return ticks;
  }
  // The last day below 2^62 is read as a negative count. No real date is lost, as the latest,
  // about 3.16e18 ticks, lies far below 4.61e18.
  if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
  // Only the offset lookup gets the clamped moment; the sum uses the true count, so minus one hour
  // plus two gives 01:00 on the first day.
  const std::int64_t local = ticks + zone.offsetAtUtc(clampToDates(ticks));
  if (local < 0 || local > kMaxDateTicks) return std::nullopt;
  return local;
}

std::optional<std::int64_t> parseDateValue(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return std::nullopt;
  const std::size_t end = text.find_last_not_of(" \t\r\n") + 1;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  // from_chars takes a minus sign but not a plus.
  if (*first == '+') ++first;
  std::int64_t value = 0;
  auto [stop, ec] = std::from_chars(first, last, value);
  // Rejects text with no digits, a number outside 64 bits, and digits followed by something else,
  // such as "12x".
  if (ec != std::errc() || stop != last) return std::nullopt;
  return value;
}

// The fields are not range-checked; callers pass a real date.
std::int64_t civilTicks(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysBeforeUnixEpoch;
  return days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond;
}

std::string dateText(std::int64_t ticks) {
  std::int64_t year = 0;
  unsigned month = 0, day = 0;
  // Rounding down keeps the time within the day from going negative, even for a negative count.
  const std::int64_t days = floorDiv(ticks, kTicksPerDay);
  civilFromDays(days - kDaysBeforeUnixEpoch, year, month, day);
  const std::int64_t inDay = ticks - days * kTicksPerDay;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(year), month, day,
                static_cast<long long>(inDay / kTicksPerHour), static_cast<long long>(inDay / kTicksPerMinute % 60),
                static_cast<long long>(inDay / kTicksPerSecond % 60));
  return buffer;
}

std::string spanText(std::int64_t ticks) {
  const bool negative = ticks < 0;
  // The most negative count has no positive twin; it is far outside any real difference.
  const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(ticks + 1)) + 1 : static_cast<std::uint64_t>(ticks);
  const std::uint64_t day = static_cast<std::uint64_t>(kTicksPerDay);
  const std::uint64_t days = magnitude / day;
  const std::uint64_t rest = magnitude % day;
  char buffer[64];
  // n is the write position, moved on by each piece. Minus 93784.5 seconds comes out as "-", "1.",
  // "02:03:04" and ".5000000".
  int n = std::snprintf(buffer, sizeof buffer, "%s", negative ? "-" : "");
  if (days > 0) n += std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n), "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n), "%02llu:%02llu:%02llu",
                     static_cast<unsigned long long>(rest / kTicksPerHour), static_cast<unsigned long long>(rest / kTicksPerMinute % 60),
                     static_cast<unsigned long long>(rest / kTicksPerSecond % 60));
  const std::uint64_t fraction = rest % static_cast<std::uint64_t>(kTicksPerSecond);
  // Seven digits with leading zeros, one per decimal place of a tick: 5 ticks print as ".0000005".
  if (fraction > 0) std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n), ".%07llu", static_cast<unsigned long long>(fraction));
  return buffer;
}

}  // namespace brine
