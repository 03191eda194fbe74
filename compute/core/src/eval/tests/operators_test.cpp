#include <gtest/gtest.h>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/src/eval/src/engine/operators.hpp"

namespace zem::core::eval {
namespace {

using parser::BinaryOperator;
using value::CellErrorKind;
using value::CellValue;

TEST(Operators, AnOperandWithoutElementsGivesNaWhereItLacksOne) {
  CellValue none = CellValue::array({}, 0);
  CellValue one = CellValue::array({CellValue::number(1)}, 1);
  EXPECT_EQ(binary_op(BinaryOperator::Add, none, one), CellValue::array({CellValue::error(CellErrorKind::Na)}, 1));
  EXPECT_EQ(binary_op(BinaryOperator::Add, none, CellValue::number(1)), none);
}

TEST(Operators, IntersectionOfValuesIsNull) {
  EXPECT_EQ(binary_op(BinaryOperator::Intersect, CellValue::number(1), CellValue::number(2)),
            CellValue::error(CellErrorKind::Null));
  EXPECT_EQ(binary_op(BinaryOperator::Intersect, CellValue::error(CellErrorKind::Na), CellValue::number(2)),
            CellValue::error(CellErrorKind::Na));
}

TEST(Operators, ErrorMessagesAreNotCarriedIntoResults) {
  CellValue with_message = CellValue::error(CellErrorKind::Ref, "why");
  EXPECT_EQ(binary_op(BinaryOperator::Concat, with_message, CellValue::text("x")), CellValue::error(CellErrorKind::Ref));
  EXPECT_EQ(unary_op(parser::UnaryOperator::Minus, with_message), CellValue::error(CellErrorKind::Ref));
}

}  // namespace
}  // namespace zem::core::eval
