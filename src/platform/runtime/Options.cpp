/*
 * Turns the command line into an Options value and writes the help and manual texts.
 * parseOptions() walks the arguments once and stops at the first mistake, leaving its message in
 * the result's error; numbers go through parseNumber(), and each but the seed then faces a range
 * check. optionsHelp() and optionsManPage() loop over one table, while the parser has its own
 * chain of names, so a new option has to be added in both places.
 */
#include "platform/runtime/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bc {
namespace {
// True only when the whole text is a number: "12" passes, "12a" and an empty text do not. Whole
// numbers go through from_chars, which takes no leading space or plus sign and refuses a value too
// large for the type. On false `out` may still hold the part that was read, 12 for "12a", so it
// must not be used.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      std::size_t used = 0;
      double v = std::stod(text, &used);
      // stod also accepts "inf" and "nan", which would slip through later range checks; text with
      // no number at all makes it throw instead.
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

constexpr OptionInfo kOptions[] = {
    {"--headless", "", "no window and no audio device (null renderer)"},
    {"--data-dir", "DIR", "where the save store, logs and other files live"},
    {"--frames", "N", "stop after N frames"},
    {"--seed", "N", "seed of the game's random numbers"},
    {"--fixed-dt", "S", "every frame advances S seconds (deterministic runs)"},
    {"--script", "FILE", "scripted input, one command a line"},
    {"--screenshot", "FILE", "write a PNG of the last frame"},
    {"--log", "FILE", "also write the log to FILE"},
    {"--scene", "NAME", "start in scene NAME (development and demo scenes)"},
    {"--level", "N", "development: go straight to level N's play scene"},
    {"--size", "WxH", "window size (default: the last run's, else 1280x720)"},
    {"--export-save", "FILE", "write the saved progress as a save code to FILE and stop"},
    {"--import-save", "FILE", "replace the saved progress with the save code in FILE and stop"},
    {"--autoplay", "PROFILE", "the road bot plays the game (expert, novice or idle) and reports"},
    {"--autoplay-report", "FILE", "also write the bot's report as CSV"},
    {"--autoplay-chart", "FILE", "also draw the bot's coins and points as a PNG chart"},
    {"--autoplay-levels", "N", "end the bot's road after level N (default: through the teaser)"},
    {"--write-icon", "SIZE FILE", "write the game's icon, SIZE pixels square, as a PNG"},
    {"--max-seconds", "S",
     "end the run after S seconds of real time, exit code 124 (default: 3600 headless, none in a window; 0: none)"},
    {"--print-state-hash", "", "at exit, print the hash of every object and stored value (equal for two runs of one script, --seed and --fixed-dt)"},
    {"--version", "", "print the version and build id"},
    {"--help-man", "", "print the manual page (roff)"},
    {"--help", "", "this text"},
};

// roff reads a leading '.' or '\'' as a request and '-' as a hyphen.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '-') out += "\\-";
    else if (c == '\\') out += "\\e";
    else out += c;
  }
  // The zero-width \& takes the first place on the line, so the dot or quote after it is printed
  // and not run as a request.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}
}  // namespace

std::span<const OptionInfo> optionTable() { return kOptions; }

std::string optionsHelp() {
  std::string text = "Usage: brinecast [options]\n";
  for (const OptionInfo& o : kOptions) {
    std::string left = std::string("  ") + o.name + (o.value[0] ? std::string(" ") + o.value : std::string());
    // Pads to column 22, or to two spaces past a longer entry: "  --headless" grows from 12 to 22
    // characters, "  --autoplay-levels N" from 21 to 23.
    left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
    text += left + o.help + "\n";
  }
  return text;
}

std::string optionsManPage(const std::string& version) {
  std::string m;
  // Fixed text is written with its escapes in place, while plain text such as the version and the
  // table's entries goes through roff(). Escaping the same text twice would print the backslashes.
  m += ".TH BRINECAST 6 \"\" \"Brinecast " + roff(version) + "\" \"Games\"\n";
  m += ".SH NAME\nbrinecast \\- a 3D sea\\-fishing game\n";
  m += ".SH SYNOPSIS\n.B brinecast\n[\\fIoptions\\fR]\n";
  m += ".SH DESCRIPTION\nCast, wait for the bite, and fight the fish with the reel while the catch indicator "
       "stays in its good band. Without options the game opens a window; the options below also drive it "
       "headless for scripted runs.\n";
  m += ".SH OPTIONS\n";
  for (const OptionInfo& o : kOptions) {
    m += ".TP\n.B " + roff(o.name);
    if (o.value[0]) m += " \\fI" + roff(o.value) + "\\fR";
    m += "\n" + roff(o.help) + "\n";
  }
  m += ".SH KEYS\nSpace casts, W/S or the wheel move the reel, Escape pauses, F11 toggles fullscreen, "
       "F12 saves a screenshot.\n";
  m += ".SH FILES\n"
       ".TP\n.I ~/.local/share/Brinecast/Brinecast/\nsaves and settings (progress.db, settings.json)\n"
       ".TP\n.I $XDG_STATE_HOME/brinecast/\nthe logs of the last five runs (brinecast.log is the latest) and "
       "crash reports; ~/.local/state/brinecast/ when XDG_STATE_HOME is not set; with \\-\\-data\\-dir, "
       "its logs/ folder\n"
       ".TP\n.I $XDG_PICTURES_DIR/\nscreenshots taken with F12\n";
  m += ".SH ENVIRONMENT\n.TP\n.B BRINECAST_RENDER_TIMING\n" + roff("rate or parts: log the frame rate and the renderer's time every 120 frames") + "\n";
  return m;
}

// A negative limit means none was given, so an explicit 0 is returned as it is and lifts the limit
// for a headless run too.
double effectiveMaxSeconds(const Options& options) {
  if (options.maxSeconds >= 0.0) return options.maxSeconds;
  return options.headless ? kHeadlessMaxSeconds : 0.0;
}

// `args` must not include the program name, since the first entry is already read as an option.
// When error is set the options are only partly filled in.
ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves `i` past it, so the loop does not
    // read it again as an option. `a` still names the option, which the error text relies on.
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
    else if (a == "--help-man") o.helpMan = true;
    else if (a == "--version") o.version = true;
    else if (a == "--write-icon") {
      if (!value(v)) return r;
      // The file name is only asked for once the size is good, so "--write-icon 8 icon.png"
      // reports the size.
      if (!parseNumber(v, o.iconSize) || o.iconSize < 16 || o.iconSize > 1024)
        r.error = "--write-icon needs a size from 16 to 1024 pixels, not '" + v + "'";
      else if (!value(o.iconFile)) return r;
    }
    else if (a == "--print-state-hash") o.printStateHash = true;
    else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      // 0 is allowed, but a negative count is refused: -1 is kept for "not given".
      if (!parseNumber(v, o.frames) || o.frames < 0) r.error = "--frames needs a whole number of frames, not '" + v + "'";
    } else if (a == "--seed") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.seed)) r.error = "--seed needs a whole number, not '" + v + "'";
      // Lets the runtime tell "--seed 0" from no seed at all.
      o.seedGiven = true;
    } else if (a == "--fixed-dt") {
      if (!value(v)) return r;
      // 0 is refused because fixedDt 0 already stands for the normal frame time.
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
    } else if (a == "--max-seconds") {
      if (!value(v)) return r;
      if (!parseNumber(v, o.maxSeconds) || o.maxSeconds < 0.0)
        r.error = "--max-seconds needs a number of seconds (0 for no limit), not '" + v + "'";
    } else if (a == "--size") {
      if (!value(v)) return r;
      // Splits at the first x: "1280x720" gives 1280 and 720. In "800x600x2" the second part is
      // "600x2", which parseNumber() refuses because of the text left over.
      auto x = v.find('x');
      if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) || !parseNumber(v.substr(x + 1), o.height) ||
          o.width < 160 || o.height < 120)
        r.error = "--size needs WIDTHxHEIGHT (at least 160x120), not '" + v + "'";
      o.sizeGiven = true;
    } else {
      r.error = "unknown option " + a + " (see --help)";
    }
    // Branches that only set the error all end here, before another argument can be read.
    if (!r.error.empty()) return r;
  }
  return r;
}

}  // namespace bc
