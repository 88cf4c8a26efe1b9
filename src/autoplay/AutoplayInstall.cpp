/*
 * Turns the autoplay options into a bot that steers the game's input, or leaves the run alone when
 * no profile is named. The options are checked before the bot is made, so a refused run gets no
 * input driver here.
 */
#include "autoplay/AutoplayInstall.h"

#include <memory>

#include "autoplay/RoadBot.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace brine {

bool installAutoplay(bc::Runtime& runtime) {
  const bc::Options& options = runtime.options();
  if (options.autoplayProfile.empty()) {
    if (!options.autoplayReport.empty() || !options.autoplayChart.empty() || options.autoplayLastLevel > 0)
      bc::logLine("The autoplay report, chart and last level need --autoplay PROFILE; no bot plays this run");
    return true;
  }
  const std::optional<autoplay::Profile> profile = autoplay::profileNamed(options.autoplayProfile);
  if (!profile) {
    bc::logLine("Unknown autoplay profile '" + options.autoplayProfile + "' (known: " + autoplay::profileNames() + ")");
    return false;
  }
  if (!options.scriptFile.empty()) {
    bc::logLine("--autoplay and --script cannot both drive one run");
    return false;
  }
  autoplay::RoadSettings settings;
  settings.lastLevel = options.autoplayLastLevel;
  settings.reportFile = options.autoplayReport;
  settings.chartFile = options.autoplayChart;
  // Shared ownership through the driver's capture keeps the bot alive after this function returns.
  auto bot = std::make_shared<autoplay::RoadBot>(*profile, settings);
  // The runtime is captured by reference, so it must outlive the bot.
  bot->onEnd = [&runtime](int code) { runtime.quit(code); };
  runtime.setInputDriver([bot](bc::Input& input) { bot->step(input); });
  bc::logLine("Autoplay: the " + profile->name + " plays the road");
  return true;
}

}  // namespace brine
