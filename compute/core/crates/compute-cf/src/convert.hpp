#pragma once

// Turning a wire rule into its evaluation form. A rule that cannot be
// converted is dropped by its callers without a message.

#include <cstdint>
#include <expected>
#include <string>

#include "compute/core/crates/compute-cf/src/cf_eval_rule.hpp"

namespace zem::cf {

struct CfConvertError {
  enum class Kind : std::uint8_t {
    MissingOperator,
    MissingFormula,
    MissingColorScale,
    MissingDataBar,
    MissingIconSet,
    MissingDatePeriod,
    MissingTextOperator,
    InvalidColor,      // text: the colour
    InvalidNumber,     // text: the value
    ValueCount,        // op, expected, given
    InvalidBound,      // text: the bound
    LengthOrder,       // expected: minimum length, given: maximum length
    ThresholdCount,    // expected, given
  };
  Kind kind;
  std::string text;
  domain::CFOperator op = domain::CFOperator::greaterThan;
  std::uint32_t expected = 0;
  std::uint32_t given = 0;
  friend bool operator==(const CfConvertError&, const CfConvertError&) = default;
};

std::expected<CfEvalRule, CfConvertError> convert_cf_rule(domain::CFRuleWire rule);
std::expected<CfColorPointEval, CfConvertError> convert_color_point(domain::CFColorPointWire point);
std::expected<value::Rgba, CfConvertError> convert_color(std::string_view text);

}  // namespace zem::cf
