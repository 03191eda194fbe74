#include "compute/core/crates/types/value-types/src/cell_value.hpp"

#include <cmath>

#include <fmt/format.h>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/display.hpp"
#include "platform/base/src/fatal_fault.hpp"
#include "platform/base/src/number_text.hpp"

namespace zem::value {
namespace {

bool same_text(const SharedText& a, const SharedText& b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return *a == *b;
}

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

void write_quoted_debug(std::string_view text, std::string& out) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

}  // namespace

bool operator==(const ErrorValue& a, const ErrorValue& b) {
  return a.kind == b.kind && same_text(a.message, b.message);
}

bool operator==(const CellValue& a, const CellValue& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case CellValue::Kind::Text:
      return same_text(*a.as_text(), *b.as_text());
    case CellValue::Kind::Array: {
      const auto& x = *a.as_array();
      const auto& y = *b.as_array();
      return x == y || *x == *y;
    }
    default:
      return a.v_ == b.v_;
  }
}

CellValue CellValue::text(std::string_view text) {
  return CellValue(Variant(std::in_place_index<1>, std::make_shared<const std::string>(text)));
}

CellValue CellValue::text(SharedText text) {
  if (!text) fatal("CellValue::text: null text");
  return CellValue(Variant(std::in_place_index<1>, std::move(text)));
}

CellValue CellValue::error(CellErrorKind kind, std::optional<std::string_view> message) {
  SharedText shared = message ? std::make_shared<const std::string>(*message) : nullptr;
  return CellValue(Variant(std::in_place_index<3>, ErrorValue{kind, std::move(shared)}));
}

CellValue CellValue::array(std::vector<CellValue> data, std::size_t cols) {
  return from_array(std::make_shared<const CellArray>(std::move(data), cols));
}

CellValue CellValue::array_from_rows(std::vector<std::vector<CellValue>> rows) {
  auto array = cell_array_from_rows(std::move(rows));
  if (!array) fatal("CellArray::new: invalid shape: " + array.error().debug_text());
  return from_array(std::make_shared<const CellArray>(std::move(*array)));
}

CellValue CellValue::column(std::vector<CellValue> values) {
  const std::size_t cols = values.empty() ? 0 : 1;
  return array(std::move(values), cols);
}

CellValue CellValue::from_array(SharedArray array) {
  if (!array) fatal("CellValue::from_array: null array");
  return CellValue(Variant(std::in_place_index<5>, std::move(array)));
}

void write_cell_literal(const CellValue& value, std::string& out) {
  std::visit(Overloaded{
                 [&](double x) { out += format_number_general(x); },
                 [&](const SharedText& text) { out += *text; },
                 [&](bool b) { out += b ? "TRUE" : "FALSE"; },
                 [&](const ErrorValue& e) { out += error_kind_literal(e.kind); },
                 [&](NullValue) {},
                 [&](const SharedArray& array) {
                   out += '{';
                   for (std::size_t r = 0; r < array->rows(); ++r) {
                     if (r > 0) out += ';';
                     const auto row = array->row(r);
                     for (std::size_t c = 0; c < row.size(); ++c) {
                       if (c > 0) out += ',';
                       write_cell_literal(row[c], out);
                     }
                   }
                   out += '}';
                 },
             },
             value.variant());
}

std::string cell_literal(const CellValue& value) {
  std::string out;
  write_cell_literal(value, out);
  return out;
}

void write_debug_text(const CellValue& value, std::string& out) {
  std::visit(Overloaded{
                 [&](double x) {
                   out += "Number(";
                   if (std::isfinite(x)) {
                     zem::num::append_positional_double(out, x, true);
                   } else {
                     out += std::isnan(x) ? "NaN" : (x > 0 ? "inf" : "-inf");
                   }
                   out += ')';
                 },
                 [&](const SharedText& text) {
                   out += "Text(";
                   write_quoted_debug(*text, out);
                   out += ')';
                 },
                 [&](bool b) { out += b ? "Boolean(true)" : "Boolean(false)"; },
                 [&](const ErrorValue& e) {
                   out += fmt::format("Error({}, ", error_kind_name(e.kind));
                   if (e.message) {
                     out += "Some(";
                     write_quoted_debug(*e.message, out);
                     out += ')';
                   } else {
                     out += "None";
                   }
                   out += ')';
                 },
                 [&](NullValue) { out += "Null"; },
                 [&](const SharedArray& array) {
                   out += "Array(CellArray { data: [";
                   bool first = true;
                   for (const auto& element : array->data()) {
                     if (!first) out += ", ";
                     first = false;
                     write_debug_text(element, out);
                   }
                   out += fmt::format("], cols: {} }})", array->cols());
                 },
             },
             value.variant());
}

std::string debug_text(const CellValue& value) {
  std::string out;
  write_debug_text(value, out);
  return out;
}

}  // namespace zem::value
