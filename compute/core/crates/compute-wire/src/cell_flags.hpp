#pragma once

// The flags word of a rendered cell, and the number a cell record carries.

#include <cstdint>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::wire {

namespace cell_flag {
inline constexpr std::uint16_t kEmpty = 0;
inline constexpr std::uint16_t kNumber = 1;  // arrays too
inline constexpr std::uint16_t kText = 2;
inline constexpr std::uint16_t kBoolean = 3;
inline constexpr std::uint16_t kError = 4;
inline constexpr std::uint16_t kFormula = 0x08;
inline constexpr std::uint16_t kComment = 0x10;
inline constexpr std::uint16_t kSparkline = 0x20;
inline constexpr std::uint16_t kHyperlink = 0x40;
inline constexpr std::uint16_t kProjected = 0x100;
inline constexpr std::uint16_t kCfVisual = 0x400;
}  // namespace cell_flag

std::uint16_t value_kind_flag(const value::CellValue& value);
// The number; 1 or 0 for a boolean; NaN for anything else.
double wire_number(const value::CellValue& value);

}  // namespace zem::wire
