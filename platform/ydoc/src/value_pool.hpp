#pragma once

// The plain values of the document's items, 16 bytes each: numbers, booleans,
// null and undefined in the slot itself, strings as a span of one text arena,
// and the rarer kinds (big integers, bytes, arrays, maps) as values of their
// own. A sheet's millions of numbers and identity strings then cost no heap
// block each. Collected values leave their text behind until the document
// is rebuilt, as their slots stay behind.

#include <cstddef>
#include <cstdint>

#include "platform/ydoc/src/any.hpp"
#include "platform/ydoc/src/chunked_vector.hpp"
#include "platform/ydoc/src/text_arena.hpp"

namespace zem::ydoc::detail {

class ValuePool {
 public:
  using value_type = Any;

  size_t size() const { return slots_.size(); }
  void push_back(Any value);
  // A copy of value `i`.
  Any operator[](size_t i) const;
  // Value `i` becomes undefined (its item was collected).
  void clear(size_t i) { slots_[i] = Slot{}; }

 private:
  enum class Tag : uint8_t { Undefined, Null, False, True, Number, String, Other };
  struct Slot {
    uint64_t payload = 0;  // a number's bits, a string's arena position, another kind's index
    uint32_t length = 0;   // a string's length
    Tag tag = Tag::Undefined;
  };

  ChunkedVector<Slot> slots_;
  TextArena text_;
  ChunkedVector<Any> others_;
};

}  // namespace zem::ydoc::detail
