// brinecast: the game in a window, or headless for scripted runs and tests.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/AutoplayInstall.h"
#include "content/pictures/AppIcon.h"
#include "data/SaveCode.h"
#include "platform/core/Log.h"
#include "platform/runtime/BuildInfo.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WindowFactory.h"
#include "scenes/Game.h"

namespace {

// --export-save / --import-save: move the progress of the data folder through a file and stop.
int transferSave(bc::Runtime& runtime, const bc::Options& options) {
  bc::KeyValueStore* store = runtime.store();
  if (!store) {
    std::fprintf(stderr, "brinecast: the saved progress cannot be opened\n");
    return 1;
  }
  // Export is tested first, so when both files are named only the export runs and the import file
  // is left unread.
  if (!options.exportSaveFile.empty()) {
    std::ofstream out(options.exportSaveFile, std::ios::binary | std::ios::trunc);
    out << brine::exportSaveCode(*store) << '\n';
    // Closing before the test flushes the buffered text, so a full disk that shows up only at the
    // flush still gives the error and exit status 1.
    out.close();
    if (!out) {
      std::fprintf(stderr, "brinecast: cannot write the save code to %s\n", options.exportSaveFile.c_str());
      return 1;
    }
    std::printf("Save code written to %s\n", options.exportSaveFile.c_str());
    return 0;
  }
  std::ifstream in(options.importSaveFile, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "brinecast: cannot read %s\n", options.importSaveFile.c_str());
    return 1;
  }
  // A code is a few hundred characters; reading stops well past any real one.
  std::string code(128 * 1024, '\0');
  // A file shorter than the buffer sets the stream's fail bit, so the length is taken from gcount
  // instead: a 300-byte file leaves 300 characters, an empty one none. Anything past 131072 bytes
  // is not read.
  in.read(code.data(), static_cast<std::streamsize>(code.size()));
  code.resize(static_cast<std::size_t>(in.gcount()));
  brine::SaveImport imported = brine::importSaveCode(*store, code);
  std::fprintf(imported.ok ? stdout : stderr, "%s\n", imported.message.c_str());
  return imported.ok ? 0 : 1;
}

}  // namespace

// Each stage can end the program before the next starts. Exit status 2 means bad options or a
// failed set-up, 1 a failed icon or transfer; a played run passes on the code from run().
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bc::ParseResult parsed = bc::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "brinecast: %s\n", parsed.error.c_str());
    return 2;
  }
  bc::Options options = parsed.options;
  if (options.help) {
    std::fputs(bc::optionsHelp().c_str(), stdout);
    return 0;
  }
  if (options.helpMan) {
    std::fputs(bc::optionsManPage(bc::buildVersion()).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", bc::buildLine().c_str());
    return 0;
  }
  if (options.iconSize > 0) return brine::pictures::writeAppIcon(options.iconSize, options.iconFile) ? 0 : 1;
  const bool transfer = !options.exportSaveFile.empty() || !options.importSaveFile.empty();
  // This must be set before the runtime is built from the options; it also skips the window icon
  // below.
  if (transfer) options.headless = true;
  bc::Runtime runtime(options);
  runtime.setWindowFactory(bc::openGlesWindow);
  if (!options.headless) runtime.setWindowIcon(64, brine::pictures::appIconRgba(64));
  // The && means installAutoplay is tried only once installGame has succeeded.
  if (!runtime.init([](bc::Runtime& r) { return brine::installGame(r) && brine::installAutoplay(r); })) return 2;
  // A transfer needs the store that the runtime provides but returns before run().
  if (transfer) return transferSave(runtime, options);
  const int exitCode = runtime.run();
  if (options.printStateHash)
    std::printf("State hash: %016llx\n", static_cast<unsigned long long>(runtime.stateHash()));
  return exitCode;
}
