#include "compute/core/src/eval/src/engine/program.hpp"

#include <array>

#include "compute/core/src/eval/src/engine/scalar.hpp"

namespace zem::core::eval {

struct FormulaProgram::Builder {
  std::vector<Step> steps;
  std::uint32_t height = 0;
  std::uint32_t nodes = 0;

  // Appends the node's steps in evaluation order; false for a node the
  // program cannot hold. `depth` is the node's own, as the tree counts it.
  bool add(const ASTNode& node, std::uint32_t depth) {
    if (depth > max_eval_depth || ++nodes >= max_node_evaluations) return false;
    switch (node.kind()) {
      case ASTNode::Kind::Number: {
        NumberOutcome x = checked_number(node.as<parser::node::Number>()->value);
        if (!x) return false;
        Step step{Step::Kind::Number};
        step.number = *x;
        return push(step);
      }
      case ASTNode::Kind::CellReference: {
        const RefTarget& target = node.as<parser::CellRefNode>()->reference;
        if (const auto* p = std::get_if<parser::Positional>(&target)) {
          Step step{Step::Kind::Position, 0, p->row, p->col};
          step.id = p->sheet.value;
          return push(step);
        }
        Step step{Step::Kind::Identity};
        step.id = std::get<parser::Resolved>(target).id.value;
        return push(step);
      }
      case ASTNode::Kind::Paren:
        return add(*node.as<parser::node::Paren>()->inner, depth + 1);
      case ASTNode::Kind::UnaryOp: {
        const auto& u = *node.as<parser::node::UnaryOp>();
        if (!add(*u.operand, depth + 1)) return false;
        steps.push_back(Step{Step::Kind::Unary, std::uint8_t(u.op)});
        return true;
      }
      case ASTNode::Kind::BinaryOp: {
        const auto& b = *node.as<parser::node::BinaryOp>();
        if (!add(*b.left, depth + 1) || !add(*b.right, depth + 1)) return false;
        steps.push_back(Step{Step::Kind::Binary, std::uint8_t(b.op)});
        --height;
        return true;
      }
      default:
        return false;
    }
  }

  bool push(const Step& step) {
    if (++height > max_height) return false;
    steps.push_back(step);
    return true;
  }
};

std::optional<FormulaProgram> FormulaProgram::compile(const ASTNode& root) {
  // Room for a typical formula up front, then one exact copy: growing step
  // by step and shrinking would allocate several times per formula.
  Builder builder;
  builder.steps.reserve(16);
  if (!builder.add(root, 1)) return std::nullopt;
  FormulaProgram program;
  program.steps_.assign(builder.steps.begin(), builder.steps.end());
  return program;
}

// Bare numbers while every value is one; from the first step that meets
// anything else on, values as the tree builds them.
CellValue FormulaProgram::run(EvalDataAccess& data) const {
  std::array<double, max_height> numbers;
  std::uint32_t top = 0;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const Step& step = steps_[i];
    switch (step.kind) {
      case Step::Kind::Number:
        numbers[top++] = step.number;
        continue;
      case Step::Kind::Position:
      case Step::Kind::Identity: {
        const CellValue* v = data.peek_cell_value(step.target());
        const double* x = v != nullptr ? v->as_number() : nullptr;
        if (x == nullptr) break;
        numbers[top++] = *x;
        continue;
      }
      case Step::Kind::Unary: {
        NumberOutcome r = unary_number(parser::UnaryOperator(step.op), numbers[top - 1]);
        if (!r) break;
        numbers[top - 1] = *r;
        continue;
      }
      case Step::Kind::Binary: {
        auto op = parser::BinaryOperator(step.op);
        if (!is_arithmetic(op)) break;
        NumberOutcome r = arithmetic(op, numbers[top - 2], numbers[top - 1]);
        if (!r) break;
        numbers[--top - 1] = *r;
        continue;
      }
    }
    return run_values(data, i, std::span(numbers.data(), top));
  }
  return CellValue::number(numbers[0]);
}

CellValue FormulaProgram::run_values(EvalDataAccess& data, std::size_t from, std::span<const double> numbers) const {
  std::array<std::optional<Scalar>, max_height> stack;
  std::uint32_t top = 0;
  for (double x : numbers) stack[top++].emplace(x);
  for (const Step& step : std::span(steps_).subspan(from)) {
    switch (step.kind) {
      case Step::Kind::Number:
        stack[top++].emplace(step.number);
        break;
      case Step::Kind::Position:
      case Step::Kind::Identity:
        stack[top++].emplace(read_cell(data, step.target()));
        break;
      case Step::Kind::Unary:
        stack[top - 1].emplace(apply_unary(parser::UnaryOperator(step.op), std::move(*stack[top - 1])));
        break;
      case Step::Kind::Binary:
        --top;
        stack[top - 1].emplace(
            apply_binary(parser::BinaryOperator(step.op), std::move(*stack[top - 1]), std::move(*stack[top])));
        break;
    }
  }
  return std::move(*stack[0]).take();
}

}  // namespace zem::core::eval
