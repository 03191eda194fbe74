#include "domain-types/src/identity_formula_json.hpp"

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"
#include "platform/json/src/uuid_codec.hpp"

namespace {

// Row and column identities are bare 128-bit values; they travel as UUID
// text like cell identities.
struct LineIdText {
  zem::cell::u128 value = 0;
  LineIdText() = default;
  explicit LineIdText(zem::cell::u128 v) : value(v) {}
};

struct LineIdCodec {
  using Text = zem::json::UuidCodec<LineIdText>;
  template <class In>
  static bool read(In& in, zem::parser::LineId& id) {
    LineIdText text;
    if (!Text::read(in, text)) return false;
    id = text.value;
    return true;
  }
  template <class Out>
  static bool write(const Out& out, const zem::parser::LineId& id) {
    return Text::write(out, LineIdText(id));
  }
};

using CellIdCodec = zem::json::UuidCodec<zem::cell::CellId>;
// Written only for a whole row or column on another sheet than the formula's.
using LineSheetCodec = zem::json::UuidCodec<std::optional<zem::cell::SheetId>>;

}  // namespace

ZEM_JSON_RECORD(zem::parser::identity_ref::Cell, "IdentityCellRef", field<&Self::id, CellIdCodec>("id"),
                field<&Self::row_absolute>("row_absolute"), field<&Self::col_absolute>("col_absolute"));
ZEM_JSON_RECORD(zem::parser::identity_ref::Range, "IdentityRangeRef", field<&Self::start_id, CellIdCodec>("start_id"),
                field<&Self::end_id, CellIdCodec>("end_id"), field<&Self::start_row_absolute>("start_row_absolute"),
                field<&Self::start_col_absolute>("start_col_absolute"),
                field<&Self::end_row_absolute>("end_row_absolute"), field<&Self::end_col_absolute>("end_col_absolute"));
ZEM_JSON_RECORD(zem::parser::identity_ref::FullRow, "IdentityFullRowRef", field<&Self::row_id, LineIdCodec>("row_id"),
                field<&Self::absolute>("absolute"), field<&Self::sheet_id, LineSheetCodec>("sheet_id", dflt));
ZEM_JSON_RECORD(zem::parser::identity_ref::RowRange, "IdentityRowRangeRef",
                field<&Self::start_row_id, LineIdCodec>("start_row_id"),
                field<&Self::end_row_id, LineIdCodec>("end_row_id"), field<&Self::start_absolute>("start_absolute"),
                field<&Self::end_absolute>("end_absolute"), field<&Self::sheet_id, LineSheetCodec>("sheet_id", dflt));
ZEM_JSON_RECORD(zem::parser::identity_ref::FullCol, "IdentityFullColRef", field<&Self::col_id, LineIdCodec>("col_id"),
                field<&Self::absolute>("absolute"), field<&Self::sheet_id, LineSheetCodec>("sheet_id", dflt));
ZEM_JSON_RECORD(zem::parser::identity_ref::ColRange, "IdentityColRangeRef",
                field<&Self::start_col_id, LineIdCodec>("start_col_id"),
                field<&Self::end_col_id, LineIdCodec>("end_col_id"), field<&Self::start_absolute>("start_absolute"),
                field<&Self::end_absolute>("end_absolute"), field<&Self::sheet_id, LineSheetCodec>("sheet_id", dflt));
ZEM_JSON_EXTERNAL_UNION(zem::parser::IdentityFormulaRef, "IdentityFormulaRef", newtype("Cell"), newtype("Range"),
                        newtype("FullRow"), newtype("RowRange"), newtype("FullCol"), newtype("ColRange"));
ZEM_JSON_RECORD(zem::parser::IdentityFormula, "IdentityFormula", field<&Self::template_text>("template"),
                field<&Self::refs>("refs"), field<&Self::is_dynamic_array>("is_dynamic_array"),
                field<&Self::is_volatile>("is_volatile"));

namespace zem::domain {

std::expected<std::string, json::JsonError> identity_formula_to_json_string(const parser::IdentityFormula& formula) {
  return json::to_json_text(formula);
}

std::expected<parser::IdentityFormula, json::JsonError> identity_formula_from_str(std::string_view text) {
  return json::from_json_str<parser::IdentityFormula>(text);
}

}  // namespace zem::domain
