#pragma once
// The device's clock and time zone, and the 64-bit date value the main menu stores the first
// visit under ("sysString"). Moments are counts of 100-nanosecond ticks since 00:00:00 on
// 1 January of the year 1.
//
// The stored value: bits 0 to 61 hold the moment in UTC; bit 63 marks a local time (so the
// number is negative read as signed); bit 62 is clear. A UTC count below 0 is stored as 2^62
// plus the count. A value without the local mark holds its ticks as they are.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brine {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;   // 1970-01-01 00:00:00
inline constexpr std::int64_t kMaxDateTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual std::int64_t nowUtcTicks() const = 0;
  // Offset of local time from UTC, in ticks, at a UTC moment and at a local wall-clock moment.
  virtual std::int64_t offsetAtUtc(std::int64_t utcTicks) const = 0;
  virtual std::int64_t offsetAtLocal(std::int64_t localTicks) const = 0;

  std::int64_t nowLocalTicks() const;
};

// The system clock and the device's time zone (TZ, /etc/localtime).
class SystemLocalClock final : public LocalClock {
 public:
  std::int64_t nowUtcTicks() const override;
  std::int64_t offsetAtUtc(std::int64_t utcTicks) const override;
  std::int64_t offsetAtLocal(std::int64_t localTicks) const override;
};

// A clock that reads what it is set to, in a zone with one fixed offset (tests, replays).
class FixedLocalClock final : public LocalClock {
 public:
  FixedLocalClock(std::int64_t utcTicks, std::int64_t offsetTicks) : utc_(utcTicks), offset_(offsetTicks) {}
  void setNowUtcTicks(std::int64_t utcTicks) { utc_ = utcTicks; }
  void advance(std::int64_t ticks) { utc_ += ticks; }
  std::int64_t nowUtcTicks() const override { return utc_; }
  std::int64_t offsetAtUtc(std::int64_t) const override { return offset_; }
  std::int64_t offsetAtLocal(std::int64_t) const override { return offset_; }

 private:
  std::int64_t utc_;
  std::int64_t offset_;
};

// Today's local date as "YYYY-MM-DD".
std::string todayText(const LocalClock& clock);

// The stored value of a local moment.
std::int64_t encodeLocalDate(std::int64_t localTicks, const LocalClock& zone);
// The local moment a stored value stands for; nothing when it is no valid date.
std::optional<std::int64_t> decodeLocalDate(std::int64_t value, const LocalClock& zone);
// A whole decimal 64-bit number with nothing around it; nothing otherwise.
std::optional<std::int64_t> parseDateValue(std::string_view text);

// Ticks of a civil date and time (proleptic Gregorian); 1 January 1 is 0.
std::int64_t civilTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// "2024-05-01 14:03:27".
std::string dateText(std::int64_t ticks);
// "[-][d.]hh:mm:ss", as a time span reads.
std::string spanText(std::int64_t ticks);

}  // namespace brine
