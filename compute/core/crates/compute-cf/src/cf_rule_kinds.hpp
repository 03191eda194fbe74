#pragma once

// The tests of the style rules that look at one cell only, in their
// evaluation form: needles already lower-cased, numbers already parsed.

#include <string>
#include <variant>

#include "domain-types/src/cf_rule_wire.hpp"

namespace zem::cf {

using domain::CFOperator;
using domain::CFTextOperator;

namespace operand {
struct Text {
  std::string text;  // the value text that did not read as a number
  CFOperator op = CFOperator::equal;
};
struct Number {
  double value = 0;
  CFOperator op = CFOperator::equal;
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
  CFTextOperator op = CFTextOperator::contains;
};
struct Blanks {
  bool want_blank = true;
};
struct Errors {
  bool want_error = true;
};
}  // namespace kind

}  // namespace zem::cf
