#pragma once
// Command-line options of the brinecast binary. One table (`optionTable()`) names every option;
// --help and the man page are both written from it, so they cannot disagree.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bc {

struct Options {
  bool headless = false;
  std::string dataDir;      // empty: the OS per-user data folder
  long frames = -1;         // stop after this many frames; -1: run until quit
  std::uint64_t seed = 0;
  bool seedGiven = false;
  float fixedDt = 0.0f;     // 0: real frame time (window) or 1/60 (headless)
  std::string scriptFile;
  std::string screenshotFile;
  std::string logFile;
  std::string startScene;   // a scene to start in instead of the first of the scene list
  int startLevel = 0;       // development: open this level's play scene at once
  int width = 1280;
  int height = 720;
  std::string exportSaveFile;  // write the progress as a save code to this file, then stop
  std::string importSaveFile;  // replace the progress with the save code in this file, then stop
  // The road bot: a profile name plays the game from the main menu; the report and chart files
  // are optional; a last level above 0 ends the road after that level instead of the teaser.
  std::string autoplayProfile;
  std::string autoplayReport;
  std::string autoplayChart;
  int autoplayLastLevel = 0;
  bool sizeGiven = false;   // --size wins over the window size remembered from the last run
  int iconSize = 0;         // --write-icon: draw the game's icon at this size into iconFile
  std::string iconFile;
  bool printStateHash = false;  // print Runtime::stateHash() when the run ends (bug reports)
  bool help = false;
  bool helpMan = false;
  bool version = false;
  // Real seconds after which the run ends with kOutOfTimeExit; negative: the default (none in a
  // window, kHeadlessMaxSeconds headless); 0: no limit.
  double maxSeconds = -1.0;
};

// A headless run is a script, a test or a CI job: an hour of real time is far beyond any of
// them, and still ends a run that hangs.
constexpr double kHeadlessMaxSeconds = 3600.0;
// As coreutils' timeout does, so a CI log reads it at once; clear of the road bot's codes.
constexpr int kOutOfTimeExit = 124;
// The limit a run of these options has; 0 for none.
double effectiveMaxSeconds(const Options& options);

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was fine
};

struct OptionInfo {
  const char* name;   // "--data-dir"
  const char* value;  // "DIR", or "" for a switch
  const char* help;   // one line
};
std::span<const OptionInfo> optionTable();

ParseResult parseOptions(const std::vector<std::string>& args);
std::string optionsHelp();
// The man page (section 6, roff) for `version`, with the same options as optionsHelp().
std::string optionsManPage(const std::string& version);

}  // namespace bc
