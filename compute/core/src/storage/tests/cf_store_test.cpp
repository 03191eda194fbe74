// Conditional formats read from, written into and patched in a sheet's map.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compute/core/src/storage/src/features/cf_store.hpp"
#include "compute/core/src/storage/src/features/cf_writing.hpp"
#include "compute/core/src/storage/tests/feature_doc.hpp"
#include "domain-types/src/conditional_format_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using domain::CFRule;
using domain::ConditionalFormat;
using domain::DocEntries;
using json::JsonValue;

DocEntries rule(std::string type, std::string id, DocEntries extra = {}) {
  DocEntries entries{{"type", std::move(type)}, {"id", std::move(id)}};
  for (auto& entry : extra) entries.push_back(std::move(entry));
  return entries;
}

struct CfDoc : FeatureDoc {
  CfDoc() : FeatureDoc(2, 2) {}
  void add(std::string key, DocEntries format, std::vector<DocEntries> rules) {
    auto txn = doc().write();
    const ydoc::MapRef map = txn.insert_map(feature(txn, "conditionalFormat"), key, std::move(format));
    const ydoc::ArrayRef array = txn.insert_array(map, "rules");
    for (auto& r : rules) txn.push_map(array, std::move(r));
  }
  void add_rules(std::string key, std::vector<DocEntries> rules, std::string ranges = "[]") {
    add(key, {{"id", key}, {"sheetId", hex()}, {"ranges", std::move(ranges)}}, std::move(rules));
  }
  std::vector<ConditionalFormat> all() { return read_conditional_formats(doc(), sheets(), sheet); }
  std::optional<ConditionalFormat> one(std::string_view key) {
    for (auto& f : all())
      if (f.id == key) return f;
    return std::nullopt;
  }
  std::vector<std::uint8_t> state() { return doc().read().encode_state_vector(); }
};

std::vector<std::string> rule_ids(const ConditionalFormat& format) {
  std::vector<std::string> out;
  for (const CFRule& r : format.rules) out.push_back(r.head().id);
  return out;
}

TEST(CfStore, FormatsNeedIdAndSheetId) {
  CfDoc d;
  d.add("a", {{"id", "a"}}, {rule("formula", "r", {{"formula", "A1>0"}})});
  d.add("b", {{"sheetId", d.hex()}}, {});
  d.put("conditionalFormat", "c", "not a map");
  d.add_rules("d", {});
  ASSERT_EQ(d.all().size(), 1u);
  EXPECT_EQ(d.all()[0].id, "d");
  EXPECT_FALSE(d.all()[0].rangeIdentities.has_value());
  d.remove_feature("conditionalFormat");
  EXPECT_TRUE(d.all().empty());
}

TEST(CfStore, RulesMissingWhatTheirKindNeedsAreLeftOut) {
  CfDoc d;
  d.add_rules("f", {rule("cellValue", "no-operator"), rule("cellValue", "ok", {{"operator", "greaterThan"}}),
                    rule("formula", "no-formula"), rule("colorScale", "bad-scale", {{"colorScale", "{"}}),
                    rule("iconSet", "bad-icons", {{"iconSet", "[]"}}), rule("timePeriod", "no-period"),
                    rule("containsText", "no-op", {{"text", "x"}}), rule("unknown", "kind"),
                    {{"type", "formula"}, {"formula", "1"}}, rule("containsBlanks", "blank"),
                    rule("timePeriod", "period", {{"timePeriod", "today"}})});
  EXPECT_EQ(rule_ids(*d.one("f")), (std::vector<std::string>{"ok", "blank", "period"}));
}

TEST(CfStore, NumbersAndFlagsReadByTheirRules) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    DocEntries extra;
    std::function<bool(const CFRule&)> holds;
  };
  auto top10 = [](const CFRule& r) { return std::get<domain::CFTop10Rule>(r); };
  const Case cases[] = {
      {{{"priority", 3.9}}, [](const CFRule& r) { return r.head().priority == 3; }},
      {{{"priority", -3.9}}, [](const CFRule& r) { return r.head().priority == -3; }},
      {{{"priority", 1e12}}, [](const CFRule& r) { return r.head().priority == 2147483647; }},
      {{{"priority", nan}}, [](const CFRule& r) { return r.head().priority == 0; }},
      {{}, [&](const CFRule& r) { return r.head().priority == 0 && top10(r).rank == 10; }},
      {{{"rank", -5.0}}, [&](const CFRule& r) { return top10(r).rank == 0; }},
      {{{"rank", 5e9}}, [&](const CFRule& r) { return top10(r).rank == 4294967295u; }},
      {{{"stopIfTrue", "yes"}}, [](const CFRule& r) { return !r.head().stop_if_true; }},
      {{{"bottom", true}, {"style", "{"}}, [&](const CFRule& r) { return top10(r).bottom == true; }},
  };
  for (const Case& c : cases) {
    CfDoc d;
    d.add_rules("f", {rule("top10", "t", c.extra)});
    auto format = d.one("f");
    ASSERT_EQ(format->rules.size(), 1u);
    EXPECT_TRUE(c.holds(format->rules[0]));
  }
  CfDoc d;
  d.add_rules("f", {rule("aboveAverage", "a", {{"aboveAverage", "no"}, {"stdDev", 2.7}}), rule("containsBlanks", "b")});
  auto format = d.one("f");
  EXPECT_TRUE(std::get<domain::CFAboveAverageRule>(format->rules[0]).above_average);
  EXPECT_EQ(std::get<domain::CFAboveAverageRule>(format->rules[0]).std_dev, 2);
  EXPECT_TRUE(std::get<domain::CFContainsBlanksRule>(format->rules[1]).blanks);
}

TEST(CfStore, ComparisonValuesKeepJsonTextOfListsAndObjectsOnly) {
  struct Case {
    ydoc::Any stored;
    std::optional<JsonValue> read;
  };
  const Case cases[] = {{"5", JsonValue("5")},
                        {"[1,2]", *json::parse_json_value("[1,2]")},
                        {R"({"a":1})", *json::parse_json_value(R"({"a":1})")},
                        {"true", JsonValue("true")},
                        {5.0, JsonValue(5.0)},
                        {std::numeric_limits<double>::infinity(), JsonValue(0.0)},
                        {ydoc::Null{}, JsonValue(nullptr)},
                        {false, JsonValue(false)},
                        {ydoc::Bytes{}, std::nullopt}};
  for (const Case& c : cases) {
    CfDoc d;
    d.add_rules("f", {rule("cellValue", "v", {{"operator", "equal"}, {"value2", c.stored}})});
    auto r = std::get<domain::CFCellValueRule>(d.one("f")->rules.at(0));
    EXPECT_EQ(r.value2, c.read);
  }
}

TEST(CfStore, CellsCoveredByPositionRanges) {
  CfDoc d;
  d.add_rules("cf-1", {rule("formula", "x", {{"formula", "1"}, {"priority", 2.0}})},
              R"([{"startRow":1,"startCol":1,"endRow":3,"endCol":2}])");
  d.add_rules("cf-2", {rule("formula", "y", {{"formula", "1"}, {"priority", 1.0}})},
              R"([{"startRow":0,"startCol":0,"endRow":9,"endCol":9}])");
  d.add_rules("cf-3", {rule("formula", "z", {{"formula", "1"}})}, "not json");
  EXPECT_EQ(d.one("cf-3")->ranges.size(), 0u);
  auto ids = [&](std::uint32_t row, std::uint32_t col) {
    std::vector<std::string> out;
    for (auto& f : cf_formats_for_cell(d.doc(), d.sheets(), d.sheet, row, col)) out.push_back(f.id);
    return out;
  };
  EXPECT_EQ(ids(3, 2), (std::vector<std::string>{"cf-2", "cf-1"}));  // lower first priority first
  EXPECT_EQ(ids(4, 2), (std::vector<std::string>{"cf-2"}));
  EXPECT_TRUE(cf_formats_for_cell(d.doc(), d.sheets(), cell::SheetId(0x99), 0, 0).empty());
}

TEST(CfStore, IconSetOfARule) {
  CfDoc d;
  d.add_rules("f", {rule("iconSet", "i", {{"iconSet", R"({"iconSetName":"3Arrows","thresholds":[],"customIcons":[]})"}})});
  const auto txn = d.doc().read();
  auto format_map = *txn.get(d.feature(txn, "conditionalFormat"), "f").map();
  auto rule_map = *txn.get(*txn.get(format_map, "rules").array(), 0).map();
  EXPECT_EQ(read_cf_icon_set(txn, rule_map)->iconSetName, "3Arrows");
  EXPECT_FALSE(read_cf_icon_set(txn, format_map).has_value());
}

ConditionalFormat three_rules() {
  auto format = json::from_json_str<ConditionalFormat>(
      R"({"id":"F","sheetId":"s","ranges":[{"startRow":0,"startCol":0,"endRow":1,"endCol":1}],
          "rangeIdentities":[{"topLeftCellId":"a","bottomRightCellId":"b"}],
          "rules":[{"type":"formula","id":"r1","priority":1,"formula":"A1","style":{}},
                   {"type":"formula","id":"r2","priority":2,"formula":"A2","style":{}},
                   {"type":"formula","id":"r3","priority":3,"formula":"A3","style":{"bold":true}}]})");
  EXPECT_TRUE(format.has_value()) << format.error().message;
  return *format;
}

struct WrittenDoc : CfDoc {
  WrittenDoc() {
    auto txn = doc().write();
    write_cf(txn, feature(txn, "conditionalFormat"), three_rules());
  }
  bool patch(std::string_view text) {
    return write_cf_rule(doc(), sheets(), "F", sheet, *json::parse_json_value(text));
  }
};

TEST(CfWriting, WrittenFormatsReadBackWhole) {
  WrittenDoc d;
  EXPECT_EQ(d.one("F"), three_rules());
  auto txn = d.doc().read();
  auto map = *txn.get(d.feature(txn, "conditionalFormat"), "F").map();
  EXPECT_EQ(*txn.get(map, "ranges").text(), R"([{"startRow":0,"startCol":0,"endRow":1,"endCol":1}])");
  EXPECT_TRUE(txn.get(map, "pivot").absent());
}

TEST(CfWriting, PatchesMergeTopLevelKeysAndCompleteRules) {
  WrittenDoc d;
  ASSERT_TRUE(d.patch(R"({"ranges":[{"startRow":5,"startCol":5,"endRow":6,"endCol":6}]})"));
  EXPECT_EQ(d.one("F")->rules, three_rules().rules);
  EXPECT_EQ(d.one("F")->ranges, (std::vector<domain::SheetRange>{{5, 5, 6, 6}}));
  ASSERT_TRUE(d.patch(R"({"rules":[{"type":"formula","formula":"B1"},{"type":"formula","formula":"B2"},
                                  {"type":"formula","formula":"B3"},{"type":"formula","formula":"B4"}]})"));
  auto format = *d.one("F");
  EXPECT_EQ(rule_ids(format), (std::vector<std::string>{"r1", "r2", "r3", "cf-rule-F-3"}));
  std::vector<std::int32_t> priorities;
  for (const CFRule& r : format.rules) priorities.push_back(r.head().priority);
  EXPECT_EQ(priorities, (std::vector<std::int32_t>{1, 2, 3, 3}));
  EXPECT_EQ(format.rangeIdentities, three_rules().rangeIdentities);
}

TEST(CfWriting, PatchesThatDoNotReadChangeNothing) {
  WrittenDoc d;
  const auto before = d.state();
  for (std::string_view patch : {R"([1])", R"({"rules":[{"type":"sparkle","formula":"A1"}]})", R"({"rules":[3]})",
                                 R"({"ranges":"A1"})"})
    EXPECT_FALSE(d.patch(patch)) << patch;
  EXPECT_FALSE(write_cf_rule(d.doc(), d.sheets(), "G", d.sheet, JsonValue(JsonValue::Object{})));
  EXPECT_EQ(d.state(), before);
  ASSERT_TRUE(d.patch(R"({"id":"H"})"));
  EXPECT_EQ(d.keys("conditionalFormat"), (std::vector<std::string>{"H"}));
}

TEST(CfWriting, RangeUpdatesReplacePositionsOrDelete) {
  WrittenDoc d;
  const domain::SheetRange moved[] = {{2, 0, 3, 1}};
  EXPECT_FALSE(update_cf_ranges(d.doc(), d.sheets(), "G", d.sheet, moved));
  ASSERT_TRUE(update_cf_ranges(d.doc(), d.sheets(), "F", d.sheet, moved));
  ConditionalFormat expected = three_rules();
  expected.ranges = {moved[0]};
  EXPECT_EQ(d.one("F"), expected);
  ASSERT_TRUE(update_cf_ranges(d.doc(), d.sheets(), "F", d.sheet, {}));
  EXPECT_TRUE(d.keys("conditionalFormat").empty());
}

}  // namespace
}  // namespace zem::core::store
