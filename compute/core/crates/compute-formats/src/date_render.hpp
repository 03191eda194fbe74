#pragma once

#include <string>

#include "compute/core/crates/compute-formats/src/culture.hpp"
#include "compute/core/crates/compute-formats/src/format_code.hpp"

namespace zem::formats {

// A date serial of the 1900 system (whole part days, fraction the time of day)
// under a section with date or time tokens. Never writes a minus sign.
void render_date_time(std::string& out, double value, const FormatSection& section, const LocaleInfo& culture);

}  // namespace zem::formats
