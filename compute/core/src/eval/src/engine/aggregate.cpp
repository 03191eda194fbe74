#include "compute/core/src/eval/src/engine/aggregate.hpp"

#include <cmath>

#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/src/eval/src/cache/range_store.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval/src/engine/operators.hpp"
#include "compute/core/src/eval/src/functions/dense_aggregate.hpp"

namespace zem::core::eval {

namespace {

using namespace parser::node;

// One pass over the items of an aggregate, in order.
class Reducer {
 public:
  explicit Reducer(AggregateKind kind) : kind_(kind) {}

  void add(const CellValue& v, bool direct) {
    switch (v.kind()) {
      case CellValue::Kind::Number:
        number(*v.as_number(), true);
        break;
      case CellValue::Kind::Boolean:
        if (kind_ == AggregateKind::CountA) ++count_;
        if (direct && kind_ != AggregateKind::Count) number(*v.as_boolean() ? 1.0 : 0.0, false);
        break;
      case CellValue::Kind::Null:
        if (kind_ == AggregateKind::CountBlank) ++count_;
        if (direct && kind_ != AggregateKind::Count && kind_ != AggregateKind::CountBlank) number(0.0, false);
        break;
      case CellValue::Kind::Text:
        if (kind_ == AggregateKind::CountA) ++count_;
        if (kind_ == AggregateKind::CountBlank && (*v.as_text())->empty()) ++count_;
        break;
      case CellValue::Kind::Error:
        if (kind_ == AggregateKind::CountA) ++count_;
        if (!error_ && takes_errors()) error_ = v.as_error()->kind;
        break;
      case CellValue::Kind::Array:
        if (kind_ == AggregateKind::CountA) ++count_;
        break;
    }
  }

  CellValue result() const {
    switch (kind_) {
      case AggregateKind::Count:
      case AggregateKind::CountA:
      case AggregateKind::CountBlank:
        return CellValue::number(double(count_));
      default:
        break;
    }
    if (error_) return CellValue::error(*error_);
    switch (kind_) {
      case AggregateKind::Sum:
        return number_result(sum_.value());
      case AggregateKind::Average:
        if (taken_ == 0) return CellValue::error(CellErrorKind::Div0);
        return number_result(sum_.value() / double(taken_));
      default:
        return taken_ == 0 ? CellValue::number(0.0) : number_result(extreme_);
    }
  }

 private:
  bool takes_errors() const {
    return kind_ == AggregateKind::Sum || kind_ == AggregateKind::Average || kind_ == AggregateKind::Min ||
           kind_ == AggregateKind::Max;
  }

  void number(double x, bool counted_as_number) {
    switch (kind_) {
      case AggregateKind::Count:
        if (counted_as_number) ++count_;
        break;
      case AggregateKind::CountA:
        if (counted_as_number) ++count_;
        break;
      case AggregateKind::CountBlank:
        break;
      case AggregateKind::Sum:
      case AggregateKind::Average:
        sum_.add(x);
        ++taken_;
        break;
      case AggregateKind::Min:
        if (taken_++ == 0 || std::isnan(extreme_) || x < extreme_) extreme_ = x;
        break;
      case AggregateKind::Max:
        if (taken_++ == 0 || std::isnan(extreme_) || x > extreme_) extreme_ = x;
        break;
    }
  }

  AggregateKind kind_;
  std::uint64_t count_ = 0;
  std::uint64_t taken_ = 0;
  CompensatedSum sum_;
  double extreme_ = 0.0;
  std::optional<CellErrorKind> error_;
};

bool is_direct(const ASTNode* node) {
  while (true) {
    if (const auto* s = node->as<SheetRef>()) {
      node = s->inner.get();
    } else if (const auto* p = node->as<Paren>()) {
      node = p->inner.get();
    } else {
      break;
    }
  }
  switch (node->kind()) {
    case ASTNode::Kind::CellReference:
    case ASTNode::Kind::Range:
    case ASTNode::Kind::StructuredRef:
    case ASTNode::Kind::Identifier:
      return false;
    default:
      return true;
  }
}

// The one range argument the fast paths answer, as a located rectangle.
std::optional<RangeKey> single_range(const EvalHead& head, std::span<const parser::NodePtr> args) {
  if (args.size() != 1) return std::nullopt;
  const ASTNode* node = args[0].get();
  if (const auto* p = node->as<Paren>()) {
    node = p->inner.get();
  } else if (const auto* s = node->as<SheetRef>()) {
    node = s->inner.get();
  }
  const parser::RangeRef* range = node->as<parser::RangeRef>();
  if (range == nullptr) return std::nullopt;
  std::optional<Located> a = resolve_ref(head, range->start), b = resolve_ref(head, range->end);
  if (!a || !b || a->sheet != b->sheet) return std::nullopt;
  return RangeKey{a->sheet, std::min(a->row, b->row), std::min(a->col, b->col), std::max(a->row, b->row),
                   std::max(a->col, b->col)};
}

std::optional<CellValue> fast_path(EvalContext& ctx, const RangeKey& r, AggregateKind kind) {
  const mirror::DocMirror& m = ctx.data.mirror();
  if (r.c1 == r.c2) {
    DenseColumn entry = dense_column_entry(m, r.sheet, r.c1);
    if (auto v = dense_aggregate(kind, entry.first, entry.second, r.r1, r.r2)) return v;
  } else {
    std::vector<DenseColumn> columns;
    // Every column must have a cache for an answer; stop at the first without.
    for (std::uint64_t c = r.c1; c <= r.c2; ++c) {
      columns.push_back(dense_column_entry(m, r.sheet, std::uint32_t(c)));
      if (columns.back().first == nullptr) break;
    }
    if (columns.back().first != nullptr) {
      if (auto v = dense_aggregate_multi(kind, columns, r.r1, r.r2)) return v;
    }
  }
  // Rows past the stored values count as blanks only when read one by one.
  if (r.c1 != r.c2 || !ctx.data.reads_stored_columns() || kind == AggregateKind::CountBlank) {
    return std::nullopt;
  }
  Reducer reducer(kind);
  for_each_stored_run(m, r.sheet, r.c1, r.r1, r.r2,
                      [&](std::uint32_t, std::span<const CellValue> values) {
                        for (const CellValue& v : values) reducer.add(v, false);
                      });
  return reducer.result();
}

}  // namespace

std::uint64_t CompensatedSum::add_numbers(const double* values, std::size_t n) {
  // Two lanes per vector, four vectors: eight chains of additions at once.
  using v2d = double __attribute__((vector_size(16)));
  using v2i = std::int64_t __attribute__((vector_size(16)));
  v2d sum[4], c[4];
  v2i found = {0, 0};
  for (int j = 0; j < 4; ++j) {
    sum[j] = v2d{lanes_[2 * j].sum, lanes_[2 * j + 1].sum};
    c[j] = v2d{lanes_[2 * j].c, lanes_[2 * j + 1].c};
  }
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    for (int j = 0; j < 4; ++j) {
      v2d x;
      __builtin_memcpy(&x, values + i + 2 * std::size_t(j), sizeof x);
      v2i is_number = x == x;
      found -= is_number;
      v2d y = (is_number ? x : v2d{0.0, 0.0}) - c[j];
      v2d t = sum[j] + y;
      c[j] = (t - sum[j]) - y;
      sum[j] = t;
    }
  }
  for (int j = 0; j < 4; ++j) {
    lanes_[2 * j].sum = sum[j][0], lanes_[2 * j + 1].sum = sum[j][1];
    lanes_[2 * j].c = c[j][0], lanes_[2 * j + 1].c = c[j][1];
  }
  std::uint64_t numbers = std::uint64_t(found[0] + found[1]);
  count_ += numbers;
  for (; i < n; ++i) {
    if (values[i] == values[i]) {
      add(values[i]);
      ++numbers;
    }
  }
  return numbers;
}

double CompensatedSum::value() const {
  double sum = 0.0, c = 0.0;
  auto add = [&](double x) {
    double y = x - c;
    double t = sum + y;
    c = (t - sum) - y;
    sum = t;
  };
  for (const Lane& l : lanes_) {
    add(l.sum);
    add(-l.c);
  }
  return sum;
}

namespace {

template <AggregateKind K>
ValueResult aggregate_body(EvalContext& ctx, NodeArgs args) {
  return aggregate_builtin(ctx, args, K);
}

}  // namespace

std::span<const BuiltinBodyEntry> aggregate_builtin_bodies() {
  static constexpr BuiltinBodyEntry kBodies[] = {
      {"SUM", aggregate_body<AggregateKind::Sum>},
      {"AVERAGE", aggregate_body<AggregateKind::Average>},
      {"COUNT", aggregate_body<AggregateKind::Count>},
      {"COUNTA", aggregate_body<AggregateKind::CountA>},
      {"COUNTBLANK", aggregate_body<AggregateKind::CountBlank>},
      {"MIN", aggregate_body<AggregateKind::Min>},
      {"MAX", aggregate_body<AggregateKind::Max>},
  };
  return kBodies;
}

CellValue reduce(AggregateKind kind, std::span<const AggregateItem> items) {
  Reducer reducer(kind);
  for (const AggregateItem& item : items) reducer.add(item.value, item.direct);
  return reducer.result();
}

ValueResult aggregate_builtin(EvalContext& ctx, std::span<const parser::NodePtr> args, AggregateKind kind) {
  if (std::optional<RangeKey> r = single_range(ctx.data.head(), args)) {
    if (std::optional<CellValue> v = fast_path(ctx, *r, kind)) return std::move(*v);
  }
  Reducer reducer(kind);
  for (const parser::NodePtr& arg : args) {
    bool direct = is_direct(arg.get());
    CellValue v = ZEM_TRY(evaluate_argument(ctx, *arg));
    if (const SharedArray* a = v.as_array()) {
      for (const CellValue& e : (*a)->data()) reducer.add(e, direct && !e.is_null());
    } else {
      reducer.add(v, direct);
    }
  }
  return reducer.result();
}

std::expected<std::vector<CellValue>, ComputeError> collect_arg_values(EvalContext& ctx,
                                                                      std::span<const parser::NodePtr> args) {
  std::vector<CellValue> out;
  for (const parser::NodePtr& arg : args) {
    CellValue v = ZEM_TRY(evaluate_argument(ctx, *arg));
    if (const SharedArray* a = v.as_array()) {
      out.insert(out.end(), (*a)->data().begin(), (*a)->data().end());
    } else {
      out.push_back(std::move(v));
    }
  }
  return out;
}

CellValue logical_not_value(const CellValue& value) {
  auto negate = [](const CellValue& v) {
    if (const value::ErrorValue* e = v.as_error()) return CellValue::error(e->kind);
    std::expected<bool, CellErrorKind> b = value::to_bool(v);
    return b ? CellValue::boolean(!*b) : CellValue::error(b.error());
  };
  const SharedArray* a = value.as_array();
  if (a == nullptr) return negate(value);
  std::vector<CellValue> out;
  out.reserve((*a)->data().size());
  for (const CellValue& v : (*a)->data()) out.push_back(negate(v));
  return CellValue::array(std::move(out), (*a)->cols());
}

namespace {

template <class Fails>
CellValue replace_elements(const CellValue& array, const CellValue& fallback, Fails fails) {
  const SharedArray* a = array.as_array();
  if (a == nullptr) return array;
  std::vector<CellValue> out;
  out.reserve((*a)->data().size());
  for (const CellValue& v : (*a)->data()) {
    const value::ErrorValue* e = v.as_error();
    out.push_back(e != nullptr && fails(e->kind) ? fallback : v);
  }
  return CellValue::array(std::move(out), (*a)->cols());
}

}  // namespace

CellValue replace_error_elements(const CellValue& array, const CellValue& fallback) {
  return replace_elements(array, fallback, [](CellErrorKind) { return true; });
}

CellValue replace_na_elements(const CellValue& array, const CellValue& fallback) {
  return replace_elements(array, fallback, [](CellErrorKind k) { return k == CellErrorKind::Na; });
}

}  // namespace zem::core::eval
