#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/crates/compute-schema/src/patterns.hpp"
#include "compute/core/crates/compute-schema/src/schema_numbers.hpp"
#include "compute/core/crates/compute-schema/src/validation.hpp"

namespace zem::schema {
namespace {

using domain::ValidationCode;
using domain::ValueKind;
using value::CellValue;

CellValue n(double x) { return CellValue::number(x); }
CellValue t(const char* s) { return CellValue::text(s); }

TEST(ValueKindInference, ClassifiesTextsByTheFirstMatchingPattern) {
  const std::vector<std::pair<const char*, ValueKind>> cases = {
      {"TRUE", ValueKind::Boolean}, {"True", ValueKind::Boolean}, {" false ", ValueKind::Boolean},
      {"yes", ValueKind::String}, {"", ValueKind::Null}, {"   ", ValueKind::Null},
      {"0.5", ValueKind::Percentage}, {".25", ValueKind::Percentage}, {"50%", ValueKind::Percentage},
      {"-3.5%", ValueKind::Percentage}, {"3.14", ValueKind::Number}, {"1.50", ValueKind::String},
      {"+3.5", ValueKind::String}, {"1e5", ValueKind::String}, {"1.0", ValueKind::String},
      {"42", ValueKind::Integer}, {"+7", ValueKind::Integer}, {"007", ValueKind::Integer},
      {"2023", ValueKind::Time}, {"123456", ValueKind::Time}, {"1999", ValueKind::Integer},
      {"2400", ValueKind::Integer}, {"12:30", ValueKind::Time}, {"7:05 pm", ValueKind::Time},
      {"07:05:09.250", ValueKind::Time}, {"7:05", ValueKind::String}, {"2024-13-45", ValueKind::Date},
      {"31.12.2024", ValueKind::Date}, {"12/31/24", ValueKind::Date}, {"2024-01-15T10:30:00Z", ValueKind::Date},
      {"12.31.2024", ValueKind::String}, {"$1,234.56", ValueKind::Currency}, {"-\u20ac5", ValueKind::Currency},
      {"1,234.56 \u20ac", ValueKind::Currency}, {"$1234", ValueKind::String}, {"(555) 123-4567", ValueKind::Phone},
      {"555.123.4567", ValueKind::Phone}, {"555-123-4567", ValueKind::String}, {"OK", ValueKind::Stock},
      {"INF", ValueKind::Stock}, {"BRK.B", ValueKind::Stock}, {"inf", ValueKind::Number}, {"NaN", ValueKind::Number},
      {"Infinity", ValueKind::String}, {"nan", ValueKind::String}, {"Big Co", ValueKind::Company},
      {"Example GmbH", ValueKind::Company}, {"ab", ValueKind::Company}, {"AB", ValueKind::Stock},
      {"e.g.", ValueKind::Url}, {"ann@example.com", ValueKind::Email}, {"https://example.com/a?b=1", ValueKind::Url},
      {"\u0664\u0662", ValueKind::Integer},
  };
  for (const auto& [text, kind] : cases)
    EXPECT_EQ(value_kind_display(infer_value_kind(t(text))), value_kind_display(kind)) << '"' << text << '"';
  EXPECT_EQ(infer_value_kind(n(3.0)), ValueKind::Integer);
  EXPECT_EQ(infer_value_kind(n(2.5)), ValueKind::Number);
  EXPECT_EQ(infer_value_kind(n(NAN)), ValueKind::Number);
  EXPECT_EQ(infer_value_kind(n(INFINITY)), ValueKind::Number);
  EXPECT_EQ(infer_value_kind(CellValue()), ValueKind::Null);
  EXPECT_EQ(infer_value_kind(CellValue::error(value::CellErrorKind::Na)), ValueKind::Any);
}

std::string shown(const Coerced& c) {
  if (!c) return "error: " + c.error();
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, double>) return "number " + number_text(v);
        else if constexpr (std::is_same_v<V, std::string>) return "text " + v;
        else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
        else return "null";
      },
      *c);
}

TEST(SchemaCoercion, ConvertsToTheDeclaredTypeOrSaysWhyNot) {
  using Fn = Coerced (*)(const CellValue&);
  struct Case {
    Fn coerce;
    CellValue value;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {coerce_to_number, t(" $1,234.50 "), "number 1234.5"},
      {coerce_to_number, t("1 000"), "number 1000"},
      {coerce_to_number, t("50%"), "number 0.5"},
      {coerce_to_number, t("12%%"), "error: Cannot parse \"12%%\" as number"},
      {coerce_to_number, t("1e3"), "number 1000"},
      {coerce_to_number, t("inf"), "error: Cannot parse \"inf\" as number"},
      {coerce_to_number, t("\u20ac5"), "number 5"},
      {coerce_to_number, t("\u20b15"), "error: Cannot parse \"\u20b15\" as number"},
      {coerce_to_number, CellValue::boolean(true), "number 1"},
      {coerce_to_number, CellValue(), "error: Cannot coerce value to number"},
      {coerce_to_boolean, t("  YES "), "true"},
      {coerce_to_boolean, t(""), "false"},
      {coerce_to_boolean, t("y"), "error: Cannot coerce \"y\" to boolean"},
      {coerce_to_boolean, n(0), "false"},
      {coerce_to_date, t("2024-01-15"), "text 2024-01-15"},
      {coerce_to_date, t(" 31.12.2024 "), "text 31.12.2024"},
      {coerce_to_date, t("45000"), "number 45000"},
      {coerce_to_date, t("tomorrow"), "error: Cannot coerce \"tomorrow\" to date"},
      {coerce_to_date, CellValue::boolean(true), "error: Cannot coerce value to date"},
      {coerce_to_currency, t("(1,234.50)"), "number -1234.5"},
      {coerce_to_currency, t("$-5"), "number -5"},
      {coerce_to_currency, t("10-20"), "error: Cannot parse \"10-20\" as number"},
      {coerce_to_currency, t("50%"), "number 0.5"},
      {coerce_to_percentage, n(50), "number 0.5"},
      {coerce_to_percentage, n(0.5), "number 0.5"},
      {coerce_to_percentage, n(1), "number 1"},
      {coerce_to_percentage, n(-2), "number -0.02"},
      {coerce_to_percentage, t("50 %"), "number 0.5"},
      {coerce_to_percentage, t("0.25"), "number 0.25"},
      {coerce_to_percentage, t("lots"), "error: Cannot coerce \"lots\" to percentage"},
      {coerce_to_integer, n(2.5), "number 3"},
      {coerce_to_integer, n(-2.5), "number -3"},
      {coerce_to_integer, t("7.49"), "number 7"},
      {coerce_to_time, t("9:05 PM"), "number " + number_text((21 + 5.0 / 60) / 24)},
      {coerce_to_time, t("12:00 am"), "number 0"},
      {coerce_to_time, t("12:30 p.m."), "number " + number_text(12.5 / 24)},
      {coerce_to_time, t("13:45"), "number " + number_text((13 + 45.0 / 60) / 24)},
      {coerce_to_time, t("13:00 pm"), "error: Cannot coerce \"13:00 pm\" to time"},
      {coerce_to_time, t("0930"), "number " + number_text(9.5 / 24)},
      {coerce_to_time, t("2400"), "number 0"},
      {coerce_to_time, t("0.75"), "number 0.75"},
      {coerce_to_time, t("1.5:00 pm"), "number " + number_text(13.5 / 24)},
      {coerce_to_time, n(-0.25), "number 0.75"},
      {coerce_to_time, t(" 9 pm "), "error: Cannot coerce \"9 pm\" to time"},
      {coerce_to_string, n(3.0), "text 3"},
      {coerce_to_string, n(0.1), "text 0.1"},
      {coerce_to_string, n(1e20), "text 100000000000000000000"},
      {coerce_to_string, n(NAN), "text NaN"},
      {coerce_to_string, CellValue::error(value::CellErrorKind::Circ), "text #REF!"},
      {coerce_to_string, CellValue::boolean(false), "text false"},
      {coerce_to_null, t(" "), "error: Value is not empty"},
      {coerce_to_null, n(0), "null"},
      {coerce_to_null, CellValue::boolean(false), "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(c.coerce(c.value)), c.expected) << value::debug_text(c.value);
}

struct Issue {
  ValidationCode code;
  std::string message;
  friend bool operator==(const Issue&, const Issue&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Issue& i) { return os << int(i.code) << ": " << i.message; }
};

std::vector<Issue> issues(const SchemaValidationResult& r) {
  std::vector<Issue> out;
  for (const auto& e : r.errors) out.push_back({e.code, e.message});
  return out;
}

TEST(SchemaValidation, ChecksTypeThenCoercesOrChecksConstraints) {
  domain::SchemaConstraints required;
  required.required = true;
  domain::SchemaConstraints max1000;
  max1000.max = 1000;
  domain::SchemaConstraints min06;
  min06.min = 0.6;
  domain::SchemaConstraints exclusive5;
  exclusive5.exclusiveMin = 5;
  domain::SchemaConstraints equal1;
  equal1.equal = 1;
  domain::SchemaConstraints not_equal1;
  not_equal1.notEqual = 1;
  domain::SchemaConstraints half_between;
  half_between.notBetweenMin = 1;
  domain::SchemaConstraints between;
  between.notBetweenMin = 1;
  between.notBetweenMax = 3;
  domain::SchemaConstraints max_len5;
  max_len5.maxLength = 5;
  domain::SchemaConstraints pattern_a;
  pattern_a.pattern = "a";
  domain::SchemaConstraints bad_pattern;
  bad_pattern.pattern = "(";
  domain::SchemaConstraints fruit;
  fruit.enumValues = std::vector<std::string>{"Apple", "Pear"};
  domain::SchemaConstraints five;
  five.enumValues = std::vector<std::string>{"5"};
  domain::SchemaConstraints any_value;
  any_value.enumValues = std::vector<std::string>{};
  domain::SchemaConstraints truth;
  truth.enumValues = std::vector<std::string>{"true"};
  struct Case {
    CellValue value;
    ValueKind declared;
    const domain::SchemaConstraints* constraints;
    std::vector<Issue> expected;
    bool coerced;
  };
  const std::vector<Case> cases = {
      {CellValue(), ValueKind::Number, &required, {{ValidationCode::Required, "Value is required"}}, false},
      {t(""), ValueKind::String, nullptr, {}, false},
      {t("   "), ValueKind::String, &required, {}, true},
      {t("   "), ValueKind::Number, nullptr, {{ValidationCode::TypeMismatch, "Expected Number, got Null"}}, false},
      {t("12"), ValueKind::Number, &max1000, {}, false},
      {t("12"), ValueKind::String, &max_len5, {}, true},
      {t("abc"), ValueKind::Number, nullptr, {{ValidationCode::TypeMismatch, "Expected Number, got String"}}, false},
      {t("no mail"), ValueKind::Email, nullptr, {}, true},
      {t("x"), ValueKind::Integer, nullptr, {{ValidationCode::TypeMismatch, "Expected Integer, got String"}}, false},
      {n(2.5), ValueKind::Integer, nullptr, {{ValidationCode::InvalidInteger, "Value must be a whole number"}}, true},
      {n(5), ValueKind::Currency, &max1000, {}, false},
      {t("$1,200"), ValueKind::Currency, &max1000,
       {{ValidationCode::MaxValue, "Value 1200 is greater than maximum 1000"}}, false},
      {t("50%"), ValueKind::Percentage, &min06, {{ValidationCode::MinValue, "Value 0.5 is less than minimum 0.6"}},
       false},
      {n(5), ValueKind::Number, &exclusive5, {{ValidationCode::MinValue, "Value 5 must be greater than 5"}}, false},
      {n(1.0000000001), ValueKind::Number, &equal1,
       {{ValidationCode::MinValue, "Value 1.0000000001 must equal 1"}}, false},
      {n(1), ValueKind::Number, &not_equal1, {{ValidationCode::MaxValue, "Value 1 must not equal 1"}}, false},
      {n(2), ValueKind::Number, &half_between, {}, false},
      {n(2), ValueKind::Number, &between, {{ValidationCode::MinValue, "Value 2 must not be between 1 and 3"}}, false},
      {t("h\u00e9llo"), ValueKind::String, &max_len5, {{ValidationCode::MaxLength, "Length 6 exceeds maximum 5"}},
       false},
      {t("banana"), ValueKind::String, &pattern_a, {}, false},
      {t("kiwi"), ValueKind::String, &pattern_a, {{ValidationCode::Pattern, "Value does not match pattern: a"}},
       false},
      {t("kiwi"), ValueKind::String, &bad_pattern, {{ValidationCode::Pattern, "Invalid regex pattern: ("}}, false},
      {t("apple"), ValueKind::String, &fruit, {}, false},
      {t("PEAR"), ValueKind::String, &fruit, {}, false},
      {t("apple "), ValueKind::String, &fruit,
       {{ValidationCode::Enum, "Value 'apple ' is not in allowed values: [Apple, Pear]"}}, false},
      {n(5), ValueKind::Number, &five, {}, false},
      {n(5.5), ValueKind::Number, &five, {{ValidationCode::Enum, "Value '5.5' is not in allowed values: [5]"}}, false},
      {CellValue::boolean(true), ValueKind::Boolean, &truth, {}, false},
      {t("anything"), ValueKind::String, &any_value, {}, false},
  };
  for (const Case& c : cases) {
    const SchemaValidationResult r = validate_against_schema(c.value, c.declared, c.constraints);
    EXPECT_EQ(issues(r), c.expected) << value::debug_text(c.value) << " as " << value_kind_display(c.declared);
    EXPECT_EQ(r.valid, c.expected.empty()) << value::debug_text(c.value);
    EXPECT_EQ(r.coerced_value.has_value(), c.coerced) << value::debug_text(c.value);
  }
  EXPECT_EQ(validate_against_schema(t(""), ValueKind::Number, &required).inferred_type, ValueKind::Null);
  EXPECT_EQ(std::get<std::string>(*validate_against_schema(t("12"), ValueKind::String, nullptr).coerced_value), "12");
}

TEST(SchemaValidation, HostilePatternsAreBounded) {
  domain::SchemaConstraints backtracking;
  backtracking.pattern = "^(a+)+$";
  const std::string text(40, 'a');
  const auto r = validate_against_schema(CellValue::text(text + "!"), ValueKind::String, &backtracking);
  EXPECT_EQ(issues(r), (std::vector<Issue>{{ValidationCode::Pattern, "Value does not match pattern: ^(a+)+$"}}));
  domain::SchemaConstraints huge;
  huge.pattern = std::string(100000, 'a');
  EXPECT_EQ(validate_against_schema(t("a"), ValueKind::String, &huge).errors.at(0).code, ValidationCode::Pattern);
}

}  // namespace
}  // namespace zem::schema
