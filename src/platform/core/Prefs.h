#pragma once
// The persistent key-value store as the game sees it: integers and texts under case-sensitive
// keys, read with a default. The runtime plugs in the SQLite store; without one (unit tests)
// values live in memory for the run.
#include <string>
#include <string_view>

namespace bc {

// What the player should be told about saving in this run; kind None when all is well.
struct SaveProblem {
  enum class Kind { None, NotSaving, Restored };
  Kind kind = Kind::None;
  std::string file;    // the save file concerned
  std::string keptAs;  // Restored: where the damaged file was kept
  std::string reason;  // one line, for the log and the notice's fine print
};

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  virtual int getInt(std::string_view key, int fallback) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  // Writes between beginGroup and endGroup land together or not at all; groups nest, and the
  // outermost one commits. endGroup(false) abandons the group's writes.
  virtual void beginGroup() {}
  virtual void endGroup(bool keep) { (void)keep; }
  virtual SaveProblem saveProblem() const { return {}; }
  // The player has been told: saveProblem() reads None until something new goes wrong.
  virtual void acknowledgeSaveProblem() {}
};

namespace Prefs {
// Null puts back the in-memory store.
void setBackend(PrefsBackend* backend);
PrefsBackend& backend();
int getInt(std::string_view key, int fallback = 0);
void setInt(std::string_view key, int value);
std::string getString(std::string_view key, std::string_view fallback = "");
void setString(std::string_view key, std::string_view value);
bool hasKey(std::string_view key);
SaveProblem saveProblem();
void acknowledgeSaveProblem();

// One game action's writes as one group: every write made while a Batch lives lands in one
// commit, or none does. A batch left by an exception abandons its writes.
class Batch {
 public:
  Batch();
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

 private:
  PrefsBackend& backend_;
  int exceptionsAtStart_;
};

template <typename Writes>
decltype(auto) transaction(Writes&& writes) {
  Batch batch;
  return writes();
}
// Empties the in-memory store (tests).
void resetMemory();
}  // namespace Prefs

}  // namespace bc
