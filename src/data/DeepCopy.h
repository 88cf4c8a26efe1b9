#pragma once
// Independent copies of game records. The records are plain values (vectors and strings), so a
// copy already shares nothing with its source; this says so where a working copy is taken and
// refuses a pointer, which would share.
#include <type_traits>

namespace brine {

template <class T>
T DeepCopy(const T& item) {
  static_assert(!std::is_pointer_v<T>,
                "a raw pointer cannot be deep-copied: hold the record by value");
  static_assert(std::is_copy_constructible_v<T>, "DeepCopy needs a copyable value type");
  return item;
}

}  // namespace brine
