#pragma once

// Converting a cell value into the type a column schema declares. Each
// coercion gives the converted value or a message saying why it cannot.

#include <expected>
#include <string>
#include <string_view>
#include <variant>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::schema {

struct CoercedNull {
  friend bool operator==(CoercedNull, CoercedNull) = default;
};

// Number, text, boolean or null.
using CoercedValue = std::variant<double, std::string, bool, CoercedNull>;

using Coerced = std::expected<CoercedValue, std::string>;

Coerced coerce_to_string(const value::CellValue& value);
Coerced coerce_to_number(const value::CellValue& value);
Coerced coerce_to_boolean(const value::CellValue& value);
// A number, or a date-like text kept as text.
Coerced coerce_to_date(const value::CellValue& value);
Coerced coerce_to_null(const value::CellValue& value);
Coerced coerce_to_currency(const value::CellValue& value);
// 1 is 100%.
Coerced coerce_to_percentage(const value::CellValue& value);
Coerced coerce_to_integer(const value::CellValue& value);
// A fraction of a day.
Coerced coerce_to_time(const value::CellValue& value);

// The text without blanks and the currency signs $ £ ¥ ₩ € ₹ ₽ and ",".
std::string strip_number_decorations(std::string_view text);

}  // namespace zem::schema
