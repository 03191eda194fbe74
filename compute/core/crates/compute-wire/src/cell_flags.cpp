#include "compute/core/crates/compute-wire/src/cell_flags.hpp"

#include <limits>

namespace zem::wire {

std::uint16_t value_kind_flag(const value::CellValue& value) {
  using Kind = value::CellValue::Kind;
  switch (value.kind()) {
    case Kind::Number:
    case Kind::Array: return cell_flag::kNumber;
    case Kind::Text: return cell_flag::kText;
    case Kind::Boolean: return cell_flag::kBoolean;
    case Kind::Error: return cell_flag::kError;
    case Kind::Null: break;
  }
  return cell_flag::kEmpty;
}

double wire_number(const value::CellValue& value) {
  if (const double* x = value.as_number()) return *x;
  if (const bool* b = value.as_boolean()) return *b ? 1.0 : 0.0;
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace zem::wire
