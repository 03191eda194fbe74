#include "compute/core/crates/compute-functions/src/helpers/equality.hpp"

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "platform/base/src/ascii.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::fn {

using value::CellValue;

namespace {

// Each character by its own lower-case mapping, without context rules.
std::u32string char_lower(std::string_view text) {
  std::u32string out;
  for (char32_t c : unicode::code_points(text)) unicode::append_char_lower(out, c);
  return out;
}

bool texts_equal_ignore_case(std::string_view a, std::string_view b) {
  if (unicode::is_ascii(a) && unicode::is_ascii(b)) return text::equals_ignoring_ascii_case(a, b);
  return char_lower(a) == char_lower(b);
}

}  // namespace

bool values_equal_ignore_case(const CellValue& a, const CellValue& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case CellValue::Kind::Number: return *a.as_number() == *b.as_number();
    case CellValue::Kind::Text: return texts_equal_ignore_case(**a.as_text(), **b.as_text());
    case CellValue::Kind::Boolean: return *a.as_boolean() == *b.as_boolean();
    case CellValue::Kind::Error: return a.as_error()->kind == b.as_error()->kind;
    case CellValue::Kind::Null: return true;
    case CellValue::Kind::Array: {
      const value::CellArray& x = **a.as_array();
      const value::CellArray& y = **b.as_array();
      if (x.cols() != y.cols() || x.data().size() != y.data().size()) return false;
      for (std::size_t i = 0; i < x.data().size(); ++i) {
        if (!values_equal_ignore_case(x.data()[i], y.data()[i])) return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace zem::fn
