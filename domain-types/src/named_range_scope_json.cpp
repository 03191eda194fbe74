#include "domain-types/src/snapshot_records_json.hpp"

#include <variant>

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"
#include "platform/json/src/uuid_codec.hpp"

namespace {

using SheetIdCodec = zem::json::UuidCodec<zem::cell::SheetId>;

// A scope's JSON form: {"Sheet": "<uuid>"}, or "Workbook" (also {"Workbook": null}).
struct SheetScope {
  zem::cell::SheetId id;
};
struct WorkbookScope : zem::json::Unit {};
struct ScopeForm : std::variant<SheetScope, WorkbookScope> {};

}  // namespace

ZEM_JSON_CODEC(SheetScope);

bool zem::json::Codec<SheetScope>::read(TextIn& in, SheetScope& value) { return SheetIdCodec::read(in, value.id); }
bool zem::json::Codec<SheetScope>::read(const TreeIn& in, SheetScope& value) { return SheetIdCodec::read(in, value.id); }
bool zem::json::Codec<SheetScope>::write(const TextOut& out, const SheetScope& value) {
  return SheetIdCodec::write(out, value.id);
}
bool zem::json::Codec<SheetScope>::write(const ValueOut& out, const SheetScope& value) {
  return SheetIdCodec::write(out, value.id);
}

ZEM_JSON_CODEC(ScopeForm);
ZEM_JSON_EXTERNAL_UNION(ScopeForm, "NamedRangeScope", newtype("Sheet"), unit("Workbook"));

namespace {

zem::domain::NamedRangeScope from_form(const ScopeForm& form) {
  if (const auto* sheet = std::get_if<SheetScope>(&form)) return zem::domain::NamedRangeScope::of_sheet(sheet->id);
  return zem::domain::NamedRangeScope::workbook();
}

ScopeForm to_form(const zem::domain::NamedRangeScope& scope) {
  ScopeForm form;
  if (scope.sheet) {
    form.emplace<SheetScope>(SheetScope{*scope.sheet});
  } else {
    form.emplace<WorkbookScope>();
  }
  return form;
}

template <class In>
bool read_scope(In& in, zem::domain::NamedRangeScope& scope) {
  ScopeForm form;
  if (!zem::json::Codec<ScopeForm>::read(in, form)) return false;
  scope = from_form(form);
  return true;
}

}  // namespace

bool zem::json::Codec<zem::domain::NamedRangeScope>::read(TextIn& in, domain::NamedRangeScope& value) {
  return read_scope(in, value);
}
bool zem::json::Codec<zem::domain::NamedRangeScope>::read(const TreeIn& in, domain::NamedRangeScope& value) {
  return read_scope(in, value);
}
bool zem::json::Codec<zem::domain::NamedRangeScope>::write(const TextOut& out, const domain::NamedRangeScope& value) {
  return Codec<ScopeForm>::write(out, to_form(value));
}
bool zem::json::Codec<zem::domain::NamedRangeScope>::write(const ValueOut& out, const domain::NamedRangeScope& value) {
  return Codec<ScopeForm>::write(out, to_form(value));
}
