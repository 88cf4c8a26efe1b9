// brinecast: the game in a window, or headless for scripted runs and tests.
#include <cstdio>
#include <string>
#include <vector>

#include "scenes/Game.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WindowFactory.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bc::ParseResult parsed = bc::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "brinecast: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(bc::optionsHelp().c_str(), stdout);
    return 0;
  }
  bc::Runtime runtime(parsed.options);
  runtime.setWindowFactory(bc::openGlesWindow);
  if (!runtime.init(brine::installGame)) return 2;
  return runtime.run();
}
