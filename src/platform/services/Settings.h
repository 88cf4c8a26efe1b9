#pragma once
// Every value the game leaves to its builder: service addresses, advert and leaderboard ids,
// the feedback address, the store link and share text, and a few desktop switches. Built-in
// defaults below, the same as the shipped content/settings.json; a settings.json in the data
// folder may override any of them.
#include <filesystem>
#include <string>
#include <string_view>

namespace bc {

struct Settings {
  // Where the remote tuning values come from: http://, https://, file:// or a plain file path.
  // Empty: no remote tuning, every fetch fails.
  std::string remoteConfigAddress;
  // Where analytics events are sent as JSON batches. Empty: they are only kept locally.
  std::string analyticsUploadAddress;
  // Makes reachability answer "offline" whatever the network says.
  bool forceOffline = false;
  // Height of the top banner slot in pixels; the desktop shows no banner.
  double bannerHeightPixels = 0.0;
  std::string advertAppId = "brinecast-desktop-adverts";
  std::string rewardedVideoAdId = "brinecast-rewarded-video-01";
  std::string leaderboardId = "brinecast_total_points";
  std::string feedbackRecipient = "feedback@brinecast.example";
  std::string storeLink = "market://details?id=com.brinecast.game";
  std::string shareText = "Brinecast https://play.google.com/store/apps/details?id=com.brinecast.game";
  // Length of the house video the desktop shows in place of a rewarded advert.
  double houseVideoSeconds = 15.0;
  bool showFps = false;
  // Lets the 3D picture be drawn below the window's resolution (down to half) when frames run
  // over budget; false pins it to full resolution.
  bool dynamicResolution = true;
  // The window waits for the display's refresh before showing a frame (no tearing).
  bool vsync = true;
  // At most this many frames a second; 0 leaves the game's own rate.
  double frameRateCap = 0.0;

  bool operator==(const Settings&) const = default;
};

inline constexpr const char* kSettingsFileName = "settings.json";

// Applies the values in `jsonText` over `settings`. `sourceName` names the text in log lines.
// Text that is not a JSON object changes nothing; a key of the wrong type or out of range keeps
// its earlier value; an unknown key is ignored. Each problem is one log line naming the source
// and the key. Returns true when the text was applied without a problem.
bool applySettingsJson(std::string_view jsonText, std::string_view sourceName, Settings& settings);
// The same for a file; a file that cannot be read is one log line and changes nothing.
bool applySettingsFile(const std::filesystem::path& file, Settings& settings);
// The built-in defaults, then contentFolder/settings.json, then dataFolder/settings.json when it
// exists. A missing content file is logged: the build should always ship it.
Settings loadSettings(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder);

}  // namespace bc
