/*
 * Keeps remote values in layers and converts them between number and text on reading. A parsed
 * payload is stored as fetched and stays invisible to reads until activation copies it over the
 * active layer. Reads then look in the active values first and the defaults second, with 0 or an
 * empty text when neither has the key.
 */
#include "platform/services/RemoteConfigValues.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace bc {

double remoteValueAsNumber(const RemoteValue& value) {
  if (const double* number = std::get_if<double>(&value)) return *number;
  const std::string& text = std::get<std::string>(value);
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  std::size_t end = text.find_last_not_of(" \t\r\n");
  // Text of nothing but blanks has neither a first nor a last position, so this one check covers
  // both before they are used.
  if (begin == std::string::npos) return 0.0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  // from_chars takes no leading '+', which people write in hand-made configurations.
  if (*first == '+') ++first;
  double parsed = 0.0;
  auto [stop, ec] = std::from_chars(first, last, parsed);
  // The whole trimmed text must be a finite number: "12abc" stops at the "a" and gives 0, as do
  // "inf" and "1e999".
  if (ec != std::errc() || stop != last || !std::isfinite(parsed)) return 0.0;
  return parsed;
}

std::string remoteValueAsText(const RemoteValue& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  const double number = std::get<double>(value);
  // Below 1e15 in size the cast to long long cannot overflow; larger values, NaN and infinities
  // take the floating form.
  char buffer[64];
  // Whole numbers read as integers ("1", not "1.0"), others as their shortest exact form.
  auto [end, ec] = std::abs(number) < 1e15 && number == std::trunc(number)
                       ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(number))
                       : std::to_chars(buffer, buffer + sizeof buffer, number);
  if (ec != std::errc()) return {};
  return std::string(buffer, end);
}

void RemoteConfigValues::setFetched(RemoteValueMap fetched) {
  fetched_ = std::move(fetched);
  fetchedIsNew_ = true;
}

bool RemoteConfigValues::activate() {
  if (!fetchedIsNew_) return false;
  // Replaces the whole active layer, so a key missing from the new fetch falls back to its
  // default.
  active_ = fetched_;
  fetchedIsNew_ = false;
  return true;
}

// The pointer leads into one of the maps, so it must not be kept across a change of that layer.
const RemoteValue* RemoteConfigValues::find(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return &it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
  return nullptr;
}

double RemoteConfigValues::numberValue(std::string_view key) const {
  const RemoteValue* value = find(key);
  return value ? remoteValueAsNumber(*value) : 0.0;
}

std::string RemoteConfigValues::textValue(std::string_view key) const {
  const RemoteValue* value = find(key);
  return value ? remoteValueAsText(*value) : std::string();
}

bool parseRemotePayload(std::string_view payload, RemoteValueMap& values, std::string& error) {
  if (payload.size() > kMaxRemotePayloadBytes) {
    error = "the configuration is larger than 1 MiB";
    return false;
  }
  // The last argument turns exceptions off; bad input comes back as a discarded value instead.
  const nlohmann::json root = nlohmann::json::parse(payload, nullptr, false);
  if (root.is_discarded()) {
    error = "the configuration is not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "the configuration is not a JSON object";
    return false;
  }
  // Collected apart from the caller's map, so a bad value late in the object cannot leave it half
  // filled.
  RemoteValueMap parsed;
  for (const auto& [key, value] : root.items()) {
    if (value.is_number()) {
      parsed.emplace(key, value.get<double>());
    } else if (value.is_string()) {
      parsed.emplace(key, value.get<std::string>());
    } else {
      // Keys come from outside: a runaway one must not flood the log line.
      const std::string shown = key.size() > 64 ? key.substr(0, 64) + "..." : key;
      error = "the value of \"" + shown + "\" is neither a number nor a text";
      return false;
    }
  }
  values = std::move(parsed);
  return true;
}

}  // namespace bc
