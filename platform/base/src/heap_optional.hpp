#pragma once

// An optional value kept on the heap: an absent one costs one pointer. For
// records held by the million whose field is mostly absent (a snapshot's cell
// formulas), where std::optional would carry the value's whole size in every
// record. Copies are deep, and it reads, assigns and compares like
// std::optional.

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace zem {

template <class T>
class HeapOptional {
 public:
  HeapOptional() = default;
  HeapOptional(std::nullopt_t) {}  // NOLINT: as std::optional
  HeapOptional(const HeapOptional& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  HeapOptional(HeapOptional&&) noexcept = default;
  HeapOptional(std::optional<T> other) {  // NOLINT: as std::optional
    if (other) value_ = std::make_unique<T>(std::move(*other));
  }
  template <class U>
    requires(!std::same_as<std::remove_cvref_t<U>, HeapOptional> &&
             !std::same_as<std::remove_cvref_t<U>, std::optional<T>> &&
             !std::same_as<std::remove_cvref_t<U>, std::nullopt_t> && std::constructible_from<T, U &&>)
  HeapOptional(U&& value) : value_(std::make_unique<T>(std::forward<U>(value))) {}  // NOLINT: as std::optional

  HeapOptional& operator=(const HeapOptional& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  HeapOptional& operator=(HeapOptional&&) noexcept = default;

  bool has_value() const { return value_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }

  template <class... Args>
  T& emplace(Args&&... args) {
    value_ = std::make_unique<T>(std::forward<Args>(args)...);
    return *value_;
  }
  void reset() { value_.reset(); }

  operator std::optional<T>() const& {  // NOLINT: hands over as std::optional
    return value_ ? std::optional<T>(*value_) : std::nullopt;
  }
  operator std::optional<T>() && {  // NOLINT: hands over as std::optional
    return value_ ? std::optional<T>(std::move(*value_)) : std::nullopt;
  }

  friend bool operator==(const HeapOptional& a, const HeapOptional& b) {
    return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
  }
  friend bool operator==(const HeapOptional& a, const std::optional<T>& b) {
    return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
  }
  friend bool operator==(const HeapOptional& a, std::nullopt_t) { return !a.has_value(); }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace zem
