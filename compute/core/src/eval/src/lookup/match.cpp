// MATCH: the position of a value in a one-dimensional list, answered in the
// mirror context from the column lookup index where the list is one column.

#include "compute/core/src/eval/src/lookup/match.hpp"

#include "compute/core/crates/compute-functions/src/criteria.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval/src/lookup/index.hpp"
#include "compute/core/src/eval/src/lookup/primitives.hpp"
#include "compute/core/src/eval/src/lookup/reference.hpp"

namespace zem::core::eval {

namespace {

// One row: its values; several rows: the first value of each; a scalar: itself.
std::vector<CellValue> search_list(const CellValue& v) {
  const SharedArray* a = v.as_array();
  if (a == nullptr) return {v};
  const CellArray& array = **a;
  const std::size_t cols = array.cols();
  if (cols == 0) return {};
  const std::size_t rows = array.data().size() / cols;
  if (rows == 1) return array.data();
  std::vector<CellValue> out;
  out.reserve(rows);
  for (std::size_t r = 0; r < rows; ++r) out.push_back(array.data()[r * cols]);
  return out;
}

bool is_pattern(const CellValue& key, int match_type) {
  return match_type == 0 && value::has_wildcards(key) && !(**key.as_text()).empty();
}

// Exact matching of a text with unescaped wildcards matches texts by pattern,
// as the column index does, on every path.
CellValue match_pattern(const CellValue& key, std::span<const CellValue> list) {
  fn::WildcardPattern pattern(**key.as_text());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const value::SharedText* t = list[i].as_text();
    if (t != nullptr && fn::wildcard_matches(pattern, **t)) return CellValue::number(double(i + 1));
  }
  return CellValue::error(CellErrorKind::Na);
}

CellValue match_one(const CellValue& key, std::span<const CellValue> list, int match_type) {
  if (is_pattern(key, match_type)) return match_pattern(key, list);
  return match_in_values(key, list, match_type);
}

// The column index's answer over a one-column range; none sends the call to
// the plain search.
std::optional<CellValue> match_by_index(EvalContext& ctx, const ASTNode& list_node, const CellValue& key,
                                        int match_type) {
  LookupIndexCache* cache = ctx.data.lookup_index_cache();
  if (cache == nullptr) return std::nullopt;
  std::optional<ReferenceArea> area = written_range(ctx.data.head(), list_node);
  if (!area || area->c1 != area->c2 || area->r1 == area->r2) return std::nullopt;
  const mirror::DocMirror& m = ctx.data.mirror();
  const LookupAnswer a = is_pattern(key, match_type)
                             ? find_wildcard_in_column(m, cache, area->sheet, area->c1, **key.as_text())
                             : lookup_index_find(m, cache, area->sheet, area->c1, key, match_type);
  if (a.outcome == LookupOutcome::Undecided) return std::nullopt;
  if (a.outcome == LookupOutcome::NotFound) return CellValue::error(CellErrorKind::Na);
  if (a.row < area->r1 || a.row > area->r2) return std::nullopt;
  // The index folds letter case by the full Unicode mapping, the plain search
  // only A to Z: a text the plain search would not take falls back to it.
  if (match_type == 0 && key.as_text() && !is_pattern(key, match_type) &&
      value::compare_values(key, read_cell(ctx, area->sheet, a.row, area->c1)) != 0) {
    return std::nullopt;
  }
  return CellValue::number(double(a.row - area->r1 + 1));
}

}  // namespace

ValueResult eval_match(EvalContext& ctx, NodeArgs args) {
  if (args.size() != 2 && args.size() != 3) return CellValue::error(CellErrorKind::Value);
  CellValue key = ZEM_TRY(evaluate_argument(ctx, *args[0]));
  int match_type = 1;
  if (args.size() == 3) {
    CellValue t = ZEM_TRY(evaluate_argument(ctx, *args[2]));
    if (const value::ErrorValue* e = t.as_error()) return CellValue::error(e->kind);
    if (!t.is_null()) {
      std::expected<double, CellErrorKind> x = value::to_number(t);
      if (!x) return CellValue::error(x.error());
      match_type = int(std::clamp<std::int64_t>(whole_i64(*x), INT32_MIN, INT32_MAX));
    }
  }
  if (const value::ErrorValue* e = key.as_error()) return CellValue::error(e->kind);
  if (const SharedArray* keys = key.as_array()) {
    std::vector<CellValue> list = search_list(ZEM_TRY(evaluate_argument(ctx, *args[1])));
    std::vector<CellValue> out;
    out.reserve((*keys)->data().size());
    for (const CellValue& k : (*keys)->data()) {
      const value::ErrorValue* e = k.as_error();
      out.push_back(e ? CellValue::error(e->kind) : match_one(k, list, match_type));
    }
    if (out.empty()) return CellValue::array({}, 0);
    return CellValue::array(std::move(out), (*keys)->cols());
  }
  if (std::optional<CellValue> v = match_by_index(ctx, *args[1], key, match_type)) return std::move(*v);
  std::vector<CellValue> list = search_list(ZEM_TRY(evaluate_argument(ctx, *args[1])));
  return match_one(key, list, match_type);
}

}  // namespace zem::core::eval
