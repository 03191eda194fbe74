#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compute/core/crates/compute-document/src/cell_value_codec.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"

namespace zem::doc {
namespace {

using value::CellErrorKind;
using value::CellValue;

TEST(CellValueCodec, StoresEachKindAsItsDocumentValue) {
  struct Case {
    CellValue value;
    ydoc::Any stored;
  };
  const Case cases[] = {
      {CellValue::number(1.5), 1.5},
      {CellValue::text("hello"), "hello"},
      {CellValue::boolean(true), true},
      {CellValue::error(CellErrorKind::Div0, "why"), "#DIV/0!"},
      {CellValue::error(CellErrorKind::Circ), "#REF!"},
      {CellValue::error(CellErrorKind::GettingData), "#GETTING_DATA"},
      {CellValue::null(), ydoc::Null{}},
      {CellValue::array_from_rows({{CellValue::number(1), CellValue::text("a")}}), "{1,a}"},
  };
  for (const auto& c : cases) EXPECT_EQ(cell_value_to_doc(c.value), c.stored) << value::debug_text(c.value);
}

TEST(CellValueCodec, ReadsStoredValuesBack) {
  struct Case {
    std::string name;
    std::optional<ydoc::Any> stored;  // none: no "v" entry
    CellValue value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"missing", std::nullopt, CellValue::null()},
      {"null", ydoc::Null{}, CellValue::null()},
      {"undefined", ydoc::Undefined{}, CellValue::null()},
      {"number", 42.0, CellValue::number(42)},
      {"negative zero", -0.0, CellValue::number(0)},
      {"infinity", inf, CellValue::error(CellErrorKind::Num)},
      {"nan", std::nan(""), CellValue::error(CellErrorKind::Num)},
      {"boolean", false, CellValue::boolean(false)},
      {"error literal", "#n/a", CellValue::error(CellErrorKind::Na)},
      {"error literal in other case", "#Div/0!", CellValue::error(CellErrorKind::Div0)},
      {"text", "#N/A ", CellValue::text("#N/A ")},
      {"big integer", ydoc::BigInt{5}, CellValue::null()},
      {"plain list", ydoc::AnyArray{1.0}, CellValue::null()},
  };
  DocHandles handles = create_doc_schema();
  auto txn = handles.doc->write();
  for (const auto& c : cases) {
    ydoc::MapRef cell = txn.insert_map(handles.roots.sheets, c.name);
    if (c.stored) txn.set(cell, value_key, *c.stored);
    const CellValue read = read_cell_value(txn, cell);
    EXPECT_EQ(read, c.value) << c.name << ": " << value::debug_text(read);
    if (const double* number = read.as_number()) EXPECT_FALSE(std::signbit(*number)) << c.name;
  }
  ydoc::MapRef shared = txn.insert_map(handles.roots.sheets, "shared");
  txn.insert_map(shared, value_key);
  EXPECT_EQ(read_cell_value(txn, shared), CellValue::null());
}

}  // namespace
}  // namespace zem::doc
