/*
 * Builds the game's settings by laying JSON files over the built-in defaults. Each key is looked
 * up in one table that ties it to a member of Settings, and the member's type decides which JSON
 * type is accepted. Problems are logged and skipped one value at a time, so the good values of a
 * file still apply. The content folder's file goes first and the data folder's second, so the
 * latter wins.
 */
#include "platform/services/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "platform/core/Log.h"

namespace bc {
namespace {

using nlohmann::json;

// A lower bound only; there is no upper limit.
struct NumberRange {
  double min;
  bool minInclusive;
};

// The kind of member pointer held here selects the check made in applyField; the range matters for
// numbers alone.
struct Field {
  const char* key;
  std::variant<std::string Settings::*, bool Settings::*, double Settings::*> member;
  NumberRange range = {0.0, true};
};

// A setting needs a row here to be read from a file; without one its key is reported as unknown.
const Field kFields[] = {
    {"remoteConfigAddress", &Settings::remoteConfigAddress},
    {"analyticsUploadAddress", &Settings::analyticsUploadAddress},
    {"forceOffline", &Settings::forceOffline},
    {"bannerHeightPixels", &Settings::bannerHeightPixels, {0.0, true}},
    {"advertAppId", &Settings::advertAppId},
    {"rewardedVideoAdId", &Settings::rewardedVideoAdId},
    {"leaderboardId", &Settings::leaderboardId},
    {"feedbackRecipient", &Settings::feedbackRecipient},
    {"storeLink", &Settings::storeLink},
    {"shareText", &Settings::shareText},
    {"houseVideoSeconds", &Settings::houseVideoSeconds, {0.0, false}},
    {"showFps", &Settings::showFps},
    {"dynamicResolution", &Settings::dynamicResolution},
    {"vsync", &Settings::vsync},
    {"frameRateCap", &Settings::frameRateCap, {0.0, true}},
};

void complain(std::string_view source, std::string_view key, std::string_view what) {
  logLine("settings: " + std::string(source) + ": \"" + std::string(key) + "\" " + std::string(what) +
          "; keeping its earlier value");
}

// Returns false (after logging) when the value does not fit the field.
bool applyField(const Field& field, const json& value, std::string_view source, Settings& settings) {
  // One branch runs, by member type, and the member is written only after its checks pass, so a
  // refused value leaves the earlier one standing.
  if (auto text = std::get_if<std::string Settings::*>(&field.member)) {
    if (!value.is_string()) {
      complain(source, field.key, "must be text");
      return false;
    }
    settings.*(*text) = value.get<std::string>();
  } else if (auto flag = std::get_if<bool Settings::*>(&field.member)) {
    if (!value.is_boolean()) {
      complain(source, field.key, "must be true or false");
      return false;
    }
    settings.*(*flag) = value.get<bool>();
  } else if (auto number = std::get_if<double Settings::*>(&field.member)) {
    if (!value.is_number()) {
      complain(source, field.key, "must be a number");
      return false;
    }
    const double v = value.get<double>();
    // A houseVideoSeconds of 0 is refused because its bound is exclusive, while a frameRateCap of
    // 0 passes and -1 does not.
    const bool inRange = field.range.minInclusive ? v >= field.range.min : v > field.range.min;
    if (!inRange) {
      // Both messages name 0 because every row's minimum is 0; a row with another minimum would
      // need its own wording.
      complain(source, field.key, field.range.minInclusive ? "must be 0 or more" : "must be more than 0");
      return false;
    }
    settings.*(*number) = v;
  }
  return true;
}

}  // namespace

bool applySettingsJson(std::string_view jsonText, std::string_view sourceName, Settings& settings) {
  const std::string source(sourceName);
  json root;
  // Parsing may throw here, unlike for remote payloads, so that the log line can carry the
  // parser's own explanation.
  try {
    root = json::parse(jsonText);
  } catch (const json::exception& e) {
    logLine("settings: " + source + " is not valid JSON (" + e.what() + "); none of its values are used");
    return false;
  }
  if (!root.is_object()) {
    logLine("settings: " + source + " must hold a JSON object; none of its values are used");
    return false;
  }
  bool clean = true;
  for (const auto& [key, value] : root.items()) {
    const Field* field = nullptr;
    for (const Field& f : kFields)
      if (key == f.key) field = &f;
    if (!field) {
      logLine("settings: " + source + ": unknown key \"" + key + "\" is ignored");
      clean = false;
      continue;
    }
    // applyField stands on the left so that it runs even after an earlier problem; the other way
    // round, && would skip the remaining values.
    clean = applyField(*field, value, source, settings) && clean;
  }
  return clean;
}

bool applySettingsFile(const std::filesystem::path& file, Settings& settings) {
  // A folder opens as a stream that reads nothing, which JSON would report as a cut-off file.
  std::error_code ec;
  const auto type = std::filesystem::status(file, ec).type();
  // A missing file passes this test on purpose and is reported by the failed open below.
  if (!ec && type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
    logLine("settings: " + file.string() + " is not a regular file (" +
            (type == std::filesystem::file_type::directory ? "a folder" : "a special file") +
            "); its values are not used");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    logLine("settings: " + file.string() + " cannot be opened; its values are not used");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Only the input stream is checked: an empty file sets the fail flag on the output stream, and
  // its empty text is then reported as invalid JSON.
  if (in.bad()) {
    logLine("settings: " + file.string() + " cannot be read; its values are not used");
    return false;
  }
  return applySettingsJson(text.str(), file.string(), settings);
}

Settings loadSettings(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder) {
  Settings settings;
  // The result is not needed: whatever could not be applied has been logged and keeps its default.
  applySettingsFile(contentFolder / kSettingsFileName, settings);
  const std::filesystem::path overrides = dataFolder / kSettingsFileName;
  std::error_code ec;
  // With an empty data folder the path would be a bare "settings.json" in the working directory,
  // hence the first test. A missing override file is normal and is passed over without a log line.
  if (!dataFolder.empty() && std::filesystem::exists(overrides, ec)) applySettingsFile(overrides, settings);
  return settings;
}

}  // namespace bc
