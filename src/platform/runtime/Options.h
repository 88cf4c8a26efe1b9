#pragma once
// Command-line options of the brinecast binary.
#include <cstdint>
#include <optional>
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
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was fine
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string optionsHelp();

}  // namespace bc
