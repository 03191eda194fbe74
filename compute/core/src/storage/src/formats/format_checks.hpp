#pragma once

// A format as the JSON object that results carry, the check of a format
// patch before it is applied, and the display form of a sheet identity.

#include <expected>
#include <string>
#include <string_view>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "domain-types/src/cell_format.hpp"
#include "platform/json/src/json_error.hpp"
#include "platform/json/src/json_value.hpp"

namespace zem::core::store {

// Present fields only, font size in points.
std::expected<json::JsonValue, json::JsonError> cell_format_to_json_value(const domain::CellFormat& format);

// InvalidInput for a font size outside 1 to 409 points or a colour field that
// no colour form accepts; other fields are not checked.
std::expected<void, ComputeError> validate_cell_format(const domain::CellFormat& format);
// "#RGB", "#RRGGBB", "#RRGGBBAA", "theme:" and a name, or "rgb(" / "rgba(".
std::expected<void, ComputeError> validate_color_value(std::string_view color, std::string_view field);

// "SheetId(" and the hyphenated identity.
std::string display_sheet_id(cell::SheetId sheet);

}  // namespace zem::core::store
