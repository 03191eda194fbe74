#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compute/core/crates/types/value-types/src/cell_error_kind.hpp"

namespace zem::value {

class CellArray;

// Immutable shared buffers; copies share them through atomic reference counts.
using SharedText = std::shared_ptr<const std::string>;
using SharedArray = std::shared_ptr<const CellArray>;

struct ErrorValue {
  CellErrorKind kind;
  SharedText message;  // null when the error has no message

  friend bool operator==(const ErrorValue& a, const ErrorValue& b);
};

struct NullValue {
  friend bool operator==(NullValue, NullValue) = default;
};

// The one value type of the engine. Small and of fixed size; never changed in place.
class CellValue {
 public:
  // The alternatives' order is the variant order the rest of the engine matches on.
  enum class Kind : std::uint8_t { Number, Text, Boolean, Error, Null, Array };
  using Variant = std::variant<double, SharedText, bool, ErrorValue, NullValue, SharedArray>;

  CellValue() : v_(NullValue{}) {}

  static CellValue number(double x) { return CellValue(Variant(std::in_place_index<0>, x)); }
  static CellValue text(std::string_view text);
  static CellValue text(SharedText text);
  static CellValue boolean(bool b) { return CellValue(Variant(std::in_place_index<2>, b)); }
  static CellValue error(CellErrorKind kind, std::optional<std::string_view> message = std::nullopt);
  static CellValue null() { return CellValue(); }
  // Checked like the CellArray constructor; a bad shape is a broken invariant.
  static CellValue array(std::vector<CellValue> data, std::size_t cols);
  static CellValue array_from_rows(std::vector<std::vector<CellValue>> rows);
  // n rows, one column.
  static CellValue column(std::vector<CellValue> values);
  static CellValue from_array(SharedArray array);

  Kind kind() const { return Kind(v_.index()); }
  const Variant& variant() const { return v_; }

  const double* as_number() const { return std::get_if<0>(&v_); }
  const SharedText* as_text() const { return std::get_if<1>(&v_); }
  const bool* as_boolean() const { return std::get_if<2>(&v_); }
  const ErrorValue* as_error() const { return std::get_if<3>(&v_); }
  bool is_null() const { return v_.index() == 4; }
  const SharedArray* as_array() const { return std::get_if<5>(&v_); }

  friend bool operator==(const CellValue& a, const CellValue& b);

 private:
  explicit CellValue(Variant v) : v_(std::move(v)) {}
  Variant v_;
};

// Display text: General numbers, texts as they are, TRUE/FALSE, error literals
// (messages not shown), "" for Null, {a,b;c,d} for arrays.
void write_cell_literal(const CellValue& value, std::string& out);
std::string cell_literal(const CellValue& value);

// Diagnostic text naming the variant: Number(1.0), Text("a"), Error(Na, None), ...
void write_debug_text(const CellValue& value, std::string& out);
std::string debug_text(const CellValue& value);

}  // namespace zem::value
