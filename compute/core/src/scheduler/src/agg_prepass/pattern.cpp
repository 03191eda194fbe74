#include "compute/core/src/scheduler/src/agg_prepass/pattern.hpp"

#include <bit>

#include "compute/core/crates/compute-functions/src/criteria/aggregates.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"
#include "platform/base/src/ascii.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::core::scheduler {

namespace {

using parser::ASTNode;
namespace node = parser::node;

struct Place {
  cell::SheetId sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
};

std::optional<Place> place_of(const parser::RefTarget& target, AddressResolver& resolver) {
  if (const auto* p = std::get_if<parser::Positional>(&target)) return Place{p->sheet, p->row, p->col};
  if (auto at = resolver.address(std::get<parser::Resolved>(target).id)) return Place{at->sheet, at->row, at->col};
  return std::nullopt;
}

// The node under a sheet qualifier, with the qualifier's sheet.
const ASTNode* unqualified(const ASTNode& n, std::optional<cell::SheetId>& sheet) {
  if (const auto* s = n.as<node::SheetRef>()) {
    sheet = s->sheet;
    return s->inner.get();
  }
  return &n;
}

// A cell reference, directly or under a sheet qualifier, with its place.
struct CellOperand {
  Place at;
  bool abs_row = false;
  bool abs_col = false;
};
std::optional<CellOperand> cell_operand(const ASTNode& n, AddressResolver& resolver) {
  std::optional<cell::SheetId> qualifier;
  const ASTNode* inner = unqualified(n, qualifier);
  const auto* ref = inner != nullptr ? inner->as<parser::CellRefNode>() : nullptr;
  if (ref == nullptr) return std::nullopt;
  std::optional<Place> at = place_of(ref->reference, resolver);
  if (!at) return std::nullopt;
  if (qualifier) at->sheet = *qualifier;
  return CellOperand{*at, ref->abs_row, ref->abs_col};
}

std::optional<CriterionSource> text_literal(std::string text) {
  CriterionSource s;
  const value::CellValue v = value::CellValue::text(text);
  if (fn::is_exact_match_criteria(v)) {
    s.kind = CriterionSource::Kind::Literal;
    s.key = value::criteria_key(v);
  } else {
    s.kind = CriterionSource::Kind::LiteralPattern;
    s.text = std::move(text);
  }
  return s;
}

std::optional<CriterionSource> criterion_source(const ASTNode& n, std::uint32_t row, AddressResolver& resolver) {
  using Kind = CriterionSource::Kind;
  if (std::optional<CellOperand> c = cell_operand(n, resolver)) {
    CriterionSource s;
    s.sheet = c->at.sheet;
    s.col = c->at.col;
    if (c->abs_row) {
      s.kind = Kind::FixedCell;
      s.row = c->at.row;
      return s;
    }
    if (c->at.row != row) return std::nullopt;
    s.kind = Kind::Dynamic;
    return s;
  }
  if (const auto* b = n.as<node::BinaryOp>(); b != nullptr && b->op == parser::BinaryOperator::Concat) {
    const auto* prefix = b->left->as<node::Text>();
    if (prefix == nullptr) return std::nullopt;
    const ASTNode& right = *b->right;
    if (right.as<node::Number>() || right.as<node::Text>() || right.as<node::Boolean>()) {
      value::CellValue literal = right.as<node::Number>() ? value::CellValue::number(right.as<node::Number>()->value)
                                 : right.as<node::Text>() ? value::CellValue::text(right.as<node::Text>()->value)
                                                          : value::CellValue::boolean(right.as<node::Boolean>()->value);
      auto joined = value::to_text(literal);
      if (!joined) return std::nullopt;
      return text_literal(prefix->value + *joined);
    }
    std::optional<CellOperand> c = cell_operand(right, resolver);
    if (!c || c->abs_row || c->at.row != row) return std::nullopt;
    CriterionSource s;
    s.kind = Kind::DynamicWithPrefix;
    s.text = prefix->value;
    s.sheet = c->at.sheet;
    s.col = c->at.col;
    return s;
  }
  if (const auto* x = n.as<node::Number>()) {
    CriterionSource s;
    s.key = value::criteria_key(value::CellValue::number(x->value == 0 ? 0.0 : x->value));
    return s;
  }
  if (const auto* t = n.as<node::Text>()) return text_literal(t->value);
  if (const auto* b = n.as<node::Boolean>()) {
    CriterionSource s;
    s.key = value::criteria_key(value::CellValue::boolean(b->value));
    return s;
  }
  return std::nullopt;
}

struct KindRule {
  std::string_view name;
  AggKind kind;
};
constexpr KindRule kKinds[] = {
    {"COUNTIF", AggKind::CountIf},     {"COUNTIFS", AggKind::CountIfs},     {"SUMIF", AggKind::SumIf},
    {"SUMIFS", AggKind::SumIfs},       {"AVERAGEIF", AggKind::AverageIf},   {"AVERAGEIFS", AggKind::AverageIfs},
    {"MAXIFS", AggKind::MaxIfs},       {"MINIFS", AggKind::MinIfs},
};

bool count_fits(AggKind k, std::size_t n) {
  switch (k) {
    case AggKind::CountIf: return n == 2;
    case AggKind::CountIfs: return n >= 2 && n % 2 == 0;
    case AggKind::SumIf:
    case AggKind::AverageIf: return n == 2 || n == 3;
    default: return n >= 3 && n % 2 == 1;
  }
}

std::optional<AggPattern> match_agg_call(const node::Function& f, std::uint32_t row, AddressResolver& resolver) {
  const std::string_view written = f.name.text();
  const std::string upper = unicode::is_ascii(written) ? std::string() : unicode::upper(written);
  const KindRule* rule = nullptr;
  for (const KindRule& r : kKinds) {
    if (upper.empty() ? text::equals_ignoring_ascii_case(written, r.name) : upper == r.name) rule = &r;
  }
  if (rule == nullptr || !count_fits(rule->kind, f.args.size())) return std::nullopt;
  for (const auto& a : f.args) {
    if (a == nullptr) return std::nullopt;
  }
  AggPattern p;
  p.kind = rule->kind;
  auto add_pair = [&](std::size_t range, std::size_t criterion) {
    auto slice = resolve_range_arg(*f.args[range], resolver);
    auto source = criterion_source(*f.args[criterion], row, resolver);
    if (!slice || !source) return false;
    p.criteria.push_back({*slice, std::move(*source)});
    return true;
  };
  const bool single = rule->kind == AggKind::CountIf || rule->kind == AggKind::SumIf || rule->kind == AggKind::AverageIf;
  if (single) {
    if (!add_pair(0, 1)) return std::nullopt;
    if (rule->kind != AggKind::CountIf) {
      p.sum = f.args.size() == 3 ? resolve_range_arg(*f.args[2], resolver) : p.criteria.front().range;
      if (!p.sum) return std::nullopt;
    }
    return p;
  }
  std::size_t first = 0;
  if (rule->kind != AggKind::CountIfs) {
    p.sum = resolve_range_arg(*f.args[0], resolver);
    if (!p.sum) return std::nullopt;
    first = 1;
  }
  for (std::size_t i = first; i + 1 < f.args.size(); i += 2) {
    if (!add_pair(i, i + 1)) return std::nullopt;
  }
  return p;
}

}  // namespace

std::optional<graph::CellAddress> AddressResolver::address(cell::CellId cell) {
  for (const Recent& r : recent_) {
    if (r.cell == cell && cell != cell::CellId()) return r.at;
  }
  Recent& slot = recent_[next_++ % kRecent];
  slot = {cell, cell_address(mirror_, cell)};
  return slot.at;
}

bool operator==(const CriterionSource& a, const CriterionSource& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case CriterionSource::Kind::Literal: return a.key == b.key;
    case CriterionSource::Kind::LiteralPattern: return a.text == b.text;
    case CriterionSource::Kind::Dynamic: return a.sheet == b.sheet && a.col == b.col;
    case CriterionSource::Kind::DynamicWithPrefix: return a.text == b.text && a.sheet == b.sheet && a.col == b.col;
    case CriterionSource::Kind::FixedCell: return a.sheet == b.sheet && a.row == b.row && a.col == b.col;
  }
  return false;
}

bool is_counting(AggKind k) { return k == AggKind::CountIf || k == AggKind::CountIfs; }
bool is_averaging(AggKind k) { return k == AggKind::AverageIf || k == AggKind::AverageIfs; }

std::optional<ColumnSlice> resolve_range_arg(const ASTNode& n, AddressResolver& resolver) {
  std::optional<cell::SheetId> qualifier;
  const ASTNode* inner = unqualified(n, qualifier);
  const auto* range = inner != nullptr ? inner->as<parser::RangeRef>() : nullptr;
  if (range == nullptr || range->range_type == parser::RangeType::RowRange) return std::nullopt;
  std::optional<Place> a = place_of(range->start, resolver);
  std::optional<Place> b = place_of(range->end, resolver);
  if (!a || !b || a->col != b->col) return std::nullopt;
  ColumnSlice s{qualifier.value_or(a->sheet), a->col, std::min(a->row, b->row), std::max(a->row, b->row) + 1};
  if (range->range_type == parser::RangeType::ColumnRange) s.first_row = 0, s.end_row = UINT32_MAX;
  if (s.end_row <= s.first_row) return std::nullopt;
  return s;
}

std::optional<AggShape> detect_candidate(const ASTNode& root, std::uint32_t row, AddressResolver& resolver) {
  if (const auto* f = root.as<node::Function>()) {
    if (auto p = match_agg_call(*f, row, resolver)) return AggShape{std::move(*p), {}};
    return std::nullopt;
  }
  const auto* b = root.as<node::BinaryOp>();
  if (b == nullptr) return std::nullopt;
  AggWrapper w;
  switch (b->op) {
    case parser::BinaryOperator::Add: w.op = AggWrapper::Op::Add; break;
    case parser::BinaryOperator::Sub: w.op = AggWrapper::Op::Sub; break;
    case parser::BinaryOperator::Mul: w.op = AggWrapper::Op::Mul; break;
    case parser::BinaryOperator::Div: w.op = AggWrapper::Op::Div; break;
    default: return std::nullopt;
  }
  const auto* f = b->left->as<node::Function>();
  if (f == nullptr) return std::nullopt;
  std::optional<AggPattern> p = match_agg_call(*f, row, resolver);
  if (!p) return std::nullopt;
  if (const auto* x = b->right->as<node::Number>()) {
    w.number = x->value;
  } else if (std::optional<CellOperand> c = cell_operand(*b->right, resolver); c && c->abs_row && c->abs_col) {
    w.fixed_cell = true;
    w.sheet = c->at.sheet;
    w.row = c->at.row;
    w.col = c->at.col;
  } else {
    return std::nullopt;
  }
  return AggShape{std::move(*p), w};
}

}  // namespace zem::core::scheduler
