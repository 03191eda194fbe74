// VLOOKUP and HLOOKUP: one sequence for both, the search line being the
// table's first column or first row. In the mirror context a range table is
// answered from lookup indexes without reading the table.

#include "compute/core/src/eval/src/lookup/table_lookup.hpp"

#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval/src/lookup/index.hpp"
#include "compute/core/src/eval/src/lookup/primitives.hpp"
#include "compute/core/src/eval/src/lookup/reference.hpp"

namespace zem::core::eval {

namespace {

enum class Line : std::uint8_t { Column, Row };  // VLOOKUP, HLOOKUP

struct Lookup {
  Line line;
  CellValue key;
  std::uint64_t offset = 0;
  bool exact = false;
};

CellValue kind_of(const value::ErrorValue& e) { return CellValue::error(e.kind); }

// The array search over an evaluated table.
CellValue search_array(const Lookup& l, const CellValue& key, const CellArray& table) {
  if (l.line == Line::Column) return lookup_in_table(key, table, std::size_t(std::min<std::uint64_t>(l.offset, SIZE_MAX)), l.exact);
  return hlookup_array_search(key, table, l.offset, l.exact);
}

// VLOOKUP's answer from the cached index of the table's first column.
std::optional<CellValue> vlookup_by_index(EvalContext& ctx, const Lookup& l, const ReferenceArea& area) {
  LookupIndexCache* cache = ctx.data.lookup_index_cache();
  if (cache == nullptr) return std::nullopt;
  const mirror::DocMirror& m = ctx.data.mirror();
  const bool pattern = l.exact && value::has_wildcards(l.key);
  const LookupAnswer a = pattern ? find_wildcard_in_column(m, cache, area.sheet, area.c1, **l.key.as_text())
                                 : lookup_index_find(m, cache, area.sheet, area.c1, l.key, l.exact ? 0 : 1);
  if (a.outcome == LookupOutcome::Undecided) return std::nullopt;
  // The index matches patterns against texts only; the array search also
  // against the display text of numbers and booleans, so it settles a miss.
  if (pattern && a.outcome == LookupOutcome::NotFound) return std::nullopt;
  if (a.outcome == LookupOutcome::NotFound) return CellValue::error(CellErrorKind::Na);
  if (a.row < area.r1 || a.row > area.r2) return std::nullopt;
  return read_cell(ctx, area.sheet, a.row, std::uint32_t(area.c1 + l.offset));
}

// HLOOKUP's answer from an index of the table's first row, built for the call.
std::optional<CellValue> hlookup_by_index(EvalContext& ctx, const Lookup& l, const ReferenceArea& area) {
  if (!ctx.data.reads_stored_columns()) return std::nullopt;
  const double* x = l.key.as_number();
  const value::SharedText* t = l.key.as_text();
  if (x == nullptr && t == nullptr) return std::nullopt;
  const mirror::DocMirror& m = ctx.data.mirror();
  LookupIndex index;
  bool any = false;
  for (std::uint64_t c = area.c1; c <= area.c2; ++c) {
    const mirror::PagedColumn* column = m.dense_column(area.sheet, std::uint32_t(c));
    if (column == nullptr) return std::nullopt;
    if (area.r1 >= column->size()) continue;
    const CellValue& v = column->at(area.r1);
    if (v.is_null()) continue;
    index.add(v, std::uint32_t(c));
    any = true;
  }
  if (!any) return std::nullopt;
  index.finish();
  std::optional<std::uint32_t> col = x ? (l.exact ? index.find_number(*x) : index.find_le_number(*x))
                                       : (l.exact ? index.find_text(**t) : index.find_le_text(**t));
  if (!col) return CellValue::error(CellErrorKind::Na);
  return read_cell(ctx, area.sheet, std::uint32_t(area.r1 + l.offset), *col);
}

ValueResult table_lookup(EvalContext& ctx, NodeArgs args, Line line) {
  if (args.size() != 3 && args.size() != 4) return CellValue::error(CellErrorKind::Value);
  Lookup l{line, ZEM_TRY(evaluate_argument(ctx, *args[0]))};
  if (const value::ErrorValue* e = l.key.as_error()) return kind_of(*e);
  CellValue index = ZEM_TRY(evaluate_argument(ctx, *args[2]));
  if (const value::ErrorValue* e = index.as_error()) return kind_of(*e);
  std::expected<double, CellErrorKind> n = value::to_number(index);
  if (!n) return CellValue::error(n.error());
  if (*n < 1) return CellValue::error(CellErrorKind::Value);
  l.offset = whole_u64(*n) - 1;
  if (args.size() == 4) {
    CellValue range_lookup = ZEM_TRY(evaluate_argument(ctx, *args[3]));
    if (const value::ErrorValue* e = range_lookup.as_error()) return kind_of(*e);
    if (!range_lookup.is_null()) {
      std::expected<bool, CellErrorKind> approximate = value::to_bool(range_lookup);
      if (!approximate) return CellValue::error(approximate.error());
      l.exact = !*approximate;
    }
  }
  if (const SharedArray* keys = l.key.as_array()) {
    const CellArray& k = **keys;
    const std::size_t cols = k.cols(), rows = cols == 0 ? 0 : k.data().size() / cols;
    if (rows >= 2 && cols >= 2) return CellValue::error(CellErrorKind::Value);
    CellValue table = ZEM_TRY(evaluate_argument(ctx, *args[1]));
    const SharedArray* t = table.as_array();
    if (t == nullptr) return CellValue::error(table.as_error() ? table.as_error()->kind : CellErrorKind::Value);
    std::vector<CellValue> out;
    out.reserve(k.data().size());
    for (const CellValue& e : k.data()) {
      if (const value::ErrorValue* err = e.as_error()) out.push_back(kind_of(*err));
      else if (e.is_null() && !l.exact) out.push_back(CellValue::error(CellErrorKind::Na));
      else out.push_back(search_array(l, e, **t));
    }
    if (out.empty()) return CellValue::array({}, 0);
    return CellValue::array(std::move(out), cols);
  }
  if (l.key.is_null() && !l.exact) return CellValue::error(CellErrorKind::Na);
  if (std::optional<ReferenceArea> area = written_range(ctx.data.head(), *args[1])) {
    const std::uint64_t extent = line == Line::Column ? rect_cols(*area) : rect_rows(*area);
    if (l.offset >= extent) return CellValue::error(CellErrorKind::Ref);
    std::optional<CellValue> answer =
        line == Line::Column ? vlookup_by_index(ctx, l, *area) : hlookup_by_index(ctx, l, *area);
    if (answer) return std::move(*answer);
  }
  CellValue table = ZEM_TRY(evaluate_argument(ctx, *args[1]));
  if (const value::ErrorValue* e = table.as_error()) return kind_of(*e);
  const SharedArray* t = table.as_array();
  if (t == nullptr) return CellValue::error(CellErrorKind::Value);
  return search_array(l, l.key, **t);
}

}  // namespace

CellValue hlookup_array_search(const CellValue& key, const CellArray& table, std::uint64_t offset, bool exact) {
  const std::size_t cols = table.cols();
  if (cols == 0 || table.data().size() < cols) return CellValue::error(CellErrorKind::Ref);
  std::span<const CellValue> first(table.data().data(), cols);
  std::optional<std::size_t> found;
  if (exact) {
    for (std::size_t j = 0; j < cols && !found; ++j) {
      const CellValue& e = first[j];
      if (key.is_null() ? e.is_null() : (!e.is_null() && value::compare_values(key, e) == 0)) found = j;
    }
  } else {
    found = approximate_search(key, first, true);
  }
  if (!found) return CellValue::error(CellErrorKind::Na);
  const std::size_t rows = table.data().size() / cols;
  if (offset >= rows) return CellValue::error(CellErrorKind::Ref);
  return table.data()[std::size_t(offset) * cols + *found];
}

ValueResult eval_vlookup(EvalContext& ctx, NodeArgs args) { return table_lookup(ctx, args, Line::Column); }
ValueResult eval_hlookup(EvalContext& ctx, NodeArgs args) { return table_lookup(ctx, args, Line::Row); }

}  // namespace zem::core::eval
