#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "compute/core/src/storage/src/features/cf_order.hpp"

namespace zem::core::store {
namespace {

using domain::CFFormulaRule;
using domain::CFRule;
using domain::ConditionalFormat;

ConditionalFormat with_priority(std::optional<std::int32_t> priority) {
  ConditionalFormat format;
  if (priority) format.rules.push_back(CFFormulaRule{{"r", *priority, std::nullopt}, {}, "=1", std::nullopt});
  return format;
}

// The keys in list order.
std::string listed(std::vector<std::pair<std::string, std::optional<std::int32_t>>> entries) {
  std::vector<std::pair<std::string, ConditionalFormat>> formats;
  for (auto& [key, priority] : entries) formats.emplace_back(key, with_priority(priority));
  std::sort(formats.begin(), formats.end(),
            [](const auto& x, const auto& y) { return cf_order_cmp(x.first, x.second, y.first, y.second) < 0; });
  std::string out;
  for (const auto& [key, format] : formats) out += key + " ";
  return out;
}

TEST(CfOrder, ListsImportsFirstThenPriorityKeyNumberAndText) {
  EXPECT_EQ(listed({{"cf-9-a", 0}, {"cf-parse-10", 5}, {"cf-parse-2", 9}}), "cf-parse-2 cf-parse-10 cf-9-a ");
  EXPECT_EQ(listed({{"cf-1-a", 5}, {"cf-2-b", 1}}), "cf-2-b cf-1-a ");
  EXPECT_EQ(listed({{"cf-20-x", 1}, {"cf-3-y", 1}}), "cf-3-y cf-20-x ");
  EXPECT_EQ(listed({{"cf-abc", 1}, {"cf-", 1}}), "cf- cf-abc ");
  EXPECT_EQ(listed({{"cf-1", std::nullopt}, {"cf-2", 100}}), "cf-2 cf-1 ");
  EXPECT_EQ(listed({{"cf-parse-+4", 0}, {"cf-parse-4x", 0}, {"cf-parse-", 0}, {"cf-parse-3", 0}}),
            "cf-parse-3 cf-parse-+4 cf-parse- cf-parse-4x ");
  EXPECT_EQ(listed({{"cf-parse-4294967296", 0}, {"cf-parse-4294967294", 0}}),
            "cf-parse-4294967294 cf-parse-4294967296 ");
}

TEST(CfOrder, KeyNumbers) {
  const std::pair<const char*, std::uint64_t> cases[] = {
      {"cf-12-x-y", 12}, {"cf-+7", 7}, {"cf-", 0}, {"cf-+", 0}, {"cf-parse-7", 0},
      {"x-5", 0},        {"cf-18446744073709551615", 18446744073709551615ull}, {"cf-18446744073709551616", 0}};
  for (const auto& [key, number] : cases) EXPECT_EQ(cf_key_number(key), number) << key;
}

TEST(CfOrder, RulesSortStablyByPriority) {
  std::vector<CFRule> rules;
  for (auto [id, priority] : {std::pair{"a", 1}, {"b", 2}, {"c", 3}, {"new", 2}}) {
    rules.push_back(CFFormulaRule{{id, priority, std::nullopt}, {}, "=1", std::nullopt});
  }
  sort_rules_by_priority(rules);
  std::string ids;
  for (const CFRule& rule : rules) ids += rule.head().id + " ";
  EXPECT_EQ(ids, "a b new c ");

  auto rule = [](const char* id, json::JsonValue priority) {
    return json::JsonValue(json::JsonValue::Object{{"id", json::JsonValue(id)}, {"priority", std::move(priority)}});
  };
  std::vector<json::JsonValue> json_rules = {
      rule("three", json::JsonValue(std::uint64_t(3))), json::JsonValue(json::JsonValue::Object{{"id", "none"}}),
      rule("frac", json::JsonValue(1.5)), rule("one", json::JsonValue(std::uint64_t(1))),
      rule("neg", json::JsonValue(std::int64_t(-2))), json::JsonValue("not an object")};
  sort_json_rules_by_priority(json_rules);
  std::string order;
  for (const auto& r : json_rules) {
    const json::JsonValue* id = r.kind() == json::JsonValue::Kind::object ? r.find("id") : nullptr;
    order += (id ? id->as_string() : std::string("?")) + " ";
  }
  EXPECT_EQ(order, "neg one three none frac ? ");
}

}  // namespace
}  // namespace zem::core::store
