#include "compute/core/crates/compute-functions/src/helpers/values.hpp"

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/number_parse.hpp"

namespace zem::fn {

using value::CellErrorKind;
using value::CellValue;

std::vector<CellValue> flatten_values(Args args) {
  std::size_t count = 0;
  for (const CellValue& v : args) count += array_element_refs(v).size();
  std::vector<CellValue> out;
  out.reserve(count);
  for (const CellValue& v : args) {
    for (const CellValue& element : array_element_refs(v)) out.push_back(element);
  }
  return out;
}

std::span<const CellValue> array_element_refs(const CellValue& v) {
  if (const auto* array = v.as_array()) return (*array)->data();
  return {&v, 1};
}

std::expected<std::vector<double>, CellErrorKind> collect_numbers(Args values) {
  std::vector<double> numbers;
  for (const CellValue& v : values) {
    if (const double* x = v.as_number()) numbers.push_back(*x);
    if (const auto* e = v.as_error()) return std::unexpected(e->kind);
  }
  return numbers;
}

std::expected<std::vector<double>, CellErrorKind> collect_numbers_coercing_text(Args values) {
  std::vector<double> numbers;
  for (const CellValue& v : values) {
    switch (v.kind()) {
      case CellValue::Kind::Number: numbers.push_back(*v.as_number()); break;
      case CellValue::Kind::Boolean: numbers.push_back(*v.as_boolean() ? 1 : 0); break;
      case CellValue::Kind::Error: return std::unexpected(v.as_error()->kind);
      case CellValue::Kind::Text: {
        const std::string& text = **v.as_text();
        if (auto x = num::parse_standard(value::trim_unicode_space(text))) {
          numbers.push_back(*x);
        } else if (!text.empty()) {
          numbers.push_back(0);
        }
        break;
      }
      default: break;
    }
  }
  return numbers;
}

}  // namespace zem::fn
