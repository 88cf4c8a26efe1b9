/*
 * Keeps two process-wide sets of clients, the running one and the overrides, and builds the
 * running one at start-up. installServices() loads the settings, fills a local set slot by slot,
 * preferring an override each time, and moves the finished set into services(). A system owned by
 * the runtime empties the running set when it is destroyed; the overrides stay until they are
 * cleared.
 */
#include "shell/GameServices.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SdlRumble.h"
#include "platform/services/DesktopBannerClient.h"
#include "platform/services/DesktopReachability.h"
#include "platform/services/DesktopShareClient.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/HttpRemoteConfigClient.h"
#include "platform/services/LocalAccountClient.h"
#include "platform/services/LocalGamesServiceClient.h"
#include "platform/services/SdlClipboard.h"
#include "platform/services/SqliteAnalyticsClient.h"
#include "shell/HouseVideoClient.h"

namespace brine {
namespace {

// A headless run has no desktop to hand addresses or pictures to; it says what it would do.
class LoggingUrlOpener final : public bc::UrlOpener {
 public:
  // Returns true although nothing opens, so a caller carries on as after a successful open.
  bool open(std::string_view address) override {
    bc::logLine("open address: " + std::string(address) + " (headless: not opened)");
    return true;
  }
};

class LoggingShareClient final : public bc::ShareClient {
 public:
  void share(std::string_view text, std::string_view imagePath) override {
    bc::logLine("share: \"" + std::string(text) + "\" with " + (imagePath.empty() ? std::string("no picture") : std::string(imagePath)) +
                " (headless: not shared)");
  }
};

// Lets the clients go with the runtime that started them, before their data folder may vanish.
class ServicesLifetime final : public bc::EngineSystem {
 public:
  // Drops only the references held here; a client that someone else still shares lives on until
  // that holder lets go.
  ~ServicesLifetime() override { services() = GameServices{}; }
};

// The desktop argument is evaluated before the call even when the override wins, so callers that
// must not construct an unused client pass nullptr instead. T is spelled out at each call because
// a pointer to a derived client would not deduce it.
template <class T>
void take(std::shared_ptr<T>& slot, const std::shared_ptr<T>& override, std::shared_ptr<T> desktop) {
  slot = override ? override : std::move(desktop);
}

}  // namespace

// Built on first use, so callers do not depend on the order in which statics are initialised.
GameServices& services() {
  static GameServices s;
  return s;
}

GameServices& serviceOverrides() {
  static GameServices s;
  return s;
}

void clearServiceOverrides() { serviceOverrides() = GameServices{}; }

void installServices(bc::Runtime& runtime, const std::filesystem::path& contentFolder) {
  const std::string& dataDir = runtime.dataDir();
  const bool headless = runtime.headless();
  const GameServices& o = serviceOverrides();
  GameServices s;
  s.settings = bc::loadSettings(contentFolder, dataDir);
  const bc::Settings& st = s.settings;
  runtime.setFramePacing(st.vsync, static_cast<int>(st.frameRateCap));

  take<bc::RemoteConfigClient>(s.remoteConfig, o.remoteConfig,
                               o.remoteConfig ? nullptr : std::make_shared<bc::HttpRemoteConfigClient>(st.remoteConfigAddress));
  take<bc::AnalyticsClient>(s.analytics, o.analytics,
                            o.analytics ? nullptr : std::make_shared<bc::SqliteAnalyticsClient>(dataDir, st.analyticsUploadAddress));
  take<bc::AccountClient>(s.accounts, o.accounts, o.accounts ? nullptr : std::make_shared<bc::LocalAccountClient>(dataDir));
  take<bc::GamesServiceClient>(s.gamesService, o.gamesService,
                               o.gamesService ? nullptr : std::make_shared<bc::LocalGamesServiceClient>(dataDir));
  take<bc::RewardedVideoClient>(s.rewardedVideo, o.rewardedVideo,
                                std::make_shared<HouseVideoClient>(static_cast<float>(st.houseVideoSeconds)));
  take<bc::BannerClient>(s.banner, o.banner, std::make_shared<bc::DesktopBannerClient>(static_cast<float>(st.bannerHeightPixels)));
  take<bc::Reachability>(s.reachability, o.reachability, std::make_shared<bc::DesktopReachability>(st.forceOffline));
  if (headless) take<bc::UrlOpener>(s.urlOpener, o.urlOpener, std::make_shared<LoggingUrlOpener>());
  else take<bc::UrlOpener>(s.urlOpener, o.urlOpener, std::make_shared<bc::DesktopUrlOpener>());
  // Needs the urlOpener slot filled first, because the desktop share client is given the opener
  // itself, override or not. Moving the set later moves only the pointer, so that opener stays at
  // the same address.
  if (o.share) s.share = o.share;
  else if (headless) s.share = std::make_shared<LoggingShareClient>();
  else s.share = std::make_shared<bc::DesktopShareClient>(*s.urlOpener);

  take<LocalClock>(s.clock, o.clock, std::make_shared<SystemLocalClock>());
  if (headless) take<bc::Clipboard>(s.clipboard, o.clipboard, std::make_shared<bc::MemoryClipboard>());
  else take<bc::Clipboard>(s.clipboard, o.clipboard, std::make_shared<bc::SdlClipboard>());
  if (o.rumble) s.rumble = o.rumble;
  else if (!headless) s.rumble = std::make_shared<bc::SdlRumble>(runtime);

  // Nothing may read st after this move, as it refers to the settings inside s.
  services() = std::move(s);
  runtime.addOwnedSystem(std::make_unique<ServicesLifetime>());
}

}  // namespace brine
