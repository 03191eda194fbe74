#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Text-level repair of formulas before they are parsed. Nothing here parses:
// the steps work on characters, stepping over string literals and quoted names.
namespace zem::parser {

// "&amp;", "&lt;", "&#65;", "&#x41;" and the like decoded; none when the text
// holds nothing to decode.
std::optional<std::string> decode_xml_entities(std::string_view text);
// Drops "_xlfn._xlws.", "_xlfn." and "_xlpm." outside string literals; none
// when there is nothing to drop.
std::optional<std::string> strip_function_prefixes(std::string_view text);
// A formula text as stored in a workbook file, decoded, stripped and given its "=".
std::string repair_stored_formula(std::string_view text);

// Quotes sheet names that need quotes, closes open parentheses, drops quotes
// that are not needed and upper-cases cell references. Texts without a leading
// "=" come back unchanged.
std::string normalize_expression(std::string_view text, std::span<const std::string> sheet_names);

}  // namespace zem::parser
