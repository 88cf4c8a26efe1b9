#pragma once
// The platform clients the game talks to, one of each kind, and the implementer's settings.
// installServices() fills them with the desktop clients at every start of the game; a test puts
// fakes into serviceOverrides() first, and those take the place of the desktop ones. Callers
// reach a client through services() and treat an empty slot as "the service is not there".
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/AccountClient.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/BannerClient.h"
#include "platform/services/Clipboard.h"
#include "platform/services/GamesServiceClient.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/RewardedVideoClient.h"
#include "platform/services/Rumble.h"
#include "platform/services/Settings.h"
#include "platform/services/ShareClient.h"
#include "platform/services/UrlOpener.h"
#include "shell/LocalClock.h"

namespace bc {
class Runtime;
}

namespace brine {

struct GameServices {
  bc::Settings settings;
  std::shared_ptr<bc::RemoteConfigClient> remoteConfig;
  std::shared_ptr<bc::AnalyticsClient> analytics;
  std::shared_ptr<bc::AccountClient> accounts;
  std::shared_ptr<bc::GamesServiceClient> gamesService;
  std::shared_ptr<bc::RewardedVideoClient> rewardedVideo;
  std::shared_ptr<bc::BannerClient> banner;
  std::shared_ptr<bc::Reachability> reachability;
  // Declared before the share client, which may borrow it, so it is destroyed after.
  std::shared_ptr<bc::UrlOpener> urlOpener;
  std::shared_ptr<bc::ShareClient> share;
  std::shared_ptr<LocalClock> clock;  // the device's date, time and time zone
  std::shared_ptr<bc::Clipboard> clipboard;
  std::shared_ptr<bc::Rumble> rumble;  // empty headless: nothing to shake
};

// The clients of the running game.
GameServices& services();
// Clients a test wants in place of the desktop ones; each non-empty slot is used at every later
// start until the test clears it. Its settings are not used: tests write a settings.json into
// the run's data folder instead.
GameServices& serviceOverrides();
void clearServiceOverrides();

// Loads the settings (content folder, then the data folder's settings.json) and fills every
// slot: the override when there is one, else the desktop client. Headless runs open no address
// and share nothing outside the process; they log what they would have done. The clients are
// let go when the runtime ends.
void installServices(bc::Runtime& runtime, const std::filesystem::path& contentFolder);

}  // namespace brine
