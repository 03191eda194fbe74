#include "compute/core/src/storage/src/features/cf_order.hpp"

#include <algorithm>
#include <limits>
#include <optional>

namespace zem::core::store {

namespace {

// An unsigned decimal with an optional leading "+"; none when empty, not all
// digits, or above `max`.
std::optional<std::uint64_t> read_unsigned(std::string_view text, std::uint64_t max) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const unsigned digit = unsigned(c - '0');
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

constexpr std::string_view kImportPrefix = "cf-parse-";

std::uint32_t import_number(std::string_view key) {
  constexpr std::uint32_t kNotImported = std::numeric_limits<std::uint32_t>::max();
  if (key.size() <= kImportPrefix.size() || !key.starts_with(kImportPrefix)) return kNotImported;
  const auto number = read_unsigned(key.substr(kImportPrefix.size()), kNotImported);
  return number ? std::uint32_t(*number) : kNotImported;
}

std::int32_t first_priority(const domain::ConditionalFormat& format) {
  return format.rules.empty() ? std::numeric_limits<std::int32_t>::max() : format.rules.front().head().priority;
}

std::int64_t json_priority(const json::JsonValue& rule) {
  constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
  if (rule.kind() != json::JsonValue::Kind::object) return kLast;
  const json::JsonValue* priority = rule.find("priority");
  if (!priority) return kLast;
  switch (priority->kind()) {
    case json::JsonValue::Kind::i64: return priority->as_i64();
    case json::JsonValue::Kind::u64:
      return priority->as_u64() > std::uint64_t(kLast) ? kLast : std::int64_t(priority->as_u64());
    default: return kLast;
  }
}

}  // namespace

std::uint64_t cf_key_number(std::string_view key) {
  if (!key.starts_with("cf-")) return 0;
  std::string_view rest = key.substr(3);
  rest = rest.substr(0, rest.find('-'));
  return read_unsigned(rest, std::numeric_limits<std::uint64_t>::max()).value_or(0);
}

std::strong_ordering cf_order_cmp(std::string_view key_a, const domain::ConditionalFormat& a, std::string_view key_b,
                                  const domain::ConditionalFormat& b) {
  if (auto order = import_number(key_a) <=> import_number(key_b); order != 0) return order;
  if (auto order = first_priority(a) <=> first_priority(b); order != 0) return order;
  if (auto order = cf_key_number(key_a) <=> cf_key_number(key_b); order != 0) return order;
  return key_a <=> key_b;
}

void sort_rules_by_priority(std::vector<domain::CFRule>& rules) {
  std::stable_sort(rules.begin(), rules.end(), [](const domain::CFRule& a, const domain::CFRule& b) {
    return a.head().priority < b.head().priority;
  });
}

void sort_json_rules_by_priority(std::vector<json::JsonValue>& rules) {
  std::stable_sort(rules.begin(), rules.end(), [](const json::JsonValue& a, const json::JsonValue& b) {
    return json_priority(a) < json_priority(b);
  });
}

}  // namespace zem::core::store
