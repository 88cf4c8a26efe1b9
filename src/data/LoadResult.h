#pragma once
// The outcome of reading something from outside: the value, or one message saying why not.
#include <string>
#include <utility>
#include <variant>

namespace brine {

// A value or the reason there is none.
template <class T>
class LoadResult {
 public:
  static LoadResult success(T value) { return LoadResult(std::move(value)); }
  static LoadResult failure(std::string message) { return LoadResult(Error{std::move(message)}); }

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }
  // Only when ok().
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  // Empty when ok().
  const std::string& error() const {
    static const std::string none;
    return ok() ? none : std::get<Error>(state_).message;
  }

 private:
  struct Error {
    std::string message;
  };
  explicit LoadResult(T value) : state_(std::move(value)) {}
  explicit LoadResult(Error error) : state_(std::move(error)) {}
  std::variant<T, Error> state_;
};

}  // namespace brine
