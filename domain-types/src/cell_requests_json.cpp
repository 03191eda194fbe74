#include "domain-types/src/cell_requests_json.hpp"

#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"
#include "domain-types/src/identity_formula_json.hpp"
#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(A1CellRef, "A1CellRef", field<&Self::row>("row"), field<&Self::col>("col"),
                field<&Self::rowAbsolute>("rowAbsolute"), field<&Self::colAbsolute>("colAbsolute"));
ZEM_JSON_RECORD(A1RangeRef, "A1RangeRef", field<&Self::start>("start"), field<&Self::end>("end"),
                field<&Self::sheetName>("sheetName"));
ZEM_JSON_RECORD(BatchCellInput, "BatchCellInput", field<&Self::addr>("addr"), field<&Self::row>("row"),
                field<&Self::col>("col"), field<&Self::value>("value"));
ZEM_JSON_RECORD(BatchRangeRequest, "BatchRangeRequest", field<&Self::sheetName>("sheetName"),
                field<&Self::startRow>("startRow"), field<&Self::startCol>("startCol"),
                field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"));
ZEM_JSON_RECORD(CellEdit, "CellEdit", field<&Self::sheetId>("sheetId"), field<&Self::cellId>("cellId"),
                field<&Self::row>("row"), field<&Self::col>("col"), field<&Self::value>("value"),
                field<&Self::formula>("formula"), field<&Self::identityFormula>("identityFormula"));
ZEM_JSON_RECORD(RecalcOptions, "RecalcOptions", field<&Self::iterative>("iterative", dflt),
                field<&Self::maxIterations>("maxIterations", dflt), field<&Self::maxChange>("maxChange", dflt));
ZEM_JSON_RECORD(Viewport, "Viewport", field<&Self::startRow>("startRow"), field<&Self::endRow>("endRow"),
                field<&Self::startCol>("startCol"), field<&Self::endCol>("endCol"));

std::expected<A1CellRef, zem::json::JsonError> zem::domain::deserialize_a1_cell_ref(std::string_view text) {
  return json::from_json_str<A1CellRef>(text);
}

std::expected<Viewport, zem::json::JsonError> zem::domain::deserialize_viewport(std::string_view text) {
  return json::from_json_str<Viewport>(text);
}

