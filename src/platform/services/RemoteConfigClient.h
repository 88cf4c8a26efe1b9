#pragma once
// Remote tuning values: the game registers defaults, asks for a fetch, activates what came and
// reads values by key as numbers or texts. Main thread only; completions arrive through
// mainThreadQueue().
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bc {

// A remote value is a number (always double precision) or a text.
using RemoteValue = std::variant<double, std::string>;
using RemoteValueMap = std::map<std::string, RemoteValue, std::less<>>;

enum class FetchOutcome { Completed, Cancelled, Failed };
enum class FetchStatus { Success, Failure, Pending, None };
enum class FetchFailureReason { None, Throttled, Error };

const char* toString(FetchOutcome outcome);
const char* toString(FetchStatus status);
const char* toString(FetchFailureReason reason);
// Seconds since 1970 as "2024-05-01 12:00:00 UTC"; 0 or less reads "never".
std::string serviceTimeText(double secondsSinceEpoch);

class RemoteConfigClient {
 public:
  using FetchCompletion = std::function<void(FetchOutcome)>;
  // How long fetched values answer a fetch without asking the server, when the caller does not say.
  static constexpr double kDefaultCacheExpirySeconds = 12.0 * 60.0 * 60.0;

  virtual ~RemoteConfigClient() = default;

  // Values for keys the fetched configuration lacks. Replaces earlier defaults.
  virtual void setDefaults(RemoteValueMap defaults) = 0;
  // A fetch that comes within cacheExpirySeconds of the last successful one is answered from
  // what that one brought. The completion may be empty.
  virtual void fetch(double cacheExpirySeconds, FetchCompletion completion) = 0;
  void fetch(FetchCompletion completion) { fetch(kDefaultCacheExpirySeconds, std::move(completion)); }
  // Makes the last fetched values the ones read. False when there was nothing new to activate.
  virtual bool activate() = 0;

  virtual FetchStatus lastFetchStatus() const = 0;
  virtual FetchFailureReason lastFailureReason() const = 0;
  // Seconds since 1970 of the last successful fetch; 0 before any.
  virtual double lastFetchTime() const = 0;
  // Until when fetches are refused for asking too often; 0 when they never were.
  virtual double throttleEndTime() const = 0;
  std::string lastFetchTimeText() const { return serviceTimeText(lastFetchTime()); }
  std::string throttleEndTimeText() const { return serviceTimeText(throttleEndTime()); }

  // The active value, else the default, else 0. A text reads as the number it spells, or 0.
  virtual double numberValue(std::string_view key) const = 0;
  // The active value, else the default, else "". A number reads as its shortest exact text.
  virtual std::string textValue(std::string_view key) const = 0;
};

}  // namespace bc
