#pragma once

// Numbers read from the document into integer fields: the fraction is
// dropped and the value saturates at the field's bounds; NaN gives 0.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

template <class Int>
Int saturating_from_number(double number) {
  if (std::isnan(number)) return 0;
  const double truncated = std::trunc(number);
  if (truncated <= double(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (truncated >= double(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return Int(truncated);
}

inline std::uint32_t count_from_number(double number) { return saturating_from_number<std::uint32_t>(number); }

// A map entry's number as a count; none when the entry is missing or no number.
inline std::optional<std::uint32_t> read_count(const ydoc::Txn& txn, ydoc::MapRef map, std::string_view key) {
  if (auto number = txn.get(map, key).number()) return count_from_number(*number);
  return std::nullopt;
}

}  // namespace zem::core::store
