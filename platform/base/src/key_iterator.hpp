#pragma once

// Walks the entries of a table yielding only their keys, for the sets that
// are tables of entries underneath.

#include <cstddef>

namespace zem {

template <class EntryIterator, class Key>
class KeyIterator {
 public:
  using value_type = Key;
  using difference_type = std::ptrdiff_t;
  KeyIterator() = default;
  explicit KeyIterator(EntryIterator at) : at_(at) {}
  const Key& operator*() const { return at_->key; }
  const Key* operator->() const { return &at_->key; }
  KeyIterator& operator++() {
    ++at_;
    return *this;
  }
  KeyIterator operator++(int) {
    KeyIterator before = *this;
    ++at_;
    return before;
  }
  friend bool operator==(const KeyIterator&, const KeyIterator&) = default;

 private:
  EntryIterator at_;
};

}  // namespace zem
