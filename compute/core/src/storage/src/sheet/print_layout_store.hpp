#pragma once

// A sheet's print area, print titles and manual page breaks, kept as JSON
// text in its meta map. Readers take unreadable text as absent or empty.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "domain-types/src/print_layout.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

std::optional<domain::PrintRange> read_print_area(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);
// Without a range, removes the print area.
void write_print_area(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                      const std::optional<domain::PrintRange>& area);

domain::PrintTitles read_print_titles(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);
// With neither member, removes the titles.
void write_print_titles(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, const domain::PrintTitles& titles);

using PageBreaks = std::pair<std::vector<domain::PageBreakEntry>, std::vector<domain::PageBreakEntry>>;
// Row breaks, then column breaks.
PageBreaks read_page_breaks(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);
std::vector<domain::PageBreakEntry> read_page_break_list(const ydoc::Txn& txn, ydoc::MapRef meta,
                                                         std::string_view key);
std::string page_breaks_to_json(std::span<const domain::PageBreakEntry> breaks);

}  // namespace zem::core::store
