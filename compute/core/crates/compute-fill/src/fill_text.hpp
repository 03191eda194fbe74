#pragma once

// Reading and writing the counted texts of a fill: ordinals ("21st") and texts
// ending in a number ("Item 07").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zem::fill {

// "st", "nd", "rd" or "th" for the number's absolute value.
std::string_view ordinal_suffix(std::int64_t n);

// As a source value is recognised: trimmed, leading digits, then the two
// letters of exactly that number's suffix in any case.
std::optional<std::int64_t> read_ordinal_detected(std::string_view text);

// As a series continues from its reference text: untrimmed, a run of digits
// and minus signs read as a signed number, then any of the four suffixes.
std::optional<std::int64_t> read_ordinal_reference(std::string_view text);

struct NumberedText {
  std::string_view prefix;
  std::string_view digits;
  std::int64_t number;
};

// The text split at its trailing run of ASCII digits; none when it has no such
// run or the run overflows.
std::optional<NumberedText> split_numbered_text(std::string_view text);

// a + b * c without overflow, or none.
std::optional<std::int64_t> checked_step(std::int64_t a, std::int64_t b, std::int64_t c);

}  // namespace zem::fill
