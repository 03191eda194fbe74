#pragma once

// A cell's "properties" entry in its sheet: either a palette reference (JSON
// text whose member "s" names an entry of the workbook's "stylePalette", as
// imports write it) or a property map (the compact format plus "bd", "gf",
// "pv", "vl", "ci" and "ex", as every edit writes it). Both read into
// CellProperties; writers turn a palette reference into a property map.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "domain-types/src/cell_properties_entry.hpp"
#include "platform/json/src/json_error.hpp"

namespace zem::core::store {

using domain::CellFormat;
using CellProperties = domain::CellPropertiesEntry;

inline constexpr std::string_view style_palette_key = "stylePalette";
inline constexpr std::string_view properties_key = "properties";

// Reads a property map entry; none when it holds nothing.
std::optional<CellProperties> read_property_fields(const ydoc::Txn& txn, ydoc::MapRef entry);
// Reads a palette reference entry; every member of its object lands in extras.
std::optional<CellProperties> resolve_palette_style(const ydoc::Txn& txn, std::string_view text,
                                                    ydoc::MapRef workbook);
// The JSON text of a format, as palette entries hold it (font size in points).
std::expected<CellFormat, json::JsonError> parse_cell_format_json(std::string_view text);

// One cell's entry, in a read transaction of its own.
std::optional<CellProperties> read_cell_properties(const ydoc::Doc& doc, const doc::DocRoots& roots,
                                                   cell::SheetId sheet, std::string_view cell_key);
std::optional<CellFormat> read_cell_own_format(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                               std::string_view cell_key);
// Every entry of the sheet that yields a record, in the map's order.
std::vector<std::pair<std::string, CellProperties>> read_all_cell_properties(const ydoc::Doc& doc,
                                                                             const doc::DocRoots& roots,
                                                                             cell::SheetId sheet);

// Removes "s" from extras and hands it back.
std::optional<json::JsonValue> drop_palette_reference(CellProperties& properties);

// Writers, each in one write transaction with origin "user"; a sheet without
// a "properties" map is left as it is.
void write_cell_properties(ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                           std::string_view cell_key, const CellProperties& properties);
// Lays the patch over the cell's own format (or its palette format).
void merge_cell_properties_format(ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                  std::string_view cell_key, const CellFormat& patch);
// The same for every listed cell; every cell is read before anything is written.
void set_range_format_properties(ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                 std::span<const std::string> cell_keys, const CellFormat& patch);
// Removes the format and the palette reference of every listed cell and keeps
// the rest; an entry left with nothing is removed.
void clear_range_format_properties(ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                   std::span<const std::string> cell_keys);

}  // namespace zem::core::store
