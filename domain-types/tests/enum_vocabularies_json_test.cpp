#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "domain-types/src/cf_rule_wire_json.hpp"
#include "domain-types/src/enum_vocabularies_json.hpp"
#include "domain-types/src/filter_records_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

// Reads a value of T from text and writes it back, or gives the message; the
// same from buffered content.
template <class T>
std::string text_form(std::string_view text) {
  return written_or_error<T>(text);
}
template <class T>
std::string content_form(std::string_view text) {
  auto read = json::from_content<T>(json::parse_json_content(text).value());
  return read ? to_json_text(*read).value() : read.error().display();
}

struct Case {
  std::function<std::string(std::string_view)> read;
  std::string text;
  std::string result;
};

TEST(EnumVocabularies, NamesReadExactlyInBothFormsAndNeverByPosition) {
  const std::string workbook_ops =
      "one of `addSheet`, `deleteSheet`, `renameSheet`, `moveSheet`, `hideSheet`, `unhideSheet`, `copySheet`";
  const Case cases[] = {
      {text_form<TopBottomDirection>, R"("Top")", "unknown variant `Top`, expected `top` or `bottom` at line 1 column 5"},
      {text_form<TopBottomDirection>, R"({"bottom":null})", R"("bottom")"},
      {content_form<TopBottomDirection>, R"({"bottom":null})", R"("bottom")"},
      {content_form<TopBottomDirection>, R"({"bottom":{}})", R"("bottom")"},
      {text_form<TopBottomDirection>, R"({"bottom":{}})", "invalid type: map, expected unit at line 1 column 10"},
      {content_form<TopBottomDirection>, R"({"bottom":null,"top":null})",
       "invalid value: map, expected map with a single key"},
      {text_form<TopBottomDirection>, R"({"bottom":null,"top":null})", "expected value at line 1 column 15"},
      {text_form<TopBottomDirection>, "3", "expected value at line 1 column 1"},
      {content_form<TopBottomDirection>, "3", "invalid type: integer `3`, expected string or map"},
      {text_form<FilterOperator>, R"("equal")",
       "unknown variant `equal`, expected one of `equals`, `notEquals`, `greaterThan`, `greaterThanOrEqual`, "
       "`lessThan`, `lessThanOrEqual`, `beginsWith`, `endsWith`, `contains`, `notContains`, `between`, "
       "`notBetween`, `isBlank`, `isNotBlank`, `aboveAverage`, `belowAverage` at line 1 column 7"},
      {text_form<SolverMethod>, R"("Auto")", R"("Auto")"},
      {text_form<SolverMethod>, R"("auto")",
       "unknown variant `auto`, expected one of `Auto`, `RootFinding`, `NelderMead`, `BFGS`, `LBFGSB`, `Simplex`, "
       "`MixedInteger`, `GlobalEvolution` at line 1 column 6"},
      {text_form<DateGroupingUnit>, R"("months")",
       "unknown variant `months`, expected one of `year`, `quarter`, `month`, `week`, `day`, `hour`, `minute`, "
       "`second` at line 1 column 8"},
      {text_form<std::optional<DateGroupingUnit>>, "null", "null"},
      {text_form<std::optional<DateGroupingUnit>>, R"("null")",
       "unknown variant `null`, expected one of `year`, `quarter`, `month`, `week`, `day`, `hour`, `minute`, "
       "`second` at line 1 column 6"},
      {text_form<std::optional<DateGroupingUnit>>, "nul", "EOF while parsing a value at line 1 column 3"},
      {text_form<WorkbookOperation>, R"( "addSheet" )", R"("addSheet")"},
      {text_form<WorkbookOperation>, R"("removeSheet")",
       "unknown variant `removeSheet`, expected " + workbook_ops + " at line 1 column 13"},
      {text_form<WorkbookOperation>, "removeSheet", "expected value at line 1 column 1"},
      {text_form<WorkbookOperation>, R"("addSheet" "copySheet")", "trailing characters at line 1 column 12"},
      {text_form<CFIconSetName>, R"("3Symbols2")", R"("3Symbols2")"},
      {text_form<SlicerSourceType>, R"("Pivot")", "unknown variant `Pivot`, expected `table` or `pivot` at line 1 column 7"},
      {text_form<ShapeFillType>, R"({"pictureAndTexture":null})", R"("pictureAndTexture")"},
      {text_form<ShapeOutlineStyle>, R"("solid")", R"("solid")"},
      {text_form<LineEndSize>, R"("large")", "unknown variant `large`, expected one of `sm`, `med`, `lg` at line 1 column 7"},
      {text_form<PivotFieldDataType>, R"("boolean")", R"("boolean")"},
      {text_form<TextVerticalAlign>, R"("justified")", R"("justified")"},
      {text_form<TextReadingOrder>, R"("rightToLeft")", R"("rightToLeft")"},
      {text_form<TextQualifier>, R"("none")", R"("none")"},
      {text_form<SplitViewDirection>, R"("both")", R"("both")"},
      {text_form<CopyRangeType>, R"("formats")", R"("formats")"},
      {text_form<FlipAxis>, R"("diagonal")",
       "unknown variant `diagonal`, expected `horizontal` or `vertical` at line 1 column 10"},
      {text_form<SlicerFieldArea>, R"("filter")", R"("filter")"},
      {text_form<SlicerSortOrder>, R"("dataSourceOrder")", R"("dataSourceOrder")"},
      {text_form<PivotFieldArea>, R"("value")", R"("value")"},
      {content_form<ShowValuesAsType>, R"({"index":null})", R"("index")"},
      {content_form<ShowValuesAsType>, "{}", "invalid value: map, expected map with a single key"},
      {content_form<ShowValuesAsPosition>, R"("next")", R"("next")"},
      {text_form<CFThresholdOperator>, R"("gt")",
       "unknown variant `gt`, expected `greaterThanOrEqual` or `greaterThan` at line 1 column 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.result) << c.text;
}

TEST(EnumVocabularies, AboveAverageIsADistinctValueInFiltersAndDynamicRules) {
  EXPECT_EQ(int(from_json_str<FilterOperator>(R"("aboveAverage")").value()), 14);
  EXPECT_EQ(int(from_json_str<DynamicFilterRule>(R"("aboveAverage")").value()), 0);
  EXPECT_EQ(to_json_text(DynamicFilterRule::aboveAverage).value(), to_json_text(FilterOperator::aboveAverage).value());
}

TEST(EnumVocabularies, SolverObjectivesConstraintsPairsAndIndexLists) {
  const Case cases[] = {
      {text_form<SolverObjective>, R"({"Target":5})", R"({"Target":5.0})"},
      {text_form<SolverObjective>, R"("Maximize")", R"("Maximize")"},
      {text_form<SolverObjective>, R"({"Minimize":null})", R"("Minimize")"},
      {text_form<SolverObjective>, R"("Target")",
       "invalid type: unit variant, expected newtype variant at line 1 column 8"},
      {text_form<std::vector<Constraint>>, R"([{"LessEqual":{"cell_id":"c","value":3}},{"Integer":"d"}])",
       R"([{"LessEqual":{"cell_id":"c","value":3.0}},{"Integer":"d"}])"},
      {text_form<std::vector<Constraint>>, R"([{"Equal":["c",1]}])", R"([{"Equal":{"cell_id":"c","value":1.0}}])"},
      {text_form<std::vector<Constraint>>, R"([{"Equal":["c"]}])",
       "invalid length 1, expected struct variant Constraint::Equal with 2 elements at line 1 column 15"},
      {text_form<std::vector<Constraint>>, R"(["Equal"])",
       "invalid type: unit variant, expected struct variant at line 1 column 8"},
      {text_form<std::vector<Constraint>>, R"(["Integer"])",
       "invalid type: unit variant, expected newtype variant at line 1 column 10"},
      {text_form<std::vector<Constraint>>, R"([{"Bigger":{}}])",
       "unknown variant `Bigger`, expected one of `LessEqual`, `GreaterEqual`, `Equal`, `Integer` at line 1 column 10"},
      {text_form<std::vector<Constraint>>, "{}", "invalid type: map, expected a sequence at line 1 column 0"},
      {text_form<std::optional<std::pair<std::uint32_t, std::uint32_t>>>, "[0,2]", "[0,2]"},
      {text_form<std::optional<std::pair<std::uint32_t, std::uint32_t>>>, "null", "null"},
      {text_form<std::optional<std::pair<std::uint32_t, std::uint32_t>>>, "[0,2,4]",
       "trailing characters at line 1 column 6"},
      {text_form<std::optional<std::pair<std::uint32_t, std::uint32_t>>>, "[0]",
       "invalid length 1, expected a tuple of size 2 at line 1 column 3"},
      {text_form<std::optional<std::pair<std::uint32_t, std::uint32_t>>>, "[0,-2]",
       "invalid value: integer `-2`, expected u32 at line 1 column 5"},
      {text_form<std::vector<std::uint64_t>>, "[5,18446744073709551615]", "[5,18446744073709551615]"},
      {text_form<std::vector<std::uint64_t>>, "[5,-1]", "invalid value: integer `-1`, expected u64 at line 1 column 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.result) << c.text;
}

TEST(FilterRecordsJson, ConditionsReadAndWriteBack) {
  const Case cases[] = {
      {text_form<FilterCondition>, R"({"operator":"between","value":1,"value2":10})",
       R"({"operator":"between","value":1,"value2":10})"},
      {text_form<FilterCondition>, R"({"operator":"equals","value":null})", R"({"operator":"equals"})"},
      {text_form<FilterCondition>, R"({"operator":{"greaterThan":null},"value":5})",
       R"({"operator":"greaterThan","value":5})"},
      {content_form<FilterCondition>, R"({"operator":{"greaterThan":{}},"value":5})",
       R"({"operator":"greaterThan","value":5})"},
      {text_form<FilterCondition>, R"(["equals",1,null])", R"({"operator":"equals","value":1})"},
      {text_form<FilterCondition>, R"(["equals",1])",
       "invalid length 2, expected struct FilterCondition with 3 elements at line 1 column 12"},
      {content_form<FilterCondition>, R"([0,1,2])", "invalid type: integer `0`, expected string or map"},
      {text_form<FilterCondition>, R"({"operator":"Equals"})",
       "unknown variant `Equals`, expected one of `equals`, `notEquals`, `greaterThan`, `greaterThanOrEqual`, "
       "`lessThan`, `lessThanOrEqual`, `beginsWith`, `endsWith`, `contains`, `notContains`, `between`, "
       "`notBetween`, `isBlank`, `isNotBlank`, `aboveAverage`, `belowAverage` at line 1 column 20"},
      {text_form<FilterCondition>, R"({"value":1})", "missing field `operator` at line 1 column 11"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.result) << c.text;
}

}  // namespace
}  // namespace zem::domain
