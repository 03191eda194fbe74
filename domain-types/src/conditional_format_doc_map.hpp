#pragma once

// Conditional formats as document maps in a sheet's "conditionalFormat" map:
// the format's own entries, with its rules as maps in a "rules" array that
// the caller appends one by one in list order.

#include <string_view>

#include "domain-types/src/conditional_format.hpp"
#include "domain-types/src/doc_map.hpp"

namespace zem::domain {

DocEntries conditional_format_to_doc_map(const ConditionalFormat& format);
// The format without its rules.
ConditionalFormat conditional_format_from_doc_map(const DocEntries& entries);

DocEntries cf_rule_to_doc_map(const CFRule& rule);
// None when "type" names no kind.
std::optional<CFRule> cf_rule_from_doc_map(const DocEntries& entries);

// "type", "id", "priority" and "stopIfTrue" (null when unset).
DocEntries cf_rule_header_entries(std::string_view kind, const CFRuleHead& head);
DocValue cf_value_to_doc_value(const json::JsonValue& value);
DocValue cf_style_to_json(const CFStyle& style);

}  // namespace zem::domain
