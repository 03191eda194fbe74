#include "compute/core/src/storage/src/sheet/print_layout_store.hpp"

#include "compute/core/src/storage/src/sheet/meta_records.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "domain-types/src/print_layout_json.hpp"

namespace zem::core::store {
namespace {

// Writes the record's text, or removes the key when there is no record.
template <class T>
void put_or_remove(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::string_view key,
                   const std::optional<T>& record, std::string_view fault) {
  auto txn = doc.write("user");
  auto meta = sheet_meta_map(txn, sheets, sheet);
  if (!meta) return;
  if (record) {
    write_meta_record(txn, *meta, key, *record, fault);
  } else {
    txn.remove(*meta, key);
  }
}

}  // namespace

std::optional<domain::PrintRange> read_print_area(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  const auto txn = doc.read();
  auto meta = sheet_meta_map(txn, sheets, sheet);
  if (!meta) return std::nullopt;
  return read_meta_record<domain::PrintRange>(txn, *meta, meta_key::print_area);
}

void write_print_area(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                      const std::optional<domain::PrintRange>& area) {
  put_or_remove(doc, sheets, sheet, meta_key::print_area, area, "serialize print range");
}

domain::PrintTitles read_print_titles(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  const auto txn = doc.read();
  auto meta = sheet_meta_map(txn, sheets, sheet);
  if (!meta) return {};
  return read_meta_record<domain::PrintTitles>(txn, *meta, meta_key::print_titles).value_or(domain::PrintTitles{});
}

void write_print_titles(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, const domain::PrintTitles& titles) {
  const bool any = titles.repeatRows || titles.repeatCols;
  put_or_remove(doc, sheets, sheet, meta_key::print_titles, any ? std::optional(titles) : std::nullopt,
                "serialize print titles");
}

PageBreaks read_page_breaks(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  const auto txn = doc.read();
  auto meta = sheet_meta_map(txn, sheets, sheet);
  if (!meta) return {};
  return {read_page_break_list(txn, *meta, meta_key::row_breaks), read_page_break_list(txn, *meta, meta_key::col_breaks)};
}

std::vector<domain::PageBreakEntry> read_page_break_list(const ydoc::Txn& txn, ydoc::MapRef meta,
                                                         std::string_view key) {
  return read_meta_record<std::vector<domain::PageBreakEntry>>(txn, meta, key).value_or(std::vector<domain::PageBreakEntry>{});
}

std::string page_breaks_to_json(std::span<const domain::PageBreakEntry> breaks) {
  std::string text = "[";
  for (const domain::PageBreakEntry& entry : breaks) {
    if (text.size() > 1) text += ',';
    (void)json::append_json(text, entry);
  }
  text += ']';
  return text;
}

}  // namespace zem::core::store
