#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "compute/core/crates/compute-stats/src/value_keys.hpp"
#include "compute/core/crates/compute-stats/src/wildcard.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"

namespace zem::stats {
namespace {

using value::CellErrorKind;
using value::CellValue;

CellValue num(double x) { return CellValue::number(x); }
CellValue txt(std::string_view s) { return CellValue::text(s); }
CellValue err(CellErrorKind k) { return CellValue::error(k); }
int sign(std::weak_ordering o) { return o < 0 ? -1 : o > 0 ? 1 : 0; }

std::vector<std::string> sorted_texts(std::vector<CellValue> values, SortCompareOptions options) {
  std::ranges::stable_sort(values, [&](const CellValue& a, const CellValue& b) {
    return compare_for_sort(a, b, options) < 0;
  });
  std::vector<std::string> out;
  for (const CellValue& v : values) out.push_back(value::cell_literal(v));
  return out;
}

TEST(SortOrder, KindsKeepTheirPlacesAndBlanksStayLast) {
  const std::vector<CellValue> values = {txt("b"), txt("A"), txt(""), num(2), num(1), CellValue::boolean(true),
                                         err(CellErrorKind::Na)};
  EXPECT_EQ(sorted_texts(values, {}), (std::vector<std::string>{"1", "2", "A", "b", "TRUE", "#N/A", ""}));
  EXPECT_EQ(sorted_texts(values, {.descending = true}),
            (std::vector<std::string>{"2", "1", "b", "A", "TRUE", "#N/A", ""}));
  EXPECT_EQ(sorted_texts({txt("b"), txt("B"), txt("a")}, {.case_sensitive = true}),
            (std::vector<std::string>{"B", "a", "b"}));
  EXPECT_EQ(sorted_texts({txt("item10"), txt("Item11"), txt("item2")}, {.natural = true}),
            (std::vector<std::string>{"item2", "item10", "Item11"}));
  EXPECT_EQ(sorted_texts({num(INFINITY), num(NAN), num(-INFINITY), num(-0.0), num(0)}, {}),
            (std::vector<std::string>{"-inf", "0", "0", "inf", "NaN"}));
  EXPECT_EQ(sign(compare_for_sort(txt("   "), CellValue::null(), {})), 0);
  EXPECT_EQ(sign(compare_for_sort(err(CellErrorKind::Circ), err(CellErrorKind::Ref), {})), 0);
  EXPECT_LT(sign(compare_for_sort(err(CellErrorKind::Div0), err(CellErrorKind::Na), {})), 0);
}

TEST(SortOrder, NaturalComparison) {
  EXPECT_EQ(sign(natural_compare("a007", "a7", false)), 0);
  EXPECT_LT(sign(natural_compare("item2", "item10", false)), 0);
  EXPECT_GT(sign(natural_compare("x", "9", false)), 0);
  EXPECT_GT(sign(natural_compare("B", "a", false)), 0);
  EXPECT_LT(sign(natural_compare("B", "a", true)), 0);
  EXPECT_LT(sign(natural_compare("a", "a1", false)), 0);
  EXPECT_EQ(split_digit_runs("ab12c"),
            (std::vector<DigitRun>{{false, "ab"}, {true, "12"}, {false, "c"}}));
  EXPECT_TRUE(split_digit_runs("").empty());
}

TEST(Keys, GroupAndValueKeys) {
  using namespace std::string_literals;
  const struct {
    CellValue v;
    std::string group;
    std::string value;
  } cases[] = {
      {num(1), "N:4607182418800017408", "__NUM__:1"},
      {num(0), "N:0", "__NUM__:0"},
      {num(-0.0), "N:0", "__NUM__:-0"},
      {num(0.1), "N:4591870180066957722", "__NUM__:0.1"},
      {num(1e21), "N:4921056587992461136", "__NUM__:1000000000000000000000"},
      {num(NAN), "N:9221120237041090560", "__NUM__:NaN"},
      {num(-INFINITY), "N:18442240474082181120", "__NUM__:-inf"},
      {txt("AbC"), "T:abc", "__STR__:abc"},
      {txt("   "), "\0BLANK\0"s, "__STR__:   "},
      {CellValue::null(), "\0BLANK\0"s, "__BLANK__"},
      {CellValue::boolean(false), "B:false", "__BOOL__:false"},
      {CellValue::error(CellErrorKind::Div0, "m"), "E:#DIV/0!", "__ERR__:#DIV/0!"},
      {CellValue::array({num(1)}, 1), "\0ARRAY\0"s, "__BLANK__"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(group_key(c.v), c.group) << c.value;
    EXPECT_EQ(value_key(c.v), c.value) << c.value;
  }
}

TEST(FilterOrder, TypeRankThenValue) {
  const std::vector<CellValue> ordered = {num(-0.0), num(0), num(NAN), txt("a"), txt("B"),
                                          CellValue::boolean(false), CellValue::boolean(true),
                                          err(CellErrorKind::Null), err(CellErrorKind::Div0), CellValue::null()};
  for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
    EXPECT_LT(sign(compare_filter_values(ordered[i], ordered[i + 1])), 0) << i;
    EXPECT_GT(sign(compare_filter_values(ordered[i + 1], ordered[i])), 0) << i;
  }
  EXPECT_EQ(sign(compare_filter_values(txt("ABC"), txt("abc"))), 0);
  EXPECT_EQ(sign(compare_filter_values(err(CellErrorKind::Circ), err(CellErrorKind::Ref))), 0);
  EXPECT_EQ(sign(compare_filter_values(CellValue::error(CellErrorKind::Na, "x"), err(CellErrorKind::Null))), 0);
  EXPECT_EQ(sign(compare_filter_values(CellValue::null(), CellValue::array({num(1)}, 1))), 0);
}

TEST(Equality, TolerantAndCaseInsensitive) {
  const struct {
    CellValue a;
    CellValue b;
    bool equal;
  } cases[] = {
      {num(0.1 + 0.2), num(0.3), true},
      {num(1), num(1.000001), false},
      {num(-0.0), num(0), true},
      {num(NAN), num(NAN), true},  // identical bits
      {txt("ABC"), txt("abc"), true},
      {txt("\xC3\x84rger"), txt("\xC3\xA4rger"), true},
      {txt("abc"), txt("abd"), false},
      {txt(" "), CellValue::null(), true},
      {txt(""), num(0), false},
      {err(CellErrorKind::Na), err(CellErrorKind::Na), true},
      {CellValue::error(CellErrorKind::Na, "m"), err(CellErrorKind::Na), false},
      {num(1), txt("1"), false},
      {CellValue::boolean(true), num(1), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(values_equal(c.a, c.b), c.equal) << value::debug_text(c.a) << " " << value::debug_text(c.b);
  }
}

TEST(Conditions, ComparisonsTextTestsAndRanges) {
  using Op = ValueCondition::Operator;
  const auto compare = [](Op op, CellValue operand) { return ValueCondition{ValueCondition::Compare{op, operand}}; };
  const auto range = [](bool not_between, double low, double high) {
    return ValueCondition{ValueCondition::Range{not_between, num(low), num(high)}};
  };
  const struct {
    CellValue v;
    ValueCondition condition;
    bool matches;
  } cases[] = {
      {txt("A*Bcd"), compare(Op::Equals, txt("a~*b*")), true},
      {txt("AxBcd"), compare(Op::Equals, txt("a~*b*")), false},
      {txt("A~*B"), compare(Op::Equals, txt("a~*b")), true},
      {txt("A*B"), compare(Op::Equals, txt("a~*b")), false},
      {txt("abc"), compare(Op::Equals, txt("a?c")), true},
      {txt("ac"), compare(Op::Equals, txt("a?c")), false},
      {txt(""), compare(Op::Equals, txt("*")), true},
      {CellValue::null(), compare(Op::Equals, txt("*")), false},
      {txt("apple"), compare(Op::NotEquals, txt("APPLE")), false},
      {txt("x"), compare(Op::Contains, txt("")), true},
      {num(5), compare(Op::Contains, txt("")), false},
      {num(5), compare(Op::NotContains, txt("5")), true},
      {txt("Hello"), compare(Op::Contains, txt("ELL")), true},
      {txt("Hello"), compare(Op::Contains, txt("e?l")), true},
      {txt("Hello"), compare(Op::StartsWith, txt("he")), true},
      {txt("Hello"), compare(Op::EndsWith, txt("LO")), true},
      {txt("Hello"), compare(Op::EndsWith, txt("h*o")), true},
      {txt("Hello"), compare(Op::NotContains, txt("xyz")), true},
      {txt("\xC3\x84pfel"), compare(Op::StartsWith, txt("\xC3\xA4p")), true},
      {num(0), compare(Op::GreaterThan, num(-0.0)), true},
      {num(0), compare(Op::Equals, num(-0.0)), true},
      {txt("7"), compare(Op::GreaterThan, num(5)), false},
      {num(5), compare(Op::LessThanOrEqual, num(5)), true},
      {num(5), range(false, 10, 1), false},
      {num(5), range(false, 1, 10), true},
      {txt("5"), range(true, 1, 10), true},
      {num(5), range(true, 1, 10), false},
      {num(11), range(true, 1, 10), true},
      {txt(" "), ValueCondition{ValueCondition::NoOperand::IsBlank}, true},
      {num(0), ValueCondition{ValueCondition::NoOperand::IsNotBlank}, true},
      {num(0), ValueCondition{ValueCondition::NoOperand::AboveAverage}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(matches_condition(c.v, c.condition), c.matches) << value::debug_text(c.v);
}

TEST(Wildcards, PatternsEscapesAndControlCharacters) {
  const struct {
    std::string_view text;
    std::string_view pattern;
    bool matches;
  } cases[] = {
      {"abc", "a*", true},    {"abc", "*c", true},      {"abc", "a?c", true},  {"ac", "a?c", false},
      {"", "", true},         {"a", "", false},         {"", "*", true},       {"*", "~*", true},
      {"a", "~*", false},     {"~a", "~a", true},       {"a~", "a~", true},    {"?", "~?", true},
      {"~", "~~", true},      {"a\x01" "bc", "abc", true}, {"ABC", "abc", false}, {"\xC3\xA9t\xC3\xA9", "?t?", true},
      {"mississippi", "*sip*", true}, {"mississippi", "m*s*s*i", true}, {"mississippi", "m*x*", false},
  };
  for (const auto& c : cases) EXPECT_EQ(wildcard_pattern_match(c.text, c.pattern), c.matches) << c.text << " " << c.pattern;
  for (auto [pattern, wild] : {std::pair{"a*", true}, {"a~*", false}, {"~a?", true}, {"abc~", false}, {"~~*", true}}) {
    EXPECT_EQ(value::has_wildcards(std::string_view(pattern)), wild) << pattern;
  }
}

// Matching by dynamic programming over (text consumed, tokens consumed): slow, plainly right.
bool reference_match(std::u32string_view text, const std::vector<WildcardToken>& tokens) {
  std::vector<bool> row(tokens.size() + 1, false);
  row[0] = true;
  for (std::size_t j = 0; j < tokens.size() && tokens[j].kind == WildcardToken::Kind::AnyRun; ++j) row[j + 1] = true;
  for (char32_t c : text) {
    std::vector<bool> next(tokens.size() + 1, false);
    for (std::size_t j = 1; j <= tokens.size(); ++j) {
      const WildcardToken& t = tokens[j - 1];
      if (t.kind == WildcardToken::Kind::AnyRun) next[j] = next[j - 1] || row[j];
      else next[j] = row[j - 1] && (t.kind == WildcardToken::Kind::AnyOne || t.ch == c);
    }
    row = std::move(next);
  }
  return row[tokens.size()];
}

TEST(Wildcards, AgreeWithExhaustiveMatchingOnRandomPatterns) {
  std::mt19937 random(7);
  const std::u32string alphabet = U"ab*?~";
  for (int round = 0; round < 20000; ++round) {
    // Every tenth pattern is long enough for segments wider than one machine word.
    const std::size_t pattern_length = round % 10 == 0 ? 60 + random() % 200 : random() % 12;
    std::u32string pattern;
    for (std::size_t i = 0; i < pattern_length; ++i) {
      const char32_t c = alphabet[random() % alphabet.size()];
      pattern += (round % 10 == 0 && c == U'*' && random() % 8 != 0) ? U'?' : c;
    }
    std::u32string text;
    const std::size_t text_length = round % 10 == 0 ? random() % 400 : random() % 14;
    for (std::size_t i = 0; i < text_length; ++i) text += U"ab~*"[random() % (random() % 5 == 0 ? 4 : 2)];
    const CompiledWildcard compiled(pattern);
    const bool expected = reference_match(text, compile_wildcard(pattern));
    ASSERT_EQ(compiled.matches(std::u32string_view(text), [](char32_t c) { return c; }), expected)
        << std::string(pattern.begin(), pattern.end()) << " / " << std::string(text.begin(), text.end());
  }
}

TEST(Wildcards, PathologicalPatternsRunInBoundedTime) {
  std::string pattern;
  for (int i = 0; i < 5000; ++i) pattern += "*a";
  const std::string text(100000, 'a');
  // A matcher that backtracks exponentially would not finish within the test's time bound.
  EXPECT_TRUE(wildcard_pattern_match(text, pattern));
  EXPECT_FALSE(wildcard_pattern_match(text, pattern + "b"));
  EXPECT_FALSE(wildcard_pattern_match(std::string(4999, 'a'), pattern));
  // Ten thousand "?" in one segment, and alternating "?a", against a long text.
  EXPECT_FALSE(wildcard_pattern_match(text, "*" + std::string(10000, '?') + "b"));
  std::string alternating = "*";
  for (int i = 0; i < 5000; ++i) alternating += "?a";
  EXPECT_FALSE(wildcard_pattern_match(text, alternating + "b*"));
  EXPECT_TRUE(wildcard_pattern_match(text + "b", alternating + "b*"));
  EXPECT_TRUE(wildcard_pattern_match(text, "*" + std::string(10000, '?') + "*"));
}

}  // namespace
}  // namespace zem::stats
