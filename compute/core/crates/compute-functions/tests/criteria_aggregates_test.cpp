#include <string>

#include "compute/core/crates/compute-functions/src/criteria/aggregates.hpp"
#include "compute/core/crates/compute-functions/src/criteria/column_index.hpp"
#include "compute/core/crates/compute-functions/src/criteria/sumifs_result_cache.hpp"
#include "compute/core/crates/compute-functions/tests/support.hpp"

namespace zem::fn {
namespace {

using namespace testing;

CellValue col(std::vector<CellValue> values) { return CellValue::column(std::move(values)); }

TEST(CriteriaFunctions, CountifReadsTheCriteriaLanguage) {
  const CellValue mixed = col({num(1), txt("1"), txt(" 1 "), boolean(true), empty()});
  const CellValue texts = col({txt("apple"), txt("Avocado"), txt("~*"), txt("*"), txt("TRUE"), boolean(true), empty(),
                               txt(""), err(CellErrorKind::Na)});
  const struct {
    CellValue range, criterion;
    double count;
  } cases[] = {
      {mixed, num(1), 3},
      {texts, txt(""), 2},
      {texts, empty(), 1},
      {texts, txt("="), 2},
      {texts, txt("<>"), 7},
      {texts, txt("a*"), 2},
      {texts, txt("~*"), 1},
      {texts, txt("TRUE"), 2},
      {texts, boolean(true), 1},
      {texts, err(CellErrorKind::Na), 1},
      {col({num(5), num(10), num(15), txt("12")}), txt(">=10"), 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call("COUNTIF", {c.range, c.criterion}), num(c.count)) << debug_text(c.criterion);
  }
  // An array criterion gives one count per element, one road for all of them.
  EXPECT_EQ(call("COUNTIF", {texts, row({txt("~*"), txt("a*")})}), row({num(1), num(2)}));
}

TEST(CriteriaFunctions, SumifAndAverageif) {
  const CellValue keys = col({txt("a"), txt("b"), txt("a")});
  EXPECT_EQ(call("SUMIF", {keys, txt("a"), row({num(1), num(2), num(4)})}), num(5));
  EXPECT_EQ(call("SUMIF", {keys, txt("a"), row({num(1), num(2)})}), num(1));
  EXPECT_EQ(call("SUMIF", {keys, txt("a"), col({err(CellErrorKind::Na), num(2), num(4)})}), err(CellErrorKind::Na));
  EXPECT_EQ(call("SUMIF", {keys, txt("a"), col({num(1), err(CellErrorKind::Na), num(4)})}), num(5));
  EXPECT_EQ(call("SUMIF", {col({num(1), num(2), num(3)}), row({num(1), num(2)})}), row({num(1), num(2)}));
  EXPECT_EQ(call("SUMIF", {col({num(1), num(2), num(3)}), row({num(1), txt(">1")})}), row({num(1), num(5)}));
  EXPECT_EQ(call("SUMIF", {err(CellErrorKind::Ref), num(1)}), err(CellErrorKind::Ref));
  const CellValue nums = col({num(1), num(2)});
  EXPECT_EQ(call("AVERAGEIF", {nums, num(5)}), err(CellErrorKind::Div0, "AVERAGEIF: no matching values found"));
  EXPECT_EQ(call("AVERAGEIF", {nums, txt(">100")}),
            err(CellErrorKind::Div0, "AVERAGEIF/AVERAGEIFS: no numeric values in matching rows"));
  EXPECT_EQ(call("AVERAGEIF", {col({num(1), num(2), num(4)}), txt(">1")}), num(3));
}

TEST(CriteriaFunctions, MultiCriteria) {
  const CellValue amounts = col({num(10), num(20), num(30), num(-3), num(-5)});
  const CellValue region = col({txt("n"), txt("s"), txt("n"), txt("x"), txt("x")});
  const CellValue size = col({num(1), num(2), num(3), num(4), num(5)});
  EXPECT_EQ(call("SUMIFS", {amounts, region, txt("n"), size, txt(">1")}), num(30));
  EXPECT_EQ(call("COUNTIFS", {region, txt("n"), size, txt("<3")}), num(1));
  EXPECT_EQ(call("AVERAGEIFS", {amounts, region, txt("n")}), num(20));
  EXPECT_EQ(call("MAXIFS", {amounts, region, txt("x")}), num(-3));
  EXPECT_EQ(call("MINIFS", {amounts, region, txt("x")}), num(-5));
  EXPECT_EQ(call("MAXIFS", {amounts, region, txt("none")}), num(0));
  EXPECT_EQ(call("AVERAGEIFS", {amounts, region, txt("none")}),
            err(CellErrorKind::Div0, "AVERAGEIF/AVERAGEIFS: no numeric values in matching rows"));
  EXPECT_EQ(call("SUMIFS", {amounts, region}),
            err(CellErrorKind::Value, "SUMIFS: criteria arguments must come in range/criteria pairs"));
  EXPECT_EQ(call("COUNTIFS", {region, txt("n"), size}),
            err(CellErrorKind::Value, "COUNTIFS: criteria arguments must come in range/criteria pairs"));
  EXPECT_EQ(call("SUMIFS", {amounts, err(CellErrorKind::Ref), txt("n")}), err(CellErrorKind::Ref));
  // Unequal ranges only shorten the positions that can match.
  EXPECT_EQ(call("COUNTIFS", {col(std::vector<CellValue>(10, num(1))), num(1), col(std::vector<CellValue>(5, num(1))), num(1)}),
            num(5));
  // Array criteria: the first array fixes the shape; others pair by flat position.
  EXPECT_EQ(call("SUMIFS", {amounts, size, col({num(1), num(2)}), region, row({txt("n"), txt("s"), txt("c")})}),
            col({num(10), num(20)}));
}

TEST(CriteriaFunctions, ManyPairsAgreeWithAPlainScan) {
  // Eight pairs over the same rows, mixing exact and predicate criteria.
  std::vector<CellValue> a, b;
  for (int i = 0; i < 200; ++i) a.push_back(num(i % 7)), b.push_back(txt(i % 3 == 0 ? "Yes" : "no"));
  const CellValue ra = col(a), rb = col(b);
  std::vector<CellValue> args{ra};
  const CellValue criteria[] = {txt(">0"), txt("<6"), num(3), txt("<>2"), txt(">=1"), txt("<=5"), txt("3"), txt("<4")};
  for (const CellValue& c : criteria) args.push_back(ra), args.push_back(c);
  args.push_back(rb), args.push_back(txt("y*"));
  double expected = 0;
  for (int i = 0; i < 200; ++i) expected += (i % 7 == 3 && i % 3 == 0) ? 3 : 0;
  EXPECT_EQ(call("SUMIFS", args), num(expected));
}

TEST(CriteriaFunctions, ExactCriteria) {
  const struct {
    CellValue criterion;
    bool exact;
  } cases[] = {{num(1), true},         {txt("abc"), true},    {txt(" >1"), false}, {txt("<>"), false},
               {txt("=a"), false},     {txt("a*"), false},    {txt("~*"), true},   {txt(" true "), false},
               {boolean(true), true},  {empty(), true},       {row({txt("a?"), num(1)}), false}};
  for (const auto& c : cases) EXPECT_EQ(is_exact_match_criteria(c.criterion), c.exact) << debug_text(c.criterion);
}

TEST(CriteriaFunctions, ThousandsOfWildcardsStayBounded) {
  std::string pattern;
  for (int i = 0; i < 10000; ++i) pattern += "*a";
  std::vector<CellValue> values(200, txt(std::string(300, 'a') + "b"));
  EXPECT_EQ(call("COUNTIF", {col(values), txt(pattern)}), num(0));
  EXPECT_EQ(call("COUNTIFS", {col(values), txt(pattern + "*"), col(values), txt("*b")}), num(0));
}

TEST(RangeCaches, ContentKeyedTables) {
  const std::vector<CellValue> a{num(3), txt("x"), num(1), num(2)}, b{num(1), num(2), num(3)};
  auto first = sorted_values_cached(a), again = sorted_values_cached(a), other = sorted_values_cached(b);
  ASSERT_TRUE(first && again && other);
  EXPECT_EQ(**first, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(first->get(), again->get());
  EXPECT_NE(first->get(), other->get());
  EXPECT_EQ(sorted_values_cached(std::vector<CellValue>{num(1), err(CellErrorKind::Ref)}).error(), CellErrorKind::Ref);

  const std::vector<CellValue> blanks{txt(""), empty(), txt("x")};
  EXPECT_EQ(count_by_key_cached(blanks, txt("")), 2u);
  EXPECT_EQ(count_by_key_cached(blanks, empty()), 1u);
  const std::vector<CellValue> keys{txt("a"), txt("a"), txt("b")}, sums{num(1), num(2)};
  EXPECT_EQ(sum_by_key_cached(keys, sums, txt("a"))->sum, 3);
  EXPECT_EQ(sum_by_key_cached(keys, sums, txt("b"))->sum, 0);
  clear_frequency_cache();
  EXPECT_EQ(sum_by_key_cached(keys, sums, txt("A"))->count, 2u);
  EXPECT_EQ(match_key(num(0.1 + 0.2)), match_key(num(0.3)));
  EXPECT_NE(match_key(num(1e12)), match_key(num(1e12 + 0.001)));
  EXPECT_EQ(match_key(txt(" 42 ")), match_key(num(42)));
}

TEST(ColumnIndexes, KeysPositionsAndBitsets) {
  const CellValue values = col({num(1), txt("1"), num(1.00000000001), empty(), txt("")});
  auto index = column_index_for_array(values);
  ASSERT_NE(index, nullptr);
  auto set_positions = [](const RowBitset& b) {
    std::vector<std::uint32_t> out;
    b.for_each_set([&](std::uint32_t p) { out.push_back(p); });
    return out;
  };
  EXPECT_EQ(set_positions(column_index_bitset(*index, num(1))), (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(set_positions(column_index_bitset(*index, txt(""))), (std::vector<std::uint32_t>{3, 4}));
  EXPECT_EQ(set_positions(column_index_bitset(*index, empty())), (std::vector<std::uint32_t>{3}));
  EXPECT_EQ(column_index_for_array(values), index);
  EXPECT_EQ(column_index_for_array(num(1)), nullptr);
  RowBitset acc = all_ones_bitset(70);
  acc.and_with(all_ones_bitset(3));
  EXPECT_EQ(set_positions(acc), (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(SumifsResultCache, GroupsAnswerEveryCriterionOfTheSameSlices) {
  clear_sumifs_result_cache();
  const std::vector<CellValue> keys{txt("a"), txt("B"), txt("a")};
  const std::vector<CellValue> sums{num(1), num(2), num(4)};
  const ValueSlice criteria[] = {slice_of(keys)};
  auto ask = [&](std::string_view key, std::uint64_t rows = 3) {
    const MatchKey k[] = {match_key(txt(key))};
    return sumifs_cached(criteria, slice_of(sums), rows, k);
  };
  EXPECT_EQ(ask("a").sum, 5);
  EXPECT_EQ(ask("b").sum, 2);
  EXPECT_EQ(ask("c").sum, 0);
  EXPECT_EQ(ask("a", 1).sum, 5);  // the row count is not part of the key
  EXPECT_EQ(sumifs_cache_size(), 1u);
  SumifsCacheSnapshot snapshot = drain_sumifs_cache();
  EXPECT_EQ(sumifs_cache_size(), 0u);
  seed_sumifs_cache(snapshot);
  EXPECT_EQ(sumifs_cache_size(), 1u);
  const std::vector<CellValue> with_error{err(CellErrorKind::Div0), num(2), num(4)};
  const MatchKey a[] = {match_key(txt("a"))};
  const SumifsAnswer failed = sumifs_cached(criteria, slice_of(with_error), 3, a);
  EXPECT_TRUE(failed.is_error);
  EXPECT_EQ(failed.kind, CellErrorKind::Div0);
}

}  // namespace
}  // namespace zem::fn
