#include "domain-types/src/sheet_storage_records_json.hpp"

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(StoredMerge, "StoredMerge", field<&Self::topLeftId>("topLeftId"),
                field<&Self::bottomRightId>("bottomRightId"), field<&Self::ord>("ord"), field<&Self::sr>("sr"),
                field<&Self::sc>("sc"), field<&Self::er>("er"), field<&Self::ec>("ec"));
ZEM_JSON_RECORD(SheetProtection, "SheetProtection", field<&Self::isProtected>("isProtected"),
                field<&Self::passwordHash>("passwordHash"), field<&Self::algorithmName>("algorithmName"),
                field<&Self::saltValue>("saltValue"), field<&Self::spinCount>("spinCount"),
                field<&Self::selectLocked>("selectLocked"), field<&Self::selectUnlocked>("selectUnlocked"),
                field<&Self::formatCells>("formatCells"), field<&Self::formatColumns>("formatColumns"),
                field<&Self::formatRows>("formatRows"), field<&Self::insertColumns>("insertColumns"),
                field<&Self::insertRows>("insertRows"), field<&Self::insertHyperlinks>("insertHyperlinks"),
                field<&Self::deleteColumns>("deleteColumns"), field<&Self::deleteRows>("deleteRows"),
                field<&Self::sort>("sort"), field<&Self::autoFilter>("autoFilter"),
                field<&Self::pivotTables>("pivotTables"), field<&Self::objects>("objects"),
                field<&Self::scenarios>("scenarios"));

std::expected<StoredMerge, zem::json::JsonError> zem::domain::stored_merge_from_str(std::string_view text) {
  return json::from_json_str<StoredMerge>(text);
}

std::expected<SheetProtection, zem::json::JsonError> zem::domain::sheet_protection_from_str(std::string_view text) {
  return json::from_json_str<SheetProtection>(text);
}
