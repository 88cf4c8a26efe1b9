/*
 * Turns saved progress into a one-line code and back, and swaps a store's contents for those of a
 * code. Export passes the store's entries through saveEntryProblem(), then packs them as JSON,
 * compresses them and writes them as text. Import undoes these steps and puts each entry through
 * the same check, so one rule table decides what leaves and what enters. Decoding fills a result
 * of its own and stops at the first problem, so the store is not touched until the whole code has
 * passed.
 */
#include "data/SaveCode.h"

#include <zlib.h>

#include <array>
#include <climits>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/ControlBindings.h"
#include "data/Enums.h"
#include "data/FishJournal.h"
#include "data/Utility.h"
#include "platform/core/Log.h"

namespace brine {
namespace {

constexpr std::string_view kPrefix = "BRINECAST";
constexpr int kVersion = 1;
// Far above any real progress (a few hundred bytes), low enough that a pasted text cannot make
// the game allocate without bound.
constexpr std::size_t kMaxCodeLength = 64 * 1024;
// Limits the length a code claims for its contents, since that number decides how much memory is
// set aside before unpacking.
constexpr std::size_t kMaxContentLength = 256 * 1024;
constexpr int kLevelCount = 21;
// The count comes from the named enumerator's value plus one. A rod or bait with a higher value
// would get a key number past the rule's range, and its key would be refused, until the enumerator
// named here is changed.
constexpr int kRodCount = static_cast<int>(FishingRod::TRIGGER_ROD) + 1;
constexpr int kBaitCount = static_cast<int>(BiatType::FRESH_MEAT) + 1;
constexpr int kMaxCoins = 1'000'000'000;

enum class Kind { Int, Text };
// A lastNumber of 0 marks a key that must match in full; otherwise key is a prefix that needs a
// number after it. The defaults describe an integer that is 0 or 1. Text rows give min and max
// just to reach maxLength, and the check ignores them.
struct KeyRule {
  std::string_view key;  // the whole key, or the prefix of a numbered one
  Kind kind;
  int min = 0, max = 1;         // integers
  std::size_t maxLength = 32;   // texts
  int firstNumber = 0, lastNumber = 0;  // numbered keys: key + n for n in [first, last]
};

// Every key the game stores, with its type and range. Add a row here when the game stores a
// new key.
constexpr std::array kRules{
    KeyRule{Utility::COIN, Kind::Int, 0, kMaxCoins},
    KeyRule{Utility::POINTS, Kind::Int, 0, INT_MAX},
    KeyRule{Utility::LAST_STATE, Kind::Text},
    KeyRule{Utility::Sound, Kind::Int},
    KeyRule{Utility::Music, Kind::Int},
    KeyRule{Utility::AUDIO, Kind::Int},
    KeyRule{Utility::MUSIC, Kind::Int},
    KeyRule{Utility::LAST_UNLOCKED_LEVEL, Kind::Int, 0, kLevelCount},
    KeyRule{Utility::GAMECOMPLETE, Kind::Int},
    KeyRule{Utility::Firsttime, Kind::Int, 0, 2},
    KeyRule{Utility::FirstInstall, Kind::Int},
    KeyRule{Utility::SYS_STRING, Kind::Text, 0, 1, 20},
    KeyRule{Utility::LEVEL_COMPLETE_FLAG, Kind::Int},
    KeyRule{Utility::LEVEL_NUMBER, Kind::Int, 0, 1, 0, 1, kLevelCount},
    KeyRule{Utility::FishingRod, Kind::Int, 0, 1, 0, 1, kRodCount},
    KeyRule{Utility::Biat, Kind::Int, 0, 1, 0, 1, kBaitCount},
    KeyRule{Utility::JOURNAL_LANDED, Kind::Int, 0, kMaxCoins, 0, 1, kFishKindCount},
    KeyRule{Utility::JOURNAL_FIRST, Kind::Text, 0, 1, 10, 1, kFishKindCount},
    KeyRule{Utility::JOURNAL_LAST, Kind::Text, 0, 1, 10, 1, kFishKindCount},
    KeyRule{Utility::JOURNAL_BEST_FIGHT, Kind::Int, 0, 8'640'000, 0, 1, kFishKindCount},
    KeyRule{Utility::JOURNAL_HEAVIEST, Kind::Int, 0, 2'000'000, 0, 1, kFishKindCount},
    KeyRule{Utility::ASSIST_RELAXED_FIGHT, Kind::Int},
    KeyRule{Utility::ASSIST_NO_LINE_BREAKS, Kind::Int},
    KeyRule{Utility::ONE_BUTTON_REEL, Kind::Int},
    KeyRule{Utility::TAP_TO_GRAB_REEL, Kind::Int},
    KeyRule{Utility::AUDIO_CUE, Kind::Int},
    KeyRule{Utility::CAPTIONS, Kind::Int},
    KeyRule{Utility::REDUCED_MOTION, Kind::Int},
    KeyRule{Utility::LEVEL_ASSISTED, Kind::Int, 0, 1, 0, 1, kLevelCount},
    KeyRule{Utility::CONTROL_KEY, Kind::Text, 0, 1, 16, 1, kActionCount},
    KeyRule{Utility::CONTROL_PAD, Kind::Text, 0, 1, 16, 1, kActionCount},
    KeyRule{Utility::TEXT_SIZE, Kind::Int, 100, 150},
};

// The number after a numbered key's prefix, or -1 when the rest is not a plain number.
int keyNumber(std::string_view rest) {
  // Refusing a leading zero leaves one spelling for each number: "7" passes, "07" and "0" do not.
  // Three digits at most keep n at 999 or below, so it cannot overflow.
  if (rest.empty() || rest.size() > 3 || rest[0] == '0') return -1;
  int n = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Returns the first row that fits, or null for an unknown key. "BrinecastLevel_Number_5" leaves
// "5", which is within 1 to 21, while an ending of "22" or "x" fails the range test (keyNumber()
// gives -1 for "x"). A failed number does not end the search, so a later row can still match.
const KeyRule* ruleFor(std::string_view key) {
  for (const KeyRule& rule : kRules) {
    if (rule.lastNumber == 0) {
      if (key == rule.key) return &rule;
    } else if (key.size() > rule.key.size() && key.substr(0, rule.key.size()) == rule.key) {
      const int n = keyNumber(key.substr(rule.key.size()));
      if (n >= rule.firstNumber && n <= rule.lastNumber) return &rule;
    }
  }
  return nullptr;
}

bool printable(std::string_view text) {
  // The bytes are taken as unsigned so that those of 0x80 and above, as in UTF-8 letters, pass; as
  // negative chars they would count as below 0x20.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// A character's position here is its six-bit value, so reordering this text would make existing
// codes unreadable.
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Bytes enter the buffer from the right and leave from the top in groups of six bits; no "="
// padding is written. The single byte 0x41 gives 010000, and its last two bits, 01, are filled up
// with zeros to 010000, so the result is "QQ".
std::string toBase64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    buffer = (buffer << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kBase64[(buffer >> bits) & 0x3f];
    }
  }
  if (bits > 0) out += kBase64[(buffer << (6 - bits)) & 0x3f];
  return out;
}

// Reads "QQ" as twelve bits, outputs the byte 0x41 and drops the four bits left over. A character
// outside the alphabet, such as "=" or a line break in the middle, fails the whole text, and out
// may then hold part of the result.
bool fromBase64(std::string_view text, std::string& out) {
  out.clear();
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    const std::size_t v = kBase64.find(c);
    if (v == std::string_view::npos) return false;
    buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xff);
    }
  }
  return true;
}

void putBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// Needs at least four bytes; decodeSaveCode() checks the size before calling. The unsigned cast
// keeps a byte such as 0xff from spreading its sign over the higher bytes.
std::uint32_t readBigEndian(std::string_view bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  return v;
}

std::uint32_t crcOf(const std::string& bytes) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

DecodedSave refused(std::string why) {
  DecodedSave d;
  d.error = std::move(why);
  return d;
}

}  // namespace

// The text returned is a clause without a full stop, because callers put their own words before it
// and end the sentence themselves.
std::string saveEntryProblem(std::string_view key, const bc::KeyValueStore::Value& value) {
  const KeyRule* rule = ruleFor(key);
  if (!rule) return "\"" + std::string(key) + "\" is not part of this game's progress";
  if (rule->kind == Kind::Int) {
    const int* number = std::get_if<int>(&value);
    if (!number) return "\"" + std::string(key) + "\" should hold a number";
    if (*number < rule->min || *number > rule->max)
      return "\"" + std::string(key) + "\" holds " + std::to_string(*number) + ", outside " +
             std::to_string(rule->min) + " to " + std::to_string(rule->max);
    return {};
  }
  const std::string* text = std::get_if<std::string>(&value);
  if (!text) return "\"" + std::string(key) + "\" should hold a text";
  if (text->size() > rule->maxLength || !printable(*text)) return "\"" + std::string(key) + "\" holds an unexpected text";
  return {};
}

// The JSON object sorts its keys, so the order of the entries does not affect the code. If a key
// appears twice, its last value is kept.
std::string encodeSaveCode(const SaveEntries& entries) {
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [key, value] : entries) {
    if (const int* number = std::get_if<int>(&value))
      all[key] = *number;
    else
      all[key] = std::get<std::string>(value);
  }
  const std::string content = all.dump();
  // compressBound() gives the largest size the packed data can need. compress2() then sets
  // packedSize to the size used, and the resize cuts off the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(content.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(content.data()),
            static_cast<uLong>(content.size()), Z_BEST_COMPRESSION);
  packed.resize(packedSize);
  std::string bytes;
  // Both numbers describe the contents before compression: the reader needs the length to size its
  // buffer, and the checksum to test what it unpacked.
  putBigEndian(bytes, crcOf(content));
  putBigEndian(bytes, static_cast<std::uint32_t>(content.size()));
  bytes += packed;
  return std::string(kPrefix) + std::to_string(kVersion) + ":" + toBase64(bytes);
}

DecodedSave decodeSaveCode(std::string_view code) {
  // Pasted text often carries spaces or line breaks at its ends.
  while (!code.empty() && (code.front() == ' ' || code.front() == '\n' || code.front() == '\r' || code.front() == '\t'))
    code.remove_prefix(1);
  while (!code.empty() && (code.back() == ' ' || code.back() == '\n' || code.back() == '\r' || code.back() == '\t'))
    code.remove_suffix(1);
  // Checked after trimming, so blanks around a pasted code do not count, and before the decoding
  // that allocates memory.
  if (code.size() > kMaxCodeLength) return refused("this save code is far too long to be one of this game's");
  const std::size_t colon = code.find(':');
  if (code.substr(0, kPrefix.size()) != kPrefix || colon == std::string_view::npos)
    return refused("this is not a Brinecast save code");
  // The prefix holds no colon, so once it has matched, the colon lies behind it and this
  // subtraction cannot wrap.
  const std::string_view version = code.substr(kPrefix.size(), colon - kPrefix.size());
  // Compared as text, so "01" is not version 1. A plain number above 1, such as "2", gets the
  // message about a newer game; an empty or non-numeric version does not count as a save code.
  if (version != std::to_string(kVersion)) {
    if (keyNumber(version) > kVersion) return refused("this save code was made by a newer version of the game");
    return refused("this is not a Brinecast save code");
  }
  std::string bytes;
  // Nine bytes are the least that can work: eight for the checksum and length, and one of packed
  // data.
  if (!fromBase64(code.substr(colon + 1), bytes) || bytes.size() < 9)
    return refused("this save code is damaged (it holds characters a code never has, or is cut short)");
  const std::uint32_t crc = readBigEndian(bytes);
  const std::uint32_t length = readBigEndian(std::string_view(bytes).substr(4));
  if (length == 0 || length > kMaxContentLength) return refused("this save code is damaged");
  std::string content(length, '\0');
  uLongf unpackedSize = length;
  const int rc = uncompress(reinterpret_cast<Bytef*>(content.data()), &unpackedSize,
                            reinterpret_cast<const Bytef*>(bytes.data() + 8), static_cast<uLong>(bytes.size() - 8));
  // uncompress() fails if the data needs more room than the stated length, and the size comparison
  // catches data that falls short of it.
  if (rc != Z_OK || unpackedSize != length || crcOf(content) != crc)
    return refused("this save code is damaged (its checksum does not match)");
  // With exceptions turned off, a syntax error gives a discarded value, which is not an object, so
  // the next test refuses it too.
  nlohmann::json all = nlohmann::json::parse(content, nullptr, false);
  if (!all.is_object()) return refused("this save code is damaged");
  DecodedSave decoded;
  for (const auto& [key, value] : all.items()) {
    bc::KeyValueStore::Value typed;
    // The range is tested in 64 bits before the cast, so 3000000000 is refused instead of being
    // cut to a negative int. A fraction or a true or false is refused as well.
    if (value.is_number_integer() && value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX)
      typed = static_cast<int>(value.get<std::int64_t>());
    else if (value.is_string())
      typed = value.get<std::string>();
    else
      return refused("this save code holds a value of an unknown kind under \"" + key + "\"");
    if (std::string problem = saveEntryProblem(key, typed); !problem.empty()) return refused("this save code does not fit this game: " + problem);
    decoded.entries.emplace_back(key, std::move(typed));
  }
  return decoded;
}

std::string exportSaveCode(const bc::KeyValueStore& store) {
  SaveEntries progress;
  for (auto& entry : store.entries()) {
    // One entry that breaks a rule would make decodeSaveCode() refuse the whole code, so it is
    // dropped here and the rest is still exported.
    if (std::string problem = saveEntryProblem(entry.first, entry.second); !problem.empty()) {
      bc::logLine("Save code: left out " + problem);
      continue;
    }
    progress.push_back(std::move(entry));
  }
  return encodeSaveCode(progress);
}

// The order matters: decode, copy the store aside, then replace. A failure at one step returns
// before the next, with ok still false. If the replacement fails, backupPath is already set,
// because the copy has been made by then.
SaveImport importSaveCode(bc::KeyValueStore& store, std::string_view code) {
  SaveImport result;
  DecodedSave decoded = decodeSaveCode(code);
  if (!decoded.ok()) {
    result.message = "Nothing was changed: " + decoded.error + ".";
    bc::logLine("Save code refused: " + decoded.error);
    return result;
  }
  if (!store.path().empty()) {
    const std::string stamp = store.path() + ".before-import-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string backup = stamp;
    std::error_code ec;
    // Two imports in the same second share a stamp, so the later copy gets "-2", then "-3", and
    // does not overwrite the earlier one. If the file check itself fails, exists() returns false
    // and the loop ends.
    for (int n = 2; std::filesystem::exists(backup, ec); ++n) backup = stamp + "-" + std::to_string(n);
    std::string error;
    if (!store.copyTo(backup, error)) {
      result.message = "Nothing was changed: the current progress could not be kept aside (" + error + ").";
      bc::logLine("Save code not imported: " + error);
      return result;
    }
    result.backupPath = backup;
  }
  std::string error;
  if (!store.replaceAll(decoded.entries, error)) {
    result.message = "Nothing was changed: the progress could not be written (" + error + ").";
    bc::logLine("Save code not imported: " + error);
    return result;
  }
  result.ok = true;
  result.message = "Progress imported.";
  if (!result.backupPath.empty()) result.message += " The progress it replaced is kept in " + result.backupPath + ".";
  bc::logLine("Save code imported: " + std::to_string(decoded.entries.size()) + " values" +
              (result.backupPath.empty() ? std::string() : "; the old progress is kept in " + result.backupPath));
  return result;
}

}  // namespace brine
