#include "shell/FireBaseController.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "data/LevelController.h"
#include "data/LevelTable.h"
#include "platform/core/Log.h"
#include "shell/GameServices.h"

namespace brine {
namespace {

constexpr int kTunedLevels = kPlayableLevelCount;  // "Level1".."Level20" and friends
constexpr int kRodPrices = kFishingRodCount;

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

std::string shortestText(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool isNumberText(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return false;
  const std::size_t end = text.find_last_not_of(" \t\r\n") + 1;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  if (*first == '+') ++first;
  double parsed = 0.0;
  auto [stop, ec] = std::from_chars(first, last, parsed);
  return ec == std::errc() && stop == last;
}

// Truncated toward zero; out of range saturates instead of being undefined.
int32_t toInteger(double value) {
  if (!std::isfinite(value)) return 0;
  const double t = std::trunc(value);
  if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

// Narrowed to single precision; beyond its range reads as infinite.
float toSingle(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// Difficulty, allowance and tear time must stay above 0 (a fight divides by the difficulty, the
// clock and the line start from the others): a missing, non-finite or non-positive remote value
// keeps what the table holds.
void tuneAboveZero(const bc::RemoteConfigClient& config, const std::string& key, float& target) {
  const float value = toSingle(config.numberValue(key));
  if (std::isfinite(value) && value > 0.0f) {
    target = value;
    return;
  }
  bc::logLine("Remote value " + key + " is missing or not above 0; keeping " + shortestText(target));
}

// A coin amount or price the economy can live with: never negative (a negative price pays the
// player) and never past this many coins.
constexpr double kMostCoins = 1000000.0;
// A stronger line must ease the fight and never take more off than a level's whole difficulty.
constexpr double kMostDecrease = 10.0;

// Missing (an unset key reads as 0 or "" and would strand or pay the player), non-finite or
// outside [lowest, highest] keeps the built-in value, with one line naming the key.
bool tuneInRange(const bc::RemoteConfigClient& config, const std::string& key, double lowest, double highest,
                 bool lowestAllowed, double& out, const std::string& kept) {
  const double value = config.numberValue(key);
  const bool present = !config.textValue(key).empty();
  const bool aboveLowest = lowestAllowed ? value >= lowest : value > lowest;
  if (present && std::isfinite(value) && aboveLowest && value <= highest) {
    out = value;
    return true;
  }
  bc::logLine("Remote value " + key + " is missing or out of range; keeping " + kept);
  return false;
}

void tuneCoins(const bc::RemoteConfigClient& config, const std::string& key, int32_t& target) {
  double value = 0.0;
  if (tuneInRange(config, key, 0.0, kMostCoins, true, value, std::to_string(target))) target = toInteger(value);
}

// A time is also at most a day, so no clock ever turns an absurd number of seconds into an int.
void tuneSeconds(const bc::RemoteConfigClient& config, const std::string& key, float& target) {
  const double value = config.numberValue(key);
  if (std::isfinite(value) && value > static_cast<double>(LevelObjective::kLongestSeconds)) {
    bc::logLine("Remote value " + key + " is longer than a day; keeping " + shortestText(target));
    return;
  }
  tuneAboveZero(config, key, target);
}

// Every key that must hold a number, in the order the values are applied.
std::vector<std::string> numericKeys() {
  std::vector<std::string> keys{"Level1", "CoinForFirstTime", "StrongerLineCoinAmount", "ExtraMinuiteCoinAmount"};
  for (int i = 0; i < kRodPrices; ++i) keys.push_back(numbered("FishingRod", i));
  for (int n = 1; n <= kTunedLevels; ++n) keys.push_back(numbered("Level", n));
  for (int n = 1; n <= kTunedLevels; ++n) keys.push_back(numbered("Level_Time_", n));
  keys.emplace_back("DecreaseDifficulty");
  for (int i = 0; i < kTunedLevels; ++i) keys.push_back(numbered("TornTime", i));
  return keys;
}

// The first number key holding something that is not a number, or empty.
std::string firstMistypedKey(const bc::RemoteConfigClient& config) {
  for (const std::string& key : numericKeys()) {
    const std::string text = config.textValue(key);
    if (!text.empty() && !isNumberText(text)) return key;
  }
  return {};
}

}  // namespace

void FireBaseController::awake() {
  if (instance && instance.get() != this) {
    bc::destroy(&gameObject());
    return;
  }
  instance = this;
  bc::dontDestroyOnLoad(&gameObject());
}

void FireBaseController::start() {
  if (instance.get() != this) return;  // a copy on its way out
  GameServices& s = services();
  auth = s.accounts;
  if (auth) {
    bc::Ref<FireBaseController> self = this;
    authListener_ = auth->addStateListener([self] {
      if (self) self->AuthStateChanged();
    });
    listening_ = true;
    AuthStateChanged();
  }

  defaults["Level1"] = 1.0;
  if (s.remoteConfig) s.remoteConfig->setDefaults(defaults);

  // The desktop has no dependency check of its own: a client that is missing is the failure.
  std::string missing;
  if (!s.remoteConfig) missing += " remote configuration";
  if (!s.analytics) missing += " analytics";
  if (!s.accounts) missing += " accounts";
  if (!missing.empty()) bc::logLine("Could not resolve all service dependencies, missing:" + missing);
}

void FireBaseController::onDestroy() {
  if (listening_ && auth) auth->removeStateListener(authListener_);
  listening_ = false;
}

void FireBaseController::AuthStateChanged() {
  if (!auth) return;
  std::optional<bc::AccountUser> current = auth->currentUser();
  const auto idOf = [](const std::optional<bc::AccountUser>& u) { return u ? u->id : std::string(); };
  if (idOf(current) == idOf(user)) return;
  const bool signedIn = current.has_value();
  if (!signedIn && user) bc::logLine("Signed out " + user->id);
  user = current;
  if (signedIn) {
    bc::logLine("Signed in " + user->id);
    displayname = user->displayName;
  }
}

void FireBaseController::GetValueFromServer() { FetchDataAsync(); }

void FireBaseController::FetchDataAsync() {
  bc::logLine("Fetching data...");
  auto& config = services().remoteConfig;
  if (!config) {
    bc::logLine("Fetch encountered an error.");
    return;
  }
  bc::Ref<FireBaseController> self = this;
  // An expiry of 0: always ask the service.
  config->fetch(0.0, [self](bc::FetchOutcome outcome) {
    if (self) self->FetchComplete(outcome);
  });
}

void FireBaseController::FetchComplete(bc::FetchOutcome outcome) {
  // Success is only said of a payload that was applied, so it waits for the checks below.
  switch (outcome) {
    case bc::FetchOutcome::Cancelled:
      bc::logLine("Fetch canceled.");
      break;
    case bc::FetchOutcome::Failed:
      bc::logLine("Fetch encountered an error.");
      break;
    case bc::FetchOutcome::Completed:
      break;
  }
  std::shared_ptr<bc::RemoteConfigClient> config = services().remoteConfig;
  if (!config) return;
  switch (config->lastFetchStatus()) {
    case bc::FetchStatus::Pending:
      bc::logLine("Latest Fetch call still pending.");
      return;
    case bc::FetchStatus::Failure:
      if (config->lastFailureReason() == bc::FetchFailureReason::Throttled)
        bc::logLine("Fetch throttled until " + config->throttleEndTimeText());
      else if (config->lastFailureReason() == bc::FetchFailureReason::Error)
        bc::logLine("Fetch failed for unknown reason");
      return;
    case bc::FetchStatus::Success:
      break;
    default:
      return;
  }
  config->activate();
  const std::string mistyped = firstMistypedKey(*config);
  if (!mistyped.empty()) {
    if (outcome == bc::FetchOutcome::Completed) bc::logLine("Fetch encountered an error.");
    bc::logLine("Remote value " + mistyped + " is not a number; no remote value was applied");
    return;
  }
  LevelController* level = LevelController::instance.get();
  if (!level) {
    bc::logLine("Remote values arrived with no level controller to hold them");
    return;
  }
  if (outcome == bc::FetchOutcome::Completed) bc::logLine("Fetch completed successfully!");
  bc::logLine("Remote data loaded and ready (last fetch time " + config->lastFetchTimeText() + ").");
  // Refreshes the cache for the next activation; nobody waits for it.
  config->fetch(bc::RemoteConfigClient::FetchCompletion{});
  ApplyRemoteValues(*config, *level);
}

void FireBaseController::ApplyRemoteValues(const bc::RemoteConfigClient& config, LevelController& level) {
  bc::logLine("Value From Server" + shortestText(config.numberValue("Level1")));
  tuneCoins(config, "CoinForFirstTime", level.startCoinAmount);
  tuneCoins(config, "StrongerLineCoinAmount", level.buyBetterLineCoinAmount);
  tuneCoins(config, "ExtraMinuiteCoinAmount", level.buyExtraTime);
  if (level.priceRod.size() < static_cast<std::size_t>(kRodPrices)) level.priceRod.resize(kRodPrices, 0);
  for (int i = 0; i < kRodPrices; ++i) tuneCoins(config, numbered("FishingRod", i), level.priceRod[static_cast<std::size_t>(i)]);

  auto& table = level.allLevelObjective;
  const int tuned = std::min(kTunedLevels, static_cast<int>(table.size()));
  for (int i = 0; i < tuned; ++i)
    tuneAboveZero(config, numbered("Level", i + 1), table[static_cast<std::size_t>(i)].difficulty);
  for (int i = 0; i < tuned; ++i)
    tuneSeconds(config, numbered("Level_Time_", i + 1), table[static_cast<std::size_t>(i)].totaltime);

  double decrease = 0.0;
  if (tuneInRange(config, "DecreaseDifficulty", 0.0, kMostDecrease, false, decrease, shortestText(level.decreaseDifficulty)))
    level.decreaseDifficulty = toSingle(decrease);

  // A lesson with no text would show an empty panel: a missing or blank text keeps the built-in one.
  for (std::size_t i = 0; i < level.tutorialTextList.size(); ++i) {
    const std::string key = numbered("TutorialText_", static_cast<int>(i) + 1);
    std::string text = config.textValue(key);
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) level.tutorialTextList[i] = std::move(text);
    else bc::logLine("Remote value " + key + " is missing or blank; keeping the built-in text");
  }
  for (int i = 0; i < tuned; ++i)
    tuneSeconds(config, numbered("TornTime", i), table[static_cast<std::size_t>(i)].torn_Time);

  if (inputFieldEmail) inputFieldEmail->setText(config.textValue("Level1"));
}

std::string FireBaseController::takeText(bc::Ref<bc::InputField>& field, bool clear) {
  if (!field) return {};
  std::string text = field->text();
  if (clear) field->setText("");
  return text;
}

// Neither the password nor anything derived from it is ever written to the log.
void FireBaseController::SignUpUSer() {
  if (!auth) {
    bc::logLine("CreateUserWithEmailAndPasswordAsync encountered an error: no account service");
    return;
  }
  std::string email = takeText(inputFieldEmail, false);
  auth->createUser(email, takeText(inputFieldPassword, true), [](const bc::AccountResult& result) {
    switch (result.outcome) {
      case bc::AccountOutcome::Cancelled:
        bc::logLine("CreateUserWithEmailAndPasswordAsync was canceled.");
        break;
      case bc::AccountOutcome::Failed:
        bc::logLine("CreateUserWithEmailAndPasswordAsync encountered an error: " + result.error);
        break;
      case bc::AccountOutcome::Succeeded:
        bc::logLine("Firebase user created successfully: " + result.user.displayName + " (" + result.user.id + ")");
        break;
    }
  });
}

// A failed sign-in says the same whatever went wrong, so it never tells whether the e-mail has
// an account.
void FireBaseController::SighnInUser() {
  if (!auth) {
    bc::logLine(std::string("SignInWithEmailAndPasswordAsync encountered an error: ") + bc::kWrongCredentials);
    return;
  }
  std::string email = takeText(inputFieldEmail, false);
  auth->signIn(email, takeText(inputFieldPassword, true), [](const bc::AccountResult& result) {
    switch (result.outcome) {
      case bc::AccountOutcome::Cancelled:
        bc::logLine("SignInWithEmailAndPasswordAsync was canceled.");
        break;
      case bc::AccountOutcome::Failed:
        bc::logLine(std::string("SignInWithEmailAndPasswordAsync encountered an error: ") + bc::kWrongCredentials);
        break;
      case bc::AccountOutcome::Succeeded:
        bc::logLine("User signed in successfully: " + result.user.displayName + " (" + result.user.id + ")");
        break;
    }
  });
}

void FireBaseController::FireLevelLogEvent(int i) {
  if (auto& analytics = services().analytics) analytics->logEvent("Level" + std::to_string(i));
}

void FireBaseController::EventFire1() {
  if (auto& analytics = services().analytics) analytics->logEvent("TestGameStart");
}

}  // namespace brine
