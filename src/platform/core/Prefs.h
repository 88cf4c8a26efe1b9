#pragma once
// The persistent key-value store as the game sees it: integers and texts under case-sensitive
// keys, read with a default. The runtime plugs in the SQLite store; without one (unit tests)
// values live in memory for the run.
#include <string>
#include <string_view>

namespace bc {

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  virtual int getInt(std::string_view key, int fallback) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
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
// Empties the in-memory store (tests).
void resetMemory();
}  // namespace Prefs

}  // namespace bc
