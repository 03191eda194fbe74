#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "compute/core/crates/compute-functions/tests/support.hpp"

namespace zem::fn {
namespace {

using namespace testing;

TEST(Registry, HoldsEveryLibraryFunctionOnce) {
  const auto entries = function_registry().entries();
  EXPECT_EQ(entries.size(), 453u);
  std::size_t criteria = 0;
  std::vector<std::string_view> names;
  for (const RegisteredFunction& e : entries) {
    criteria += e.kind() == RegisteredFunction::Kind::Criteria;
    names.push_back(e.name());
    EXPECT_EQ(lookup_function(e.name()), &e) << e.name();
  }
  EXPECT_EQ(criteria, 8u);
  std::ranges::sort(names);
  EXPECT_EQ(std::ranges::adjacent_find(names), names.end());
}

TEST(Registry, LooksNamesUpWithoutRegardToCase) {
  const RegisteredFunction* round = lookup_function("ROUND");
  ASSERT_NE(round, nullptr);
  for (std::string_view name : {"round", "Round", "rOuNd"}) EXPECT_EQ(lookup_function(name), round) << name;
  // Long s upper-cases to S and dotless i to I.
  EXPECT_EQ(lookup_function("ab\u017F"), lookup_function("ABS"));
  EXPECT_EQ(lookup_function("s\u0131gn"), lookup_function("SIGN"));
}

TEST(Registry, LeavesEvaluatorBuiltinsAndUnknownNamesUnresolved) {
  for (std::string_view name : {"SUM", "AVERAGE", "IF", "INDEX", "MATCH", "", "NOSUCH", "_xlfn.XLOOKUP", "ROUND "}) {
    EXPECT_EQ(lookup_function(name), nullptr) << name;
  }
}

TEST(Registry, LaterRegistrationTakesTheName) {
  FunctionRegistry registry;
  EXPECT_EQ(registry.lookup_function("ABS"), nullptr);
  registry.register_spreadsheet_function({.name = "ABS", .min_args = 1, .max_args = 1});
  registry.register_spreadsheet_function({.name = "ABS", .min_args = 2, .max_args = 2});
  ASSERT_EQ(registry.entries().size(), 2u);
  EXPECT_EQ(registry.lookup_function("abs"), &registry.entries()[1]);
}

TEST(Registry, FirstUseFromManyThreadsSeesTheWholeTable) {
  std::vector<std::thread> threads;
  std::vector<const RegisteredFunction*> found(8);
  for (std::size_t i = 0; i < found.size(); ++i) {
    threads.emplace_back([&, i] { found[i] = lookup_function(i % 2 ? "minifs" : "ACCRINT"); });
  }
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < found.size(); ++i) ASSERT_NE(found[i], nullptr);
}

TEST(Registry, UnbuiltBodiesAnswerWithAClearError) {
  EXPECT_EQ(call("ACCRINT", {}), err(CellErrorKind::Calc, "ACCRINT: not implemented"));
  FunctionRegistry local;
  static constexpr CriteriaArgSpec kArgs[] = {{"range"}, {"criteria", CriteriaArgKind::Criteria}};
  local.register_criteria_function("NEWIF", {2, kArgs, {}, 2}, nullptr);
  const std::vector<CellValue> args{num(1), num(1)};
  EXPECT_EQ(local.lookup_function("NEWIF")->evaluate(args), err(CellErrorKind::Calc, "NEWIF: not implemented"));
}

TEST(Metadata, ArgumentBoundsAndSingleValuedPositions) {
  constexpr auto kNoMax = std::nullopt;
  const struct {
    std::string_view name;
    std::uint32_t min;
    std::optional<std::uint32_t> max;
    bool scalar0;
    bool scalar5;
  } cases[] = {
      {"PI", 0, 0, false, false},          {"RANDARRAY", 0, 5, false, false},
      {"ABS", 1, 1, true, true},           {"ISNUMBER", 1, 1, false, false},
      {"ROUND", 1, 2, true, true},         {"LOG", 1, 2, true, true},
      {"CONCATENATE", 1, kNoMax, true, true}, {"CONCAT", 1, kNoMax, false, false},
      {"MOD", 2, 2, true, true},           {"SUMXMY2", 2, 2, false, false},
      {"NETWORKDAYS", 2, 3, true, false},  {"WORKDAY.INTL", 2, 4, true, false},
      {"SWITCH", 3, kNoMax, true, false},  {"TEXTSPLIT", 2, 6, true, true},
      {"XLOOKUP", 3, 6, false, false},     {"ACCRINT", 6, 8, true, true},
      {"TEXTJOIN", 3, kNoMax, false, false}, {"SORTBY", 2, kNoMax, false, false},
  };
  for (const auto& c : cases) {
    const SpreadsheetFunction* f = lookup_function(c.name)->spreadsheet();
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->min_args(), c.min) << c.name;
    EXPECT_EQ(f->max_args(), c.max) << c.name;
    EXPECT_EQ(f->arg_is_scalar(0), c.scalar0) << c.name;
    EXPECT_EQ(f->arg_is_scalar(5), c.scalar5) << c.name;
  }
  const SpreadsheetFunction* workday = lookup_function("WORKDAY")->spreadsheet();
  EXPECT_TRUE(workday->arg_is_scalar(1));
  EXPECT_FALSE(workday->arg_is_scalar(2));
  const SpreadsheetFunction* intl = lookup_function("NETWORKDAYS.INTL")->spreadsheet();
  EXPECT_TRUE(intl->arg_is_scalar(2));
  EXPECT_FALSE(intl->arg_is_scalar(3));
}

TEST(Metadata, VolatileAndArrayResults) {
  std::vector<std::string_view> volatile_names;
  std::size_t arrays = 0;
  for (const RegisteredFunction& e : function_registry().entries()) {
    if (e.is_volatile()) volatile_names.push_back(e.name());
    arrays += e.returns_array();
  }
  std::ranges::sort(volatile_names);
  EXPECT_EQ(volatile_names, (std::vector<std::string_view>{"RAND", "RANDARRAY", "RANDBETWEEN"}));
  EXPECT_EQ(arrays, 28u);
  for (std::string_view name : {"TEXTSPLIT", "FILTER", "MMULT", "SEQUENCE", "WRAPROWS"}) {
    EXPECT_TRUE(lookup_function(name)->returns_array()) << name;
  }
  EXPECT_FALSE(lookup_function("TRANSPOSE")->spreadsheet()->arg_is_scalar(0));
}

TEST(Metadata, DefaultsForArgumentsWrittenEmpty) {
  const struct {
    std::string_view name;
    std::uint32_t position;
    std::optional<CellValue> value;
  } cases[] = {
      {"LOG", 1, num(10)},         {"LOG", 0, std::nullopt},     {"LEFT", 1, num(1)},
      {"LEFTB", 1, std::nullopt},  {"RIGHT", 1, num(1)},         {"WEEKNUM", 1, num(1)},
      {"SORT", 1, num(1)},         {"SORT", 3, boolean(false)},  {"SORTBY", 2, num(1)},
      {"SORTBY", 3, std::nullopt}, {"SORTBY", 8, num(1)},        {"XLOOKUP", 3, err(CellErrorKind::Na)},
      {"XLOOKUP", 5, num(1)},      {"PERCENTRANK.INC", 2, num(3)}, {"PERCENTRANK", 2, std::nullopt},
      {"BETA.DIST", 4, num(0)},    {"BETAINV", 4, num(1)},       {"RATE", 5, num(0.1)},
      {"DB", 4, num(12)},          {"DDB", 4, num(2)},           {"VDB", 6, boolean(false)},
      {"SUMIF", 2, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(lookup_function(c.name)->default_arg(c.position), c.value) << c.name;
}

TEST(Metadata, CriteriaSignatures) {
  const RegisteredFunction* sumifs = lookup_function("SUMIFS");
  ASSERT_EQ(sumifs->kind(), RegisteredFunction::Kind::Criteria);
  EXPECT_EQ(sumifs->min_args(), 3u);
  EXPECT_EQ(sumifs->max_args(), std::nullopt);
  const CriteriaSignature& sig = sumifs->criteria()->signature();
  EXPECT_EQ(sig.kind_at(0), CriteriaArgKind::Range);
  EXPECT_EQ(sig.kind_at(1), CriteriaArgKind::Range);
  EXPECT_EQ(sig.kind_at(2), CriteriaArgKind::Criteria);
  EXPECT_EQ(sig.kind_at(5), CriteriaArgKind::Range);
  EXPECT_FALSE(sumifs->takes_single_value(2));
  const RegisteredFunction* sumif = lookup_function("SUMIF");
  EXPECT_EQ(sumif->max_args(), 3u);
  EXPECT_EQ(sumif->criteria()->signature().fixed_args[2].name, "sum_range");
  EXPECT_TRUE(sumif->criteria()->signature().fixed_args[2].optional);
  // Past the fixed arguments with nothing repeating counts as single-valued.
  EXPECT_TRUE(lookup_function("COUNTIF")->takes_single_value(2));
  EXPECT_EQ(lookup_function("COUNTIFS")->min_args(), 2u);
}

}  // namespace
}  // namespace zem::fn
