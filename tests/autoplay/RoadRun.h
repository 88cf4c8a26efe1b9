#pragma once
// Runs the real game headless with the road bot at the controls, as `brinecast --autoplay` does,
// and reads back the CSV report it writes.
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "autoplay/AutoplayInstall.h"
#include "scenes/Game.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace brine::autoplaytest {

using Row = std::map<std::string, std::string>;

struct RoadRun {
  bc::Options options;
  std::unique_ptr<bc::Runtime> runtime;

  explicit RoadRun(const std::string& profile, std::string dataDir = {}, int lastLevel = 0) {
    options.headless = true;
    options.fixedDt = 1.0f / 60.0f;
    options.seed = 7;
    options.seedGiven = true;
    options.dataDir = dataDir.empty() ? brine::testing::freshDataDir("road-" + profile) : std::move(dataDir);
    options.autoplayProfile = profile;
    options.autoplayLastLevel = lastLevel;
    options.autoplayReport = options.dataDir + "/road-" + profile + ".csv";
    bc::Log::setEcho(false);
  }

  // Plays the road to its end; the exit code of the run.
  int play() {
    runtime = std::make_unique<bc::Runtime>(options);
    if (!runtime->init([](bc::Runtime& r) { return installGame(r) && installAutoplay(r); })) return 2;
    const int code = runtime->run();
    runtime.reset();  // closes the store, as quitting the game does
    return code;
  }

  // The report's rows by column name; the last row is the road's totals (level "road").
  std::vector<Row> rows() const {
    std::ifstream in(options.autoplayReport);
    std::vector<Row> out;
    std::string line;
    std::vector<std::string> header;
    const auto split = [](const std::string& text) {
      std::vector<std::string> cells;
      std::stringstream ss(text);
      for (std::string cell; std::getline(ss, cell, ',');) cells.push_back(cell);
      if (!text.empty() && text.back() == ',') cells.emplace_back();
      return cells;
    };
    if (std::getline(in, line)) header = split(line);
    while (std::getline(in, line)) {
      const std::vector<std::string> cells = split(line);
      Row row;
      for (std::size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : std::string();
      out.push_back(std::move(row));
    }
    return out;
  }
};

inline double number(const Row& row, const std::string& column) {
  auto it = row.find(column);
  return it == row.end() || it->second.empty() ? -1.0 : std::stod(it->second);
}

}  // namespace brine::autoplaytest
