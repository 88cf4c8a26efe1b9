#pragma once
// Save codes: the whole saved progress as one line of text a player can copy to another machine.
// A code is "BRINECAST1:" and URL-safe base64 of: a 4-byte CRC-32 of the contents, their 4-byte
// length (both big-endian) and the zlib-compressed contents, a JSON object of every stored key
// and its value. Reading a code checks all of it (format, version, checksum, every key known and
// of its type, every value in range) before anything is used.
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace brine {

using SaveEntries = std::vector<bc::KeyValueStore::Entry>;

// Why a key and value cannot be part of the progress; empty when they can. Every key the game
// stores has a rule here (tests play the road and check that each stored key passes).
std::string saveEntryProblem(std::string_view key, const bc::KeyValueStore::Value& value);

// The code for exactly these entries (decoding checks them).
std::string encodeSaveCode(const SaveEntries& entries);

struct DecodedSave {
  SaveEntries entries;
  std::string error;  // empty when the code was good
  bool ok() const { return error.empty(); }
};
DecodedSave decodeSaveCode(std::string_view code);

// The store's progress as a code; a value that is not the game's progress is left out (logged).
std::string exportSaveCode(const bc::KeyValueStore& store);

struct SaveImport {
  bool ok = false;
  std::string message;     // for the player: what happened
  std::string backupPath;  // the copy of the progress as it was before; empty for an in-memory store
};
// Checks the code in full, then keeps a copy of the store beside it and replaces the store's
// contents in one transaction. A bad code changes nothing.
SaveImport importSaveCode(bc::KeyValueStore& store, std::string_view code);

}  // namespace brine
