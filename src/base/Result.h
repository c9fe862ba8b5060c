// The result type of operations that can fail: a value, or an error text saying what went wrong.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace base {

// For operations whose failure the caller must handle.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose, `return value;`
  static Result Fail(std::string error) {
    Result r;
    r.error_ = std::move(error);
    return r;
  }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  const T& Value() const& { return *value_; }
  T& Value() & { return *value_; }
  T&& Value() && { return std::move(*value_); }
  const T& operator*() const& { return *value_; }
  T& operator*() & { return *value_; }
  const T* operator->() const { return &*value_; }
  const std::string& Error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace base
