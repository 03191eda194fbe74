#include "domain-types/src/recalc_result_json.hpp"

#include "platform/base/src/fatal_fault.hpp"
#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::RecalcResult, "RecalcResult", field<&Self::changedCells>("changedCells"),
                field<&Self::projectionChanges>("projectionChanges"), field<&Self::errors>("errors"),
                field<&Self::validationAnnotations>("validationAnnotations"), field<&Self::metrics>("metrics"),
                field<&Self::oldValues>("oldValues", dflt, omit_empty));

std::string zem::domain::serialize_recalc_result(const RecalcResult& result) {
  auto text = json::to_json_text(result);
  if (!text) fatal(text.error().display());
  return std::move(*text);
}
