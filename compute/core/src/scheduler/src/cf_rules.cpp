#include "compute/core/src/scheduler/src/cf_rules.hpp"

#include <algorithm>
#include <chrono>
#include <optional>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/paged_column.hpp"
#include "compute/core/src/mirror/src/sheet_mirror.hpp"
#include "compute/core/src/scheduler/src/cf_stats.hpp"
#include "compute/core/src/scheduler/src/resolvers.hpp"
#include "compute/core/src/scheduler/src/tree_rewrite.hpp"

namespace zem::core::scheduler {

namespace {

using cell::CellId;
using cell::SheetId;
using value::CellValue;

struct Rect {
  std::uint32_t r1, c1, r2, c2;
  std::uint64_t cells() const { return (std::uint64_t(r2) - r1 + 1) * (std::uint64_t(c2) - c1 + 1); }
  bool small() const { return cells() <= kCfCellByCellLimit; }
  bool contains(std::uint32_t r, std::uint32_t c) const { return r1 <= r && r <= r2 && c1 <= c && c <= c2; }
};

std::uint64_t cell_key(std::uint32_t row, std::uint32_t col) { return std::uint64_t(row) << 32 | col; }

// Rule formulas keep positions, so that they can be moved cell by cell.
class PositionalParse final : public parser::SheetResolver {
 public:
  PositionalParse(const mirror::DocMirror& mirror, SheetId sheet) : mirror_(mirror), sheet_(sheet) {}
  parser::RefTarget resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    return parser::Positional{sheet, row, col};
  }
  std::optional<SheetId> lookup_sheet(std::string_view name) const override { return resolve_sheet_name(mirror_, name); }
  SheetId current_sheet() const override { return sheet_; }

 private:
  const mirror::DocMirror& mirror_;
  SheetId sheet_;
};

struct PreparedRule {
  const cf::CfEvalRule* rule;
  std::vector<Rect> ranges;
  cf::CfRangeStats stats;
  std::optional<parser::ASTNode> formula;
  std::uint32_t anchor_row = 0, anchor_col = 0;
  cf::CfRuleClass rule_class = cf::CfRuleClass::style;
};

// Non-empty values of rows [r1, r2] of one column of the column store.
template <class Visit>
void for_each_stored(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col, std::uint32_t r1,
                     std::uint32_t r2, Visit&& visit) {
  mirror::ColumnRuns runs(mirror.dense_column(sheet, col), r1, std::uint64_t(r2) + 1);
  while (std::optional<mirror::ColumnRun> run = runs.next()) {
    const std::span<const CellValue> values = run->span();
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (!values[i].is_null()) visit(std::uint32_t(run->row + i), values[i]);
    }
  }
}

std::vector<CellValue> range_values(const mirror::DocMirror& mirror, SheetId sheet, std::span<const Rect> ranges) {
  std::vector<CellValue> values;
  for (const Rect& r : ranges) {
    if (r.small()) {
      for (std::uint32_t row = r.r1; row <= r.r2; ++row) {
        for (std::uint32_t col = r.c1; col <= r.c2; ++col) {
          if (const CellValue* v = mirror::cell_value_at(mirror, sheet, row, col)) values.push_back(*v);
        }
      }
    } else {
      for (std::uint32_t col = r.c1; col <= r.c2; ++col) {
        for_each_stored(mirror, sheet, col, r.r1, r.r2, [&](std::uint32_t, const CellValue& v) { values.push_back(v); });
      }
    }
  }
  return values;
}

std::optional<PreparedRule> prepare(const mirror::DocMirror& mirror, const mirror::SheetMirror& sheet,
                                    const cf::CfEvalRule& rule) {
  const std::uint32_t last_row = std::max(sheet.row_extent, sheet.used_rows);
  const std::uint32_t last_col = std::max(sheet.col_extent, sheet.used_cols);
  PreparedRule out{&rule, {}, {}, std::nullopt, 0, 0, cf::CfRuleClass::style};
  for (const domain::RangePosRaw& r : rule.ranges) {
    Rect rect{r.start_row, r.start_col, std::min(r.end_row, last_row == 0 ? 0 : last_row - 1),
              std::min(r.end_col, last_col == 0 ? 0 : last_col - 1)};
    if (rect.r1 <= rect.r2 && rect.c1 <= rect.c2) out.ranges.push_back(rect);
  }
  if (out.ranges.empty()) return std::nullopt;
  out.stats = compute_cf_stats(range_values(mirror, sheet.id, out.ranges));
  if (std::holds_alternative<cf::kind::ColorScale>(rule.payload) ||
      std::holds_alternative<cf::kind::DataBar>(rule.payload) || std::holds_alternative<cf::kind::IconSet>(rule.payload)) {
    out.rule_class = cf::CfRuleClass::visual;
  }
  if (const auto* f = std::get_if<cf::kind::Formula>(&rule.payload)) {
    const std::string text = f->formula.starts_with('=') ? f->formula : "=" + f->formula;
    PositionalParse context(mirror, sheet.id);
    if (auto parsed = parser::parse_formula(text, &context)) out.formula = std::move(parsed->expr);
    out.anchor_row = out.ranges.front().r1;
    out.anchor_col = out.ranges.front().c1;
  }
  return out;
}

std::optional<CellValue> formula_value(const mirror::DocMirror& mirror, SheetId sheet, const PreparedRule& rule,
                                       std::uint32_t row, std::uint32_t col) {
  if (!rule.formula) return std::nullopt;
  const parser::ASTNode moved = shift_relative_refs(
      *rule.formula, {sheet, std::int64_t(row) - rule.anchor_row, std::int64_t(col) - rule.anchor_col});
  const CellId cell = mirror.cell_id_at(sheet, row, col).value_or(CellId());
  eval::MirrorContext context(eval::EvalHead{cell, sheet, &mirror});
  eval::ValueResult result = eval::sync_block_on(context, moved);
  return result ? std::optional(std::move(*result)) : std::nullopt;
}

}  // namespace

std::expected<std::vector<CfCellResult>, cf::CfKindNotBuilt> evaluate_cf_rules(const mirror::DocMirror& mirror,
                                                                               SheetId sheet_id,
                                                                               std::span<const cf::CfEvalRule> rules) {
  std::vector<CfCellResult> results;
  const mirror::SheetMirror* sheet = mirror.sheet(sheet_id);
  if (sheet == nullptr) return results;
  const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};

  std::vector<PreparedRule> prepared;
  for (const cf::CfEvalRule& rule : rules) {
    if (std::optional<PreparedRule> p = prepare(mirror, *sheet, rule)) prepared.push_back(std::move(*p));
  }

  // The covered cells: every cell of a small range, the stored cells of a large one.
  FlatMap<std::uint64_t, std::vector<std::uint32_t>> rules_of;
  for (const PreparedRule& p : prepared) {
    for (const Rect& r : p.ranges) {
      if (r.small()) {
        for (std::uint32_t row = r.r1; row <= r.r2; ++row) {
          for (std::uint32_t col = r.c1; col <= r.c2; ++col) rules_of.try_emplace(cell_key(row, col));
        }
      } else {
        for (std::uint32_t col = r.c1; col <= r.c2; ++col) {
          for_each_stored(mirror, sheet_id, col, r.r1, r.r2,
                          [&](std::uint32_t row, const CellValue&) { rules_of.try_emplace(cell_key(row, col)); });
        }
      }
    }
  }
  for (std::uint32_t i = 0; i < prepared.size(); ++i) {
    for (const Rect& r : prepared[i].ranges) {
      if (r.small()) {
        for (std::uint32_t row = r.r1; row <= r.r2; ++row) {
          for (std::uint32_t col = r.c1; col <= r.c2; ++col) rules_of.find(cell_key(row, col))->value.push_back(i);
        }
      } else {
        for (auto& entry : rules_of) {
          if (r.contains(std::uint32_t(entry.key >> 32), std::uint32_t(entry.key))) entry.value.push_back(i);
        }
      }
    }
  }

  for (auto& entry : rules_of) {
    const std::uint32_t row = std::uint32_t(entry.key >> 32), col = std::uint32_t(entry.key);
    const CellValue* stored = mirror::cell_value_at(mirror, sheet_id, row, col);
    const CellValue value = stored != nullptr ? *stored : CellValue();
    std::vector<std::uint32_t>& order = entry.value;
    std::ranges::stable_sort(order, {}, [&](std::uint32_t i) { return prepared[i].rule->priority; });
    cf::CfCellLayers layers;
    for (std::uint32_t i : order) {
      const PreparedRule& p = prepared[i];
      if (layers.skips(p.rule_class)) continue;
      const std::optional<CellValue> computed = formula_value(mirror, sheet_id, p, row, col);
      auto effect = cf::evaluate_cf_rule(value, *p.rule, p.stats, computed, today);
      if (!effect) return std::unexpected(effect.error());
      if (*effect) layers.add(**effect, p.rule_class, p.rule->stop_if_true);
    }
    if (layers.matched() && layers.effect().style) results.push_back({row, col, layers.effect()});
  }
  return results;
}

}  // namespace zem::core::scheduler
