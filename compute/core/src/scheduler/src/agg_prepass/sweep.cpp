#include "compute/core/src/scheduler/src/agg_prepass/sweep.hpp"

#include <algorithm>
#include <unordered_map>

#include "compute/core/crates/compute-functions/src/criteria.hpp"
#include "compute/core/crates/compute-functions/src/criteria/aggregates.hpp"
#include "compute/core/crates/compute-functions/src/criteria/range_caches.hpp"
#include "compute/core/crates/compute-functions/src/criteria/sumifs_result_cache.hpp"
#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/src/eval/src/engine/operators.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"

namespace zem::core::scheduler {

using value::CellErrorKind;
using value::CellValue;
using Kind = CriterionSource::Kind;

namespace {

constexpr std::string_view kNoNumbers = "AVERAGEIF/AVERAGEIFS: no numeric values in matching rows";
constexpr std::string_view kNoMatch = "AVERAGEIF: no matching values found";

const CellValue kEmpty;

// A column read at absolute rows; rows past its values read Empty.
struct Column {
  const mirror::PagedColumn* values = nullptr;
  const CellValue& at(std::uint32_t row) const {
    return values != nullptr && row < values->size() ? values->at(row) : kEmpty;
  }
};

Column column_of(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col) {
  return Column{mirror.dense_column(sheet, col)};
}

// Rows [first, end) as evaluation reads the range: cut at the sheet's used
// rows, nothing past its used columns.
struct Span {
  std::uint32_t first = 0, end = 0;
  friend bool operator==(const Span&, const Span&) = default;
};
std::optional<Span> read_span(const mirror::DocMirror& mirror, const ColumnSlice& s) {
  const mirror::SheetMirror* sheet = mirror.sheet(s.sheet);
  if (sheet == nullptr) return std::nullopt;
  if (s.col >= sheet->used_cols || s.first_row >= sheet->used_rows) return Span{};
  return Span{s.first_row, std::min(s.end_row, sheet->used_rows)};
}

struct Acc {
  std::uint64_t rows = 0;
  std::uint64_t numbers = 0;
  fn::CompensatedSum sum;
  double extreme = 0;
  std::optional<CellErrorKind> error;

  void take(AggKind kind, const CellValue& v) {
    ++rows;
    if (is_counting(kind) || error) return;
    if (const auto* e = v.as_error()) {
      error = e->kind;
      return;
    }
    const double* x = v.as_number();
    if (x == nullptr) return;
    if (kind == AggKind::MaxIfs || kind == AggKind::MinIfs) {
      if (numbers == 0 || (kind == AggKind::MaxIfs ? *x > extreme : *x < extreme)) extreme = *x;
    } else {
      sum.add(*x);
    }
    ++numbers;
  }
};

// What the member's formula evaluates to, from its accumulator.
CellValue aggregate_value(const AggPattern& p, const Acc* acc) {
  static const Acc kNone;
  const Acc& a = acc != nullptr ? *acc : kNone;
  if (is_counting(p.kind)) return CellValue::number(double(a.rows));
  if (a.error) return CellValue::error(*a.error);
  switch (p.kind) {
    case AggKind::SumIf:
    case AggKind::SumIfs: return fn::finish_number(a.sum.sum);
    case AggKind::AverageIf:
    case AggKind::AverageIfs: {
      if (a.numbers > 0) return fn::finish_number(a.sum.sum / double(a.numbers));
      const bool exact = p.kind == AggKind::AverageIf && p.criteria.front().source.kind != Kind::LiteralPattern;
      return CellValue::error(CellErrorKind::Div0, exact ? kNoMatch : kNoNumbers);
    }
    default: return fn::finish_number(a.numbers == 0 ? 0 : a.extreme);
  }
}

CellValue wrapped(const AggWrapper& w, const mirror::DocMirror& mirror, CellValue a) {
  if (w.op == AggWrapper::Op::None) return a;
  CellValue operand = CellValue::number(w.number);
  if (w.fixed_cell) {
    const CellValue* v = mirror::cell_value_at(mirror, w.sheet, w.row, w.col);
    operand = v != nullptr ? *v : CellValue();
  }
  static constexpr parser::BinaryOperator kOps[] = {parser::BinaryOperator::Add, parser::BinaryOperator::Add,
                                                     parser::BinaryOperator::Sub, parser::BinaryOperator::Mul,
                                                     parser::BinaryOperator::Div};
  return eval::binary_op(kOps[std::size_t(w.op)], a, operand);
}

// A same-row criterion value that key equality answers as the function does.
bool keyed_like_the_function(const CellValue& v) {
  if (v.as_array() != nullptr) return false;
  if (const auto* t = v.as_text()) return !(*t)->empty() && fn::is_exact_match_criteria(v);
  return true;
}

bool is_empty_text_key(const value::CriteriaKey& k) {
  const std::string* s = std::get_if<std::string>(&k.v);
  return s != nullptr && s->empty();
}

struct TupleHash {
  std::size_t operator()(const std::vector<value::CriteriaKey>& keys) const noexcept {
    return fn::KeyTupleHash{}(keys);
  }
};

// Every criterion range and the sum range read the same rows.
std::optional<Span> common_span(const AggPattern& p, const mirror::DocMirror& mirror) {
  std::optional<Span> span = read_span(mirror, p.criteria.front().range);
  if (!span) return std::nullopt;
  for (const AggCriterion& c : p.criteria) {
    if (read_span(mirror, c.range) != span) return std::nullopt;
  }
  if (p.sum && read_span(mirror, *p.sum) != span) return std::nullopt;
  return span;
}

std::optional<std::vector<CellValue>> hash_sweep(const AggGroup& g, const mirror::DocMirror& mirror, Span span) {
  const AggPattern& p = g.pattern;
  const std::size_t n = p.criteria.size();
  std::vector<Column> ranges;
  std::vector<std::optional<fn::CriteriaMatcher>> matchers;
  for (const AggCriterion& c : p.criteria) {
    ranges.push_back(column_of(mirror, c.range.sheet, c.range.col));
    if (c.source.kind == Kind::LiteralPattern) {
      matchers.push_back(fn::parse_criteria(CellValue::text(c.source.text)));
    } else {
      matchers.emplace_back();
    }
    if (c.source.kind == Kind::Literal && is_empty_text_key(c.source.key)) return std::nullopt;
  }
  const Column sum = p.sum ? column_of(mirror, p.sum->sheet, p.sum->col) : Column{};

  // The member keys first: a member the keys cannot answer declines the group.
  std::vector<std::vector<value::CriteriaKey>> member_keys(g.members.size(), std::vector<value::CriteriaKey>(n));
  for (std::size_t i = 0; i < n; ++i) {
    const CriterionSource& s = p.criteria[i].source;
    const Column cells = s.kind == Kind::Dynamic ? column_of(mirror, s.sheet, s.col) : Column{};
    if (s.kind == Kind::Dynamic && cells.values == nullptr) return std::nullopt;
    for (std::size_t m = 0; m < g.members.size(); ++m) {
      value::CriteriaKey& key = member_keys[m][i];
      if (s.kind == Kind::Literal) {
        key = s.key;
      } else if (s.kind == Kind::Dynamic || s.kind == Kind::FixedCell) {
        const CellValue* v = s.kind == Kind::Dynamic ? &cells.at(g.first_row + std::uint32_t(m))
                                                     : mirror::cell_value_at(mirror, s.sheet, s.row, s.col);
        if (v != nullptr && !keyed_like_the_function(*v)) return std::nullopt;
        key = value::criteria_key(v != nullptr ? *v : kEmpty);
      } else {
        key = value::CriteriaKey{value::CriteriaKey::Empty{}};
      }
    }
  }

  std::unordered_map<std::vector<value::CriteriaKey>, Acc, TupleHash> groups;
  std::vector<value::CriteriaKey> tuple(n);
  for (std::uint32_t r = span.first; r < span.end; ++r) {
    bool keep = true;
    for (std::size_t i = 0; i < n && keep; ++i) {
      if (matchers[i]) keep = matchers[i]->matches(ranges[i].at(r));
    }
    if (!keep) continue;
    for (std::size_t i = 0; i < n; ++i) {
      tuple[i] = matchers[i] ? value::CriteriaKey{value::CriteriaKey::Empty{}} : value::criteria_key(ranges[i].at(r));
    }
    auto it = groups.find(tuple);
    if (it == groups.end()) it = groups.emplace(tuple, Acc{}).first;
    it->second.take(p.kind, p.sum ? sum.at(r) : kEmpty);
  }

  std::vector<CellValue> out;
  out.reserve(g.members.size());
  for (std::size_t m = 0; m < g.members.size(); ++m) {
    auto it = groups.find(member_keys[m]);
    out.push_back(wrapped(g.wrapper, mirror, aggregate_value(p, it == groups.end() ? nullptr : &it->second)));
  }
  return out;
}

struct Bound {
  const AggCriterion* criterion = nullptr;
  bool lower = false;
  bool inclusive = false;
};

std::optional<std::vector<CellValue>> sorted_sweep(const AggGroup& g, const mirror::DocMirror& mirror, Span span) {
  const AggPattern& p = g.pattern;
  std::optional<Bound> lower, upper;
  std::optional<ColumnSlice> range_column;
  std::vector<const AggCriterion*> filters;
  for (const AggCriterion& c : p.criteria) {
    if (c.source.kind == Kind::Dynamic) return std::nullopt;
    if (c.source.kind != Kind::DynamicWithPrefix) {
      filters.push_back(&c);
      continue;
    }
    const std::string& prefix = c.source.text;
    Bound b{&c, prefix[0] == '>', prefix.size() == 2};
    if (prefix != ">=" && prefix != ">" && prefix != "<=" && prefix != "<") return std::nullopt;
    if (range_column && *range_column != c.range) return std::nullopt;
    range_column = c.range;
    std::optional<Bound>& slot = b.lower ? lower : upper;
    if (slot) return std::nullopt;
    slot = b;
  }
  if (!range_column) return std::nullopt;

  // Rows passing the other criteria whose range value is a Number; a text in
  // the range column could read as a number to the criteria and declines.
  const Column values = column_of(mirror, range_column->sheet, range_column->col);
  const Column sum = p.sum ? column_of(mirror, p.sum->sheet, p.sum->col) : Column{};
  // The other criteria: a key to equal, or a predicate for pattern texts.
  struct Filter {
    Column range;
    std::optional<value::CriteriaKey> key;
    std::optional<fn::CriteriaMatcher> matcher;
  };
  std::vector<Filter> filters_read;
  for (const AggCriterion* c : filters) {
    Filter f{column_of(mirror, c->range.sheet, c->range.col), {}, {}};
    if (c->source.kind == Kind::LiteralPattern) {
      f.matcher = fn::parse_criteria(CellValue::text(c->source.text));
    } else if (c->source.kind == Kind::FixedCell) {
      const CellValue* v = mirror::cell_value_at(mirror, c->source.sheet, c->source.row, c->source.col);
      if (v != nullptr && !keyed_like_the_function(*v)) return std::nullopt;
      f.key = value::criteria_key(v != nullptr ? *v : kEmpty);
    } else {
      f.key = c->source.key;
    }
    if (f.key && is_empty_text_key(*f.key)) return std::nullopt;
    filters_read.push_back(std::move(f));
  }
  struct Entry {
    double value;
    const CellValue* sum;
  };
  std::vector<Entry> entries;
  for (std::uint32_t r = span.first; r < span.end; ++r) {
    const CellValue& v = values.at(r);
    if (v.as_text() != nullptr) return std::nullopt;
    bool keep = v.as_number() != nullptr;
    for (std::size_t i = 0; i < filters_read.size() && keep; ++i) {
      const Filter& f = filters_read[i];
      const CellValue& at = f.range.at(r);
      keep = f.key ? value::criteria_key(at) == *f.key : f.matcher->matches(at);
    }
    if (keep) entries.push_back({*v.as_number(), p.sum ? &sum.at(r) : &kEmpty});
  }
  std::ranges::stable_sort(entries, {}, &Entry::value);

  // Each member's bounds read as the function reads the joined criterion text.
  auto threshold = [&](const Bound& b, std::uint32_t row) -> std::optional<double> {
    const CellValue& cell = column_of(mirror, b.criterion->source.sheet, b.criterion->source.col).at(row);
    if (cell.as_number() == nullptr) return std::nullopt;
    auto text = value::to_text(cell);
    if (!text) return std::nullopt;
    const fn::CriteriaMatcher m = fn::parse_criteria(CellValue::text(b.criterion->source.text + *text));
    using MK = fn::CriteriaMatcher::Kind;
    const MK expected = b.lower ? (b.inclusive ? MK::NumberAtLeast : MK::NumberGreater)
                                : (b.inclusive ? MK::NumberAtMost : MK::NumberLess);
    if (m.kind() != expected) return std::nullopt;
    return m.threshold();
  };
  std::vector<CellValue> out;
  out.reserve(g.members.size());
  for (std::size_t m = 0; m < g.members.size(); ++m) {
    const std::uint32_t row = g.first_row + std::uint32_t(m);
    std::size_t from = 0, to = entries.size();
    for (const std::optional<Bound>* b : {&lower, &upper}) {
      if (!*b) continue;
      std::optional<double> t = threshold(**b, row);
      if (!t) return std::nullopt;
      auto below = [&](const Entry& e) { return e.value < *t; };
      auto at_most = [&](const Entry& e) { return e.value <= *t; };
      const bool strict_lower = (*b)->lower && !(*b)->inclusive;
      const bool inclusive_upper = !(*b)->lower && (*b)->inclusive;
      const std::size_t cut = std::size_t(
          (strict_lower || inclusive_upper) ? std::ranges::partition_point(entries, at_most) - entries.begin()
                                            : std::ranges::partition_point(entries, below) - entries.begin());
      if ((*b)->lower) {
        from = cut;
      } else {
        to = cut;
      }
    }
    Acc acc;
    for (std::size_t i = from; i < to; ++i) acc.take(p.kind, *entries[i].sum);
    out.push_back(wrapped(g.wrapper, mirror, aggregate_value(p, &acc)));
  }
  return out;
}

}  // namespace

FormulaCells::FormulaCells(const RecalcState& state, const mirror::DocMirror& mirror) {
  for (const auto& entry : state.formulas) {
    if (auto at = cell_address(mirror, entry.key)) {
      columns_.try_emplace(mirror::ColumnKey{at->sheet, at->col}).first->value.push_back({at->row, entry.key});
    }
  }
  for (auto& column : columns_) std::ranges::sort(column.value, {}, &Entry::row);
}

bool range_has_pending_formula(const SweepInputs& in, SheetId sheet, std::uint32_t col, std::uint32_t first,
                               std::uint32_t end) {
  if (in.mirror.sheet(sheet) == nullptr) return true;
  bool pending = false;
  in.formulas.for_each_in(sheet, col, first, end, [&](CellId cell) { pending = pending || !in.done.contains(cell); });
  return pending;
}

std::optional<std::vector<CellValue>> run_agg_prepass(const AggGroup& group, const SweepInputs& in) {
  const AggPattern& p = group.pattern;
  const mirror::DocMirror& mirror = in.mirror;
  auto pending = [&](const ColumnSlice& s) { return range_has_pending_formula(in, s.sheet, s.col, s.first_row, s.end_row); };
  for (const AggCriterion& c : p.criteria) {
    if (pending(c.range)) return std::nullopt;
  }
  if (p.sum && pending(*p.sum)) return std::nullopt;
  const std::uint32_t end = group.first_row + std::uint32_t(group.members.size());
  for (const AggCriterion& c : p.criteria) {
    if (c.source.kind != Kind::Dynamic && c.source.kind != Kind::DynamicWithPrefix) continue;
    if (range_has_pending_formula(in, c.source.sheet, c.source.col, group.first_row, end)) return std::nullopt;
    for (std::uint32_t r = group.first_row; r < end; ++r) {
      auto hit = mirror.projections.projection_at(c.source.sheet, r, c.source.col);
      if (hit && !in.done.contains(hit->anchor)) return std::nullopt;
    }
  }
  std::optional<Span> span = common_span(p, mirror);
  if (!span) return std::nullopt;
  const bool keyed = std::ranges::none_of(p.criteria, [](const AggCriterion& c) {
    return c.source.kind == Kind::DynamicWithPrefix;
  });
  return keyed ? hash_sweep(group, mirror, *span) : sorted_sweep(group, mirror, *span);
}

}  // namespace zem::core::scheduler
