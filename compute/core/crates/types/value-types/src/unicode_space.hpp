#pragma once

#include <string_view>

namespace zem::value {

// Removes Unicode White_Space characters from both ends of UTF-8 text.
std::string_view trim_unicode_space(std::string_view text);
std::string_view trim_unicode_space_start(std::string_view text);
std::string_view trim_unicode_space_end(std::string_view text);

}  // namespace zem::value
