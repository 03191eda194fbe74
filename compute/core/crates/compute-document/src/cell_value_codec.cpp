#include "compute/core/crates/compute-document/src/cell_value_codec.hpp"

#include <cmath>

namespace zem::doc {

using value::CellValue;

ydoc::Any cell_value_to_doc(const CellValue& value) {
  switch (value.kind()) {
    case CellValue::Kind::Number: return *value.as_number();
    case CellValue::Kind::Text: return std::string(**value.as_text());
    case CellValue::Kind::Boolean: return *value.as_boolean();
    case CellValue::Kind::Error: return std::string(value::error_kind_literal(value.as_error()->kind));
    case CellValue::Kind::Null: return ydoc::Null{};
    case CellValue::Kind::Array: return value::cell_literal(value);
  }
  return ydoc::Null{};
}

CellValue cell_value_from_plain(const ydoc::Any& stored) {
  if (const auto* text = std::get_if<std::string>(&stored.value)) {
    if (auto kind = value::error_kind_from_literal(*text)) return CellValue::error(*kind);
    return CellValue::text(*text);
  }
  if (const auto* number = std::get_if<double>(&stored.value)) {
    if (!std::isfinite(*number)) return CellValue::error(value::CellErrorKind::Num);
    return CellValue::number(*number == 0 ? 0.0 : *number);
  }
  if (const auto* boolean = std::get_if<bool>(&stored.value)) return CellValue::boolean(*boolean);
  return CellValue::null();
}

CellValue read_cell_value(const ydoc::Txn& txn, ydoc::MapRef cell) {
  const ydoc::Value stored = txn.get(cell, value_key);
  if (const ydoc::Any* plain = stored.plain()) return cell_value_from_plain(*plain);
  return CellValue::null();
}

}  // namespace zem::doc
