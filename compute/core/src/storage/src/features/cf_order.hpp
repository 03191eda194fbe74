#pragma once

// The orders in which conditional formats and their rules list: imported
// formats first in import order, then by first-rule priority, key number and
// key text; rules by priority, stably.

#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

#include "domain-types/src/conditional_format.hpp"
#include "platform/json/src/json_value.hpp"

namespace zem::core::store {

// Compares (entry key, format) pairs; keys are unique within a sheet, so only
// equal pairs compare equal.
std::strong_ordering cf_order_cmp(std::string_view key_a, const domain::ConditionalFormat& a, std::string_view key_b,
                                  const domain::ConditionalFormat& b);

// The number after "cf-" up to the next "-"; 0 when there is none.
std::uint64_t cf_key_number(std::string_view key);

// Lower priority first; equal priorities keep their order.
void sort_rules_by_priority(std::vector<domain::CFRule>& rules);
// The same over rules held as JSON; a rule without an integer "priority" goes last.
void sort_json_rules_by_priority(std::vector<json::JsonValue>& rules);

}  // namespace zem::core::store
