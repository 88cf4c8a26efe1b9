/*
 * Forwards each free Prefs call to the backend set by setBackend, or to a process-wide in-memory
 * map while none is set. The pointer is read on each call, so a swap takes effect at once and no
 * values are carried across. A Batch instead stays with the backend it started on.
 */
#include "platform/core/Prefs.h"

#include <exception>
#include <map>
#include <variant>

namespace bc {
namespace {
class MemoryPrefs final : public PrefsBackend {
 public:
  // Never converts: a key holding text gives the fallback, even when the text is "12".
  int getInt(std::string_view key, int fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
  }
  void setInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
  // Unlike getInt, this converts: after setInt("k", 7) it returns "7", not the fallback.
  std::string getString(std::string_view key, std::string_view fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::to_string(std::get<int>(it->second));
  }
  void setString(std::string_view key, std::string_view value) override { values_[std::string(key)] = std::string(value); }
  bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void reset() { values_.clear(); }

 private:
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

MemoryPrefs& memory() {
  static MemoryPrefs m;
  return m;
}
PrefsBackend* gBackend = nullptr;
}  // namespace

namespace Prefs {
void setBackend(PrefsBackend* b) { gBackend = b; }
PrefsBackend& backend() { return gBackend ? *gBackend : memory(); }
int getInt(std::string_view key, int fallback) { return backend().getInt(key, fallback); }
void setInt(std::string_view key, int value) { backend().setInt(key, value); }
std::string getString(std::string_view key, std::string_view fallback) { return backend().getString(key, fallback); }
void setString(std::string_view key, std::string_view value) { backend().setString(key, value); }
bool hasKey(std::string_view key) { return backend().hasKey(key); }
SaveProblem saveProblem() { return backend().saveProblem(); }
void acknowledgeSaveProblem() { backend().acknowledgeSaveProblem(); }
Batch::Batch() : backend_(backend()), exceptionsAtStart_(std::uncaught_exceptions()) { backend_.beginGroup(); }
// Compares counts instead of testing for zero, so a batch opened in a destructor during unwinding
// still keeps its writes: 1 at the start and 1 at the end means nothing new was thrown.
Batch::~Batch() { backend_.endGroup(std::uncaught_exceptions() == exceptionsAtStart_); }
void resetMemory() { memory().reset(); }
}  // namespace Prefs

}  // namespace bc
