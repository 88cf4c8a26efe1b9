#include "platform/runtime/Options.h"

#include <charconv>
#include <cmath>

namespace bc {
namespace {
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      std::size_t used = 0;
      double v = std::stod(text, &used);
      if (used != text.size() || !std::isfinite(v)) return false;
      out = static_cast<T>(v);
      return true;
    } catch (...) {
      return false;
    }
  } else {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
  }
}
}  // namespace

std::string optionsHelp() {
  return "Usage: brinecast [options]\n"
         "  --headless          no window and no audio device (null renderer)\n"
         "  --data-dir DIR      where the save store and other files live\n"
         "  --frames N          stop after N frames\n"
         "  --seed N            seed of the game's random numbers\n"
         "  --fixed-dt S        every frame advances S seconds (deterministic runs)\n"
         "  --script FILE       scripted input (see docs/architecture.md)\n"
         "  --screenshot FILE   write a PNG of the last frame\n"
         "  --log FILE          also write the log to FILE\n"
         "  --scene NAME        start in scene NAME (development and demo scenes)\n"
         "  --level N           development: go straight to level N's play scene\n"
         "  --size WxH          window size (default 1280x720)\n"
         "  --export-save FILE  write the saved progress as a save code to FILE and stop\n"
         "  --import-save FILE  replace the saved progress with the save code in FILE and stop\n"
         "  --autoplay PROFILE  the road bot plays the game (expert, novice or idle) and reports\n"
         "  --autoplay-report FILE   also write the bot's report as CSV\n"
         "  --autoplay-chart FILE    also draw the bot's coins and points as a PNG chart\n"
         "  --autoplay-levels N      end the bot's road after level N (default: through the teaser)\n"
         "  --help              this text\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.frames) || o.frames < 0) r.error = "--frames needs a whole number of frames, not '" + v + "'";
    } else if (a == "--seed") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.seed)) r.error = "--seed needs a whole number, not '" + v + "'";
      o.seedGiven = true;
    } else if (a == "--fixed-dt") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.fixedDt) || o.fixedDt <= 0.0f || o.fixedDt > 1.0f)
        r.error = "--fixed-dt needs seconds between 0 and 1, not '" + v + "'";
    } else if (a == "--script") {
      if (!value(o.scriptFile)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) return r;
    } else if (a == "--log") {
      if (!value(o.logFile)) return r;
    } else if (a == "--scene") {
      if (!value(o.startScene)) return r;
    } else if (a == "--level") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.startLevel) || o.startLevel < 1 || o.startLevel > 21)
        r.error = "--level needs a level number from 1 to 21, not '" + v + "'";
    } else if (a == "--export-save") {
      if (!value(o.exportSaveFile)) return r;
    } else if (a == "--import-save") {
      if (!value(o.importSaveFile)) return r;
    } else if (a == "--autoplay") {
      if (!value(o.autoplayProfile)) return r;
    } else if (a == "--autoplay-report") {
      if (!value(o.autoplayReport)) return r;
    } else if (a == "--autoplay-chart") {
      if (!value(o.autoplayChart)) return r;
    } else if (a == "--autoplay-levels") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.autoplayLastLevel) || o.autoplayLastLevel < 1 || o.autoplayLastLevel > 20)
        r.error = "--autoplay-levels needs a level number from 1 to 20, not '" + v + "'";
    } else if (a == "--size") {
      if (!value(v)) return r;
      auto x = v.find('x');
      if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) || !parseNumber(v.substr(x + 1), o.height) ||
          o.width < 160 || o.height < 120)
        r.error = "--size needs WIDTHxHEIGHT (at least 160x120), not '" + v + "'";
    } else {
      r.error = "unknown option " + a + " (see --help)";
    }
    if (!r.error.empty()) return r;
  }
  return r;
}

}  // namespace bc
