#pragma once

// Reading arguments as numbers, finishing numeric results and writing numbers
// into messages, shared by the library's functions.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "compute/core/crates/compute-functions/src/registry.hpp"

namespace zem::fn {

// Argument i as a number (past the end reads as Empty, 0): booleans 1 and 0,
// texts as value::number_from_text. Fails with the error argument itself, or #VALUE!
// without message for arrays and unreadable texts.
std::expected<double, value::CellValue> coerce_number_arg(Args args, std::size_t i);

// Argument i as text (past the end reads as Empty, ""): numbers in their
// general display, booleans "TRUE"/"FALSE". Fails with the error argument
// itself, or #VALUE! without message for arrays.
std::expected<std::string, value::CellValue> coerce_to_text(Args args, std::size_t i);

// A position or count: truncated toward zero, negatives 0, 2^64 and beyond
// 2^64-1, NaN 0.
std::uint64_t to_count(double x);

// Truncated toward zero and clamped to the 32-bit range; NaN gives 0.
std::int32_t to_int32(double x);

// The first error value among the arguments, in order.
const value::CellValue* first_error(Args args);

// A computed result: not finite gives #NUM! without message; -0 gives 0.
value::CellValue finish_number(double x);

// Shortest round-trip digits, never an exponent, a whole value without ".0";
// "NaN", "inf", "-inf".
std::string message_number(double x);

template <class... A>
value::CellValue error_message(value::CellErrorKind kind, fmt::format_string<A...> format, A&&... args) {
  return value::CellValue::error(kind, fmt::format(format, std::forward<A>(args)...));
}

}  // namespace zem::fn
