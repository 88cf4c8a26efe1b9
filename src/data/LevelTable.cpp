/*
 * Turns the text of levels.json into a checked GameTable or a single error message. The load
 * functions lead to loadGameTableFromString, which parses the text and passes the root to
 * readTable; from there readLevel and readTask work downwards, with Fields tracking the keys of an
 * object and small converters checking single values. A broken rule goes through refuse, whose
 * exception abandons the whole descent, so reading stops at the first problem and the partly
 * filled table is dropped. The remaining functions locate the content folder.
 */
#include "data/LevelTable.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace brine {

// Level 5 is entry 4. The pointer goes into the levels vector and lasts only as long as that
// vector is left unchanged.
const LevelObjective* GameTable::level(int32_t levelNumber) const {
  if (levelNumber < 1 || levelNumber > static_cast<int32_t>(levels.size())) return nullptr;
  return &levels[static_cast<std::size_t>(levelNumber - 1)];
}

int32_t GameTable::rodPrice(FishingRod rod) const {
  const auto i = static_cast<std::size_t>(rod);
  // The size test covers a table whose price list is still empty. The fallback of 0 looks the same
  // as a price of 0, so a caller cannot tell them apart.
  return isValid(rod) && i < rodPrices.size() ? rodPrices[i] : 0;
}

int32_t GameTable::baitPrice(BiatType bait) const {
  const auto i = static_cast<std::size_t>(bait);
  return isValid(bait) && i < baitPrices.size() ? baitPrices[i] : 0;
}

namespace {

using Json = nlohmann::json;

// The first problem found; thrown inside the reader only and caught by the load functions, so a
// table is never returned half checked.
struct TableProblem {
  std::string entry;
  // Empty when the entry as a whole is at fault; message() then leaves the field part out.
  std::string field;
  std::string problem;
};

// Never returns, and the callers rely on it: they dereference an iterator or an optional straight
// after the check, with no else branch.
[[noreturn]] void refuse(std::string entry, std::string field, std::string problem) {
  throw TableProblem{std::move(entry), std::move(field), std::move(problem)};
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// One JSON object with the name it is reported under; remembers which fields it handed out so
// that a misspelt field is refused instead of silently ignored.
class Fields {
 public:
  Fields(const Json& object, std::string entry, std::string_view what)
      : object_(object), entry_(std::move(entry)) {
    // Uses the member entry_, since the parameter of nearly the same name has already been moved
    // from.
    if (!object_.is_object()) refuse(entry_, "", "must be an object (" + std::string(what) + ")");
  }

  const Json& required(const char* field) {
    // The name is noted before the lookup. The result refers into the JSON document and is not a
    // copy.
    known_.emplace_back(field);
    const auto it = object_.find(field);
    if (it == object_.end()) refuse(entry_, field, "missing");
    return *it;
  }

  const Json* optional(const char* field) {
    known_.emplace_back(field);
    const auto it = object_.find(field);
    // Null means the key is absent. A key present with a JSON null still yields a pointer, so the
    // converter that reads it refuses the value.
    return it == object_.end() ? nullptr : &*it;
  }

  // After every field was read.
  void refuseUnknown() const {
    // known_ holds just the names asked for so far, so calling this before the last read would
    // report a valid field as misspelt.
    for (const auto& [key, unused] : object_.items()) {
      bool isKnown = false;
      for (const std::string& k : known_) isKnown = isKnown || k == key;
      if (!isKnown) refuse(entry_, key, "not a field of this entry (misspelt?)");
    }
  }

 private:
  // Borrowed, so the parsed document has to outlive this reader.
  const Json& object_;
  std::string entry_;
  std::vector<std::string> known_;
};

int32_t wholeNumber(const Json& value, const std::string& entry, const std::string& field,
                    int64_t lowest, int64_t highest = std::numeric_limits<int32_t>::max()) {
  const std::string range =
      "must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
  // True for signed and unsigned integers alike; 5.0 is stored as a floating-point number and is
  // refused.
  if (!value.is_number_integer()) refuse(entry, field, range);
  int64_t v = 0;
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    // Compared while still unsigned: 18446744073709551615 would turn into -1 in the cast and be
    // judged as a negative number.
    if (u > static_cast<uint64_t>(highest)) refuse(entry, field, range);
    v = static_cast<int64_t>(u);
  } else {
    v = value.get<int64_t>();
  }
  if (v < lowest || v > highest) refuse(entry, field, range);
  // The narrowing loses nothing as long as both limits fit int32_t, which holds for every call in
  // this file.
  return static_cast<int32_t>(v);
}

// Above 0 and finite once narrowed to the float the game keeps.
float positiveNumber(const Json& value, const std::string& entry, const std::string& field) {
  const char* rule = "must be a finite number above 0";
  if (!value.is_number()) refuse(entry, field, rule);
  const auto f = static_cast<float>(value.get<double>());
  // Tested after the narrowing because a tiny value such as 1e-60 is above 0 as a double but
  // becomes 0 as a float.
  if (!std::isfinite(f) || !(f > 0.0f)) refuse(entry, field, rule);
  return f;
}

// Unlike positiveNumber it lets zero and negative values through; a level's speed is read with it.
float finiteNumber(const Json& value, const std::string& entry, const std::string& field) {
  if (!value.is_number()) refuse(entry, field, "must be a finite number");
  const auto f = static_cast<float>(value.get<double>());
  if (!std::isfinite(f)) refuse(entry, field, "must be a finite number");
  return f;
}

bool flag(const Json& value, const std::string& entry, const std::string& field) {
  if (!value.is_boolean()) refuse(entry, field, "must be true or false");
  return value.get<bool>();
}

// Reads an enum member by its quoted name, never by its number. EnumNames<E> supplies the word for
// the messages, so one template serves fish, bait and rods.
template <class E>
E member(const Json& value, const std::string& entry, const std::string& field) {
  if (!value.is_string())
    refuse(entry, field, "must be a " + std::string(EnumNames<E>::kind) + " name in quotes");
  const auto& name = value.get_ref<const std::string&>();
  const std::optional<E> parsed = parseEnum<E>(name);
  if (!parsed)
    refuse(entry, field, inQuotes(name) + " is not a " + std::string(EnumNames<E>::kind) + " name");
  return *parsed;
}

// {"NAME": price, ...} with every member of E priced exactly once.
template <class E>
std::vector<int32_t> prices(const Json& value, const char* listName) {
  const std::string entry = listName;
  if (!value.is_object())
    refuse("top level", listName,
           "must be an object of " + std::string(EnumNames<E>::kind) + " names to prices");
  // Sized by the number of names and then indexed by enum value, so each value parseEnum returns
  // must be below that count.
  std::vector<int32_t> result(EnumNames<E>::names.size(), 0);
  for (const auto& [key, price] : value.items()) {
    const std::optional<E> which = parseEnum<E>(key);
    if (!which) refuse(entry, key, "not a " + std::string(EnumNames<E>::kind) + " name");
    result[static_cast<std::size_t>(*which)] = wholeNumber(price, entry, key, 0);
  }
  // The first pass can only reject wrong names. Without this second one, a missing name would keep
  // the initial 0 and pass as a price.
  for (std::string_view name : EnumNames<E>::names)
    if (!value.contains(std::string(name))) refuse(entry, std::string(name), "missing price");
  return result;
}

// {"FISH": [min kg, max kg], ...} with every kind of fish once, 0 < min <= max <= the heaviest.
std::vector<WeightRange> weights(const Json& value) {
  const std::string entry = "fishWeights";
  if (!value.is_object()) refuse("top level", entry, "must be an object of FishType names to [min, max] kilograms");
  std::vector<WeightRange> result(EnumNames<FishType>::names.size());
  for (const auto& [key, range] : value.items()) {
    const std::optional<FishType> which = parseEnum<FishType>(key);
    if (!which) refuse(entry, key, "not a FishType name");
    if (!range.is_array() || range.size() != 2 || !range[0].is_number() || !range[1].is_number())
      refuse(entry, key, "must be [min, max] in kilograms");
    const double lo = range[0].get<double>(), hi = range[1].get<double>();
    // Equal bounds are accepted: fishWeightKg then returns minKg for every draw. The comparison is
    // made on the doubles, before they are narrowed.
    if (!std::isfinite(lo) || !std::isfinite(hi) || lo <= 0.0 || hi < lo || hi > kHeaviestFishKg)
      refuse(entry, key, "must be [min, max] with 0 < min <= max <= " + std::to_string(static_cast<int>(kHeaviestFishKg)) + " kg");
    result[static_cast<std::size_t>(*which)] = {static_cast<float>(lo), static_cast<float>(hi)};
  }
  // A kind left out would otherwise keep the default range of 0 to 0 kg.
  for (std::string_view name : EnumNames<FishType>::names)
    if (!value.contains(std::string(name))) refuse(entry, std::string(name), "missing weight range");
  return result;
}

// levelNumber serves only the closing-level rule below; it is not stored in the task.
ObjectiveTask readTask(const Json& value, const std::string& entry, int32_t levelNumber) {
  Fields f(value, entry, "one task");
  ObjectiveTask task;
  task.fishtype = member<FishType>(f.required("fishtype"), entry, "fishtype");
  // Zero is accepted for a single task; readLevel later insists on at least one open task in a
  // playable level.
  task.totalFish = wholeNumber(f.required("totalFish"), entry, "totalFish", 0);
  task.biattype = member<BiatType>(f.required("biattype"), entry, "biattype");
  task.sizeFoFish = positiveNumber(f.required("sizeFoFish"), entry, "sizeFoFish");
  // When the key is absent the task keeps the default from its own declaration, and the same goes
  // for the next flag.
  if (const Json* v = f.optional("statusObjective"))
    task.statusObjective = flag(*v, entry, "statusObjective");
  if (const Json* v = f.optional("underwaterOn_Off"))
    task.underwaterOn_Off = flag(*v, entry, "underwaterOn_Off");
  if (task.underwaterOn_Off && levelNumber == kLevelCount)
    refuse(entry, "underwaterOn_Off",
           "must be false on the closing level, or its teaser never plays");
  // Whether the number is required depends on the flag, so the flag has to be read first. With the
  // flag off, a number that is given anyway is still range-checked.
  const Json* trigger = task.underwaterOn_Off ? &f.required("AnimatorTriggerNumber")
                                              : f.optional("AnimatorTriggerNumber");
  if (trigger)
    task.AnimatorTriggerNumber =
        wholeNumber(*trigger, entry, "AnimatorTriggerNumber", 1, kUnderwaterViewCount);
  f.refuseUnknown();
  return task;
}

LevelObjective readLevel(const Json& value, int32_t index) {
  const int32_t number = index + 1;
  const std::string entry =
      "levels[" + std::to_string(index) + "] (level " + std::to_string(number) + ")";
  Fields f(value, entry, "one level");
  LevelObjective level;

  // The lowest limit is wide open on purpose of the next check: a 0 or -4 gets past this one and
  // is answered with the number the entry should hold.
  level.levelnumber = wholeNumber(f.required("levelnumber"), entry, "levelnumber",
                                  std::numeric_limits<int32_t>::min());
  // GameTable::level and LevelButtonClicked find a level by position alone, so entry 4 has to say
  // 5.
  if (level.levelnumber != number)
    refuse(entry, "levelnumber",
           "is " + std::to_string(level.levelnumber) + ", entry " + std::to_string(index) +
               " must hold level " + std::to_string(number));
  level.totaltime = positiveNumber(f.required("totaltime"), entry, "totaltime");
  level.difficulty = positiveNumber(f.required("difficulty"), entry, "difficulty");
  level.torn_Time = positiveNumber(f.required("torn_Time"), entry, "torn_Time");
  if (const Json* v = f.optional("speed")) level.speed = finiteNumber(*v, entry, "speed");
  level.fishingRod = member<FishingRod>(f.required("fishingRod"), entry, "fishingRod");

  const char* rodsField = "listOfFishingRodThatCanbeUsed";
  const Json& rods = f.required(rodsField);
  if (!rods.is_array() || rods.empty())
    refuse(entry, rodsField, "must be a non-empty list of FishingRod names");
  // Each rod is reported with its place in the list, for example listOfFishingRodThatCanbeUsed[2].
  for (std::size_t i = 0; i < rods.size(); ++i)
    level.listOfFishingRodThatCanbeUsed.push_back(
        member<FishingRod>(rods[i], entry, std::string(rodsField) + "[" + std::to_string(i) + "]"));

  const Json& tasks = f.required("allTask");
  // An empty list passes this point. Levels 1 to 20 then fail the open-task check below, while
  // level 21 may have no tasks.
  if (!tasks.is_array()) refuse(entry, "allTask", "must be a list of tasks");
  if (tasks.size() > static_cast<std::size_t>(kMaxTasksPerLevel))
    refuse(entry, "allTask",
           "has " + std::to_string(tasks.size()) + " tasks, the screens show at most " +
               std::to_string(kMaxTasksPerLevel));
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const std::string taskEntry = "levels[" + std::to_string(index) + "].allTask[" +
                                  std::to_string(i) + "] (level " + std::to_string(number) +
                                  ", task " + std::to_string(i + 1) + ")";
    level.allTask.push_back(readTask(tasks[i], taskEntry, number));
  }
  // The closing level is exempt because it is never fished.
  if (number <= kPlayableLevelCount) {
    bool anyOpen = false;
    for (const ObjectiveTask& t : level.allTask) anyOpen = anyOpen || t.isOpen();
    if (!anyOpen) refuse(entry, "allTask", "a playable level needs a task with totalFish above 0");
  }
  f.refuseUnknown();
  return level;
}

GameTable readTable(const Json& root) {
  Fields f(root, "top level", "with levels, rodPrices, baitPrices, fishWeights and tutorialTexts");
  GameTable table;

  const Json& levels = f.required("levels");
  if (!levels.is_array()) refuse("top level", "levels", "must be a list of levels");
  // The exact count must be settled before the loop, which indexes entries 0 to 20 without a
  // further check.
  if (levels.size() != static_cast<std::size_t>(kLevelCount))
    refuse("top level", "levels",
           "needs exactly " + std::to_string(kLevelCount) + " levels, found " +
               std::to_string(levels.size()));
  for (int32_t i = 0; i < kLevelCount; ++i)
    table.levels.push_back(readLevel(levels[static_cast<std::size_t>(i)], i));

  table.rodPrices = prices<FishingRod>(f.required("rodPrices"), "rodPrices");
  table.baitPrices = prices<BiatType>(f.required("baitPrices"), "baitPrices");
  table.fishWeights = weights(f.required("fishWeights"));

  const Json& texts = f.required("tutorialTexts");
  // The array test comes first, so size() is compared only for a real list; the message likewise
  // gives a found count only then.
  if (!texts.is_array() || texts.size() != static_cast<std::size_t>(kTutorialTextCount))
    refuse("top level", "tutorialTexts",
           "needs a list of exactly " + std::to_string(kTutorialTextCount) + " texts" +
               (texts.is_array() ? ", found " + std::to_string(texts.size()) : std::string()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i].is_string() || texts[i].get_ref<const std::string&>().empty())
      refuse("top level", "tutorialTexts[" + std::to_string(i) + "]", "must be a non-empty text");
    table.tutorialTexts.push_back(texts[i].get<std::string>());
  }
  f.refuseUnknown();
  return table;
}

// Gives, for example: levels.json: levels[4] (level 5), field "totaltime": must be a finite number
// above 0.
std::string message(std::string_view source, const TableProblem& p) {
  std::string text = std::string(source) + ": " + p.entry;
  if (!p.field.empty()) text += ", field " + inQuotes(p.field);
  return text + ": " + p.problem;
}

}  // namespace

LoadResult<GameTable> loadGameTableFromString(std::string_view jsonText,
                                              std::string_view sourceName) {
  // Declared outside the try blocks because the readers hold references into it until readTable
  // returns.
  Json root;
  try {
    root = Json::parse(jsonText.begin(), jsonText.end());
  } catch (const Json::exception& e) {
    return LoadResult<GameTable>::failure(std::string(sourceName) +
                                          ": not valid JSON: " + e.what());
  }
  try {
    return LoadResult<GameTable>::success(readTable(root));
  } catch (const TableProblem& p) {
    // TableProblem does not derive from std::exception, so it needs a handler of its own; the one
    // after it takes what the JSON library or the standard library throws.
    return LoadResult<GameTable>::failure(message(sourceName, p));
  } catch (const std::exception& e) {
    return LoadResult<GameTable>::failure(std::string(sourceName) + ": unreadable: " + e.what());
  }
}

LoadResult<GameTable> loadGameTableFromFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  // Binary mode hands the bytes over unchanged, with no line-ending translation on Windows.
  std::ifstream in(file, std::ios::binary);
  if (!in) return LoadResult<GameTable>::failure(name + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return LoadResult<GameTable>::failure(name + ": cannot be read");
  // An empty file reaches the parser as empty text and comes back as a JSON error, not as a read
  // error.
  return loadGameTableFromString(text.str(), name);
}

LoadResult<GameTable> loadGameTable(const std::filesystem::path& contentFolder) {
  LoadResult<GameTable> result = loadGameTableFromFile(contentFolder / kLevelTableFileName);
  // Logged and still returned, so the caller has to test the result as well.
  if (!result) bc::logLine("Level table not loaded: " + result.error());
  return result;
}

std::filesystem::path sourceContentFolder() {
#ifdef BC_SOURCE_DIR
  return std::filesystem::path(BC_SOURCE_DIR) / "src" / "content";
#else
  // Without BC_SOURCE_DIR the path is relative, so it depends on the working directory of the
  // process.
  return std::filesystem::path("src") / "content";
#endif
}

std::optional<std::filesystem::path> findContentFolder(
    std::span<const std::filesystem::path> candidates) {
  for (const std::filesystem::path& folder : candidates) {
    std::error_code ignored;
    // The error_code overload makes a missing or unreadable folder count as no match instead of
    // throwing. Only the file's presence is tested, so an earlier folder with an invalid table
    // still wins over a later one.
    if (std::filesystem::is_regular_file(folder / kLevelTableFileName, ignored)) return folder;
  }
  return std::nullopt;
}

}  // namespace brine
