#pragma once

#include <string>
#include <string_view>

namespace zem {

// Appends `text` in double quotes with JSON escapes: \" \\ \b \t \n \f \r, every
// other byte below 0x20 as \u00xx (lowercase hex), everything else unchanged.
void append_quoted(std::string& out, std::string_view text);

}  // namespace zem
