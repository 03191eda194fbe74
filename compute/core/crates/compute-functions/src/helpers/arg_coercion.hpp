#pragma once

// Reading arguments as numbers, finishing numeric results and writing numbers
// into messages, shared by the library's functions.

#include <cstddef>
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
