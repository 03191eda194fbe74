#include "compute/core/crates/compute-document/src/identity_refs.hpp"

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"
#include "platform/json/src/uuid_codec.hpp"

namespace {

using zem::parser::LineId;

// Row and column identities are bare 128-bit numbers; they travel as UUID text
// like cell identities.
struct LineIdText {
  LineId value = 0;
  LineIdText() = default;
  explicit LineIdText(LineId v) : value(v) {}
};

struct LineIdCodec {
  using Text = zem::json::UuidCodec<LineIdText>;
  template <class In>
  static bool read(In& in, LineId& id) {
    LineIdText text;
    if (!Text::read(in, text)) return false;
    id = text.value;
    return true;
  }
  template <class Out>
  static bool write(const Out& out, const LineId& id) {
    return Text::write(out, LineIdText(id));
  }
};

using CellIdCodec = zem::json::UuidCodec<zem::cell::CellId>;

}  // namespace

namespace ref = zem::parser::identity_ref;

ZEM_JSON_RECORD(ref::Cell, "IdentityCellRef",
                field<&Self::id, CellIdCodec>("id"),
                field<&Self::row_absolute>("row_absolute"),
                field<&Self::col_absolute>("col_absolute"));

ZEM_JSON_RECORD(ref::Range, "IdentityRangeRef",
                field<&Self::start_id, CellIdCodec>("start_id"),
                field<&Self::end_id, CellIdCodec>("end_id"),
                field<&Self::start_row_absolute>("start_row_absolute"),
                field<&Self::start_col_absolute>("start_col_absolute"),
                field<&Self::end_row_absolute>("end_row_absolute"),
                field<&Self::end_col_absolute>("end_col_absolute"));

ZEM_JSON_RECORD(ref::FullRow, "IdentityFullRowRef",
                field<&Self::row_id, LineIdCodec>("row_id"),
                field<&Self::absolute>("absolute"));

ZEM_JSON_RECORD(ref::RowRange, "IdentityRowRangeRef",
                field<&Self::start_row_id, LineIdCodec>("start_row_id"),
                field<&Self::end_row_id, LineIdCodec>("end_row_id"),
                field<&Self::start_absolute>("start_absolute"),
                field<&Self::end_absolute>("end_absolute"));

ZEM_JSON_RECORD(ref::FullCol, "IdentityFullColRef",
                field<&Self::col_id, LineIdCodec>("col_id"),
                field<&Self::absolute>("absolute"));

ZEM_JSON_RECORD(ref::ColRange, "IdentityColRangeRef",
                field<&Self::start_col_id, LineIdCodec>("start_col_id"),
                field<&Self::end_col_id, LineIdCodec>("end_col_id"),
                field<&Self::start_absolute>("start_absolute"),
                field<&Self::end_absolute>("end_absolute"));

ZEM_JSON_EXTERNAL_UNION(zem::parser::IdentityFormulaRef, "IdentityFormulaRef", newtype("Cell"), newtype("Range"),
                        newtype("FullRow"), newtype("RowRange"), newtype("FullCol"), newtype("ColRange"));

namespace zem::doc {

std::expected<std::vector<parser::IdentityFormulaRef>, json::JsonError> identity_refs_from_str(std::string_view text) {
  return json::from_json_str<std::vector<parser::IdentityFormulaRef>>(text);
}

std::expected<std::string, json::JsonError> identity_refs_to_json(const std::vector<parser::IdentityFormulaRef>& refs) {
  return json::to_json_text(refs);
}

}  // namespace zem::doc
