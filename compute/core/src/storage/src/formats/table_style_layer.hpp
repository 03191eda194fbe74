#pragma once

// The layer a table's built-in style lends a cell in it: fill, font colour
// and boldness, between the row format and the cell's own.

#include <cstdint>
#include <optional>
#include <span>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/src/mirror/src/table_record.hpp"
#include "domain-types/src/cell_format.hpp"

namespace zem::core::store {

// The first table of the list on the sheet whose range holds the cell
// decides; none outside every table. Borders and the rest stay absent.
std::optional<domain::CellFormat> table_style_at(std::span<const mirror::TableRecord> tables, cell::SheetId sheet,
                                                 std::uint32_t row, std::uint32_t col);

}  // namespace zem::core::store
