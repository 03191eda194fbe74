#pragma once

// The tests of the style rules that look at one cell only, in their
// evaluation form: needles already lower-cased, numbers already parsed.

#include <string>
#include <variant>

namespace zem::cf {

enum class CfOperator : unsigned char {
  greaterThan,
  lessThan,
  greaterThanOrEqual,
  lessThanOrEqual,
  equal,
  notEqual,
  between,
  notBetween,
};

enum class CfTextOperator : unsigned char { contains, notContains, beginsWith, endsWith };

namespace operand {
struct Text {
  std::string text;  // the value text that did not read as a number
  CfOperator op = CfOperator::equal;
};
struct Number {
  double value = 0;
  CfOperator op = CfOperator::equal;
};
struct Between {
  double low = 0;
  double high = 0;
};
struct NotBetween {
  double low = 0;
  double high = 0;
};
}  // namespace operand

namespace kind {
struct CellCompare {
  std::variant<operand::Text, operand::Number, operand::Between, operand::NotBetween> operand;
};
struct Formula {
  std::string formula;  // as given; the scheduler evaluates it per cell
};
struct TextMatch {
  std::string needle;  // lower-cased
  CfTextOperator op = CfTextOperator::contains;
};
struct Blanks {
  bool want_blank = true;
};
struct Errors {
  bool want_error = true;
};
}  // namespace kind

}  // namespace zem::cf
