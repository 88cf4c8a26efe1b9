#pragma once
// Independent copies of game records. The records are plain values (vectors and strings), so a
// copy already shares nothing with its source; the overloads below extend that to the holders a
// caller may keep a record in, where an empty holder copies to an empty one.
#include <memory>
#include <optional>
#include <type_traits>

namespace brine {

template <class T>
T DeepCopy(const T& item) {
  static_assert(!std::is_pointer_v<T>,
                "a raw pointer cannot be deep-copied: hold the record by value");
  static_assert(std::is_copy_constructible_v<T>, "DeepCopy needs a copyable value type");
  return item;
}

template <class T>
std::optional<T> DeepCopy(const std::optional<T>& item) {
  if (!item) return std::nullopt;
  return DeepCopy(*item);
}

template <class T>
std::unique_ptr<T> DeepCopy(const std::unique_ptr<T>& item) {
  if (!item) return nullptr;
  return std::make_unique<T>(DeepCopy(*item));
}

template <class T>
std::shared_ptr<T> DeepCopy(const std::shared_ptr<T>& item) {
  if (!item) return nullptr;
  return std::make_shared<T>(DeepCopy(*item));
}

}  // namespace brine
