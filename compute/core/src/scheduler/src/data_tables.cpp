#include "compute/core/src/scheduler/src/data_tables.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "compute/core/crates/compute-graph/src/affected.hpp"
#include "compute/core/crates/compute-graph/src/precedent.hpp"
#include "compute/core/crates/compute-graph/src/topo.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "compute/core/src/scheduler/src/resolvers.hpp"
#include "platform/base/src/ascii.hpp"
#include "platform/base/src/log_line.hpp"
#include "platform/base/src/string_escape.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::scheduler {

using value::CellValue;

namespace {

struct Place {
  std::uint32_t row = 0, col = 0;
  friend auto operator<=>(const Place&, const Place&) = default;
};

const parser::node::Function* table_call(const parser::ASTNode& root) {
  const auto* f = root.as<parser::node::Function>();
  return f != nullptr && text::equals_ignoring_ascii_case(f->name.text(), "table") ? f : nullptr;
}

bool is_table_formula(const RecalcState& state, CellId cell) {
  const auto* f = state.formulas.find(cell);
  return f != nullptr && table_call(f->value.ast) != nullptr;
}

std::optional<Place> table_arg_position(const mirror::DocMirror& mirror, const parser::ASTNode* arg) {
  const auto* ref = arg != nullptr ? arg->as<parser::CellRefNode>() : nullptr;
  if (ref == nullptr) return std::nullopt;
  if (const auto* p = std::get_if<parser::Positional>(&ref->reference)) return Place{p->row, p->col};
  if (auto at = cell_address(mirror, std::get<parser::Resolved>(ref->reference).id)) return Place{at->row, at->col};
  return std::nullopt;
}

struct TableArgs {
  std::optional<Place> row_input, col_input;
  friend bool operator==(const TableArgs&, const TableArgs&) = default;
};
TableArgs table_args(const mirror::DocMirror& mirror, const parser::node::Function& f) {
  TableArgs a;
  if (!f.args.empty()) a.row_input = table_arg_position(mirror, f.args[0].get());
  if (f.args.size() >= 2) a.col_input = table_arg_position(mirror, f.args[1].get());
  return a;
}

struct ChainFormula {
  const parser::ASTNode* tree;
  CellId cell;
  SheetId sheet;
};

struct Region {
  domain::DataTableRegionDef def;
  SheetId sheet;
  std::vector<std::vector<ChainFormula>> chain;
  const parser::ASTNode* formula = nullptr;
  CellId formula_cell;
  std::uint32_t evaluations = 0;
};

void clear_caches() { clear_pass_caches(); }

CellValue evaluate_tree(const mirror::DocMirror& mirror, const parser::ASTNode& tree, CellId cell, SheetId sheet) {
  eval::MirrorContext context(eval::EvalHead{cell, sheet, &mirror});
  eval::ValueResult r = eval::sync_block_on(context, tree);
  return r ? std::move(*r) : CellValue::error(value::CellErrorKind::Calc);
}

using Overrides = std::vector<std::pair<CellId, CellValue>>;

CellValue eval_data_table_cell(Region& region, mirror::DocMirror& mirror, const Overrides& overrides) {
  const std::uint32_t count = ++region.evaluations;
  if (count <= 3) {
    std::string list = "[";
    for (std::size_t i = 0; i < overrides.size(); ++i) {
      if (i > 0) list += ", ";
      append_quoted(list, fmt::format("CellId({})={}", id_text(overrides[i].first.value), debug_text(overrides[i].second)));
    }
    list += "]";
    log_line("[DT-EVAL] eval #{}, overrides: {}", count, list);
  }
  for (const auto& [cell, v] : overrides) mirror::mirror_store_result(mirror, cell, v);
  clear_caches();
  for (const auto& level : region.chain) {
    for (const ChainFormula& f : level) {
      mirror::mirror_store_result(mirror, f.cell, evaluate_tree(mirror, *f.tree, f.cell, f.sheet));
      clear_caches();
    }
  }
  CellValue result = evaluate_tree(mirror, *region.formula, region.formula_cell, region.sheet);
  if (count < 4) log_line("[DT-EVAL] result={}", debug_text(result));
  return result;
}

const CellValue& value_or_empty(const CellValue* v) {
  static const CellValue kEmpty;
  return v != nullptr ? *v : kEmpty;
}

// Steps of one region: formula, inputs, values, grid, chain, evaluations, restore.
void evaluate_region(RecalcState& state, mirror::DocMirror& mirror, Region& region,
                     std::vector<std::pair<CellId, CellValue>>& out) {
  const domain::DataTableRegionDef& d = region.def;
  auto sheet_bytes = uuid::parse(d.sheet);
  if (!sheet_bytes || d.startRow == 0 || d.startCol == 0) return;
  region.sheet = SheetId(uuid::to_u128(*sheet_bytes));
  const SheetId sheet = region.sheet;
  for (Place p : {Place{d.startRow - 1, d.startCol - 1}, Place{d.startRow - 1, d.startCol}, Place{d.startRow, d.startCol - 1}}) {
    std::optional<CellId> c = mirror.cell_id_at(sheet, p.row, p.col);
    const auto* f = c ? state.formulas.find(*c) : nullptr;
    if (f != nullptr && table_call(f->value.ast) == nullptr) {
      region.formula = &f->value.ast;
      region.formula_cell = *c;
      break;
    }
  }
  if (region.formula == nullptr) return;
  auto input = [&](const std::optional<std::string>& ref) -> std::optional<CellId> {
    if (!ref) return std::nullopt;
    std::optional<mirror::CellPosition> p = mirror::a1_cell_to_position(*ref);
    return p ? mirror.cell_id_at(sheet, p->row, p->col) : std::nullopt;
  };
  const std::optional<CellId> row_input = input(d.rowInputRef), col_input = input(d.colInputRef);
  if (!row_input && !col_input) return;
  std::vector<CellValue> left, top;
  if (row_input) {
    for (std::uint64_t r = d.startRow; r <= d.endRow; ++r) {
      left.push_back(value_or_empty(mirror::cell_value_at(mirror, sheet, std::uint32_t(r), d.startCol - 1)));
    }
  }
  if (col_input) {
    for (std::uint64_t c = d.startCol; c <= d.endCol; ++c) {
      top.push_back(value_or_empty(mirror::cell_value_at(mirror, sheet, d.startRow - 1, std::uint32_t(c))));
    }
  }
  const std::uint32_t width = d.endCol - d.startCol + 1;
  std::vector<CellId> grid;
  for (std::uint64_t r = d.startRow; r <= d.endRow; ++r) {
    for (std::uint64_t c = d.startCol; c <= d.endCol; ++c) {
      grid.push_back(cell_id_at_or_create(mirror, *state.cell_ids, sheet, std::uint32_t(r), std::uint32_t(c)));
    }
  }

  // The formulas depending on the inputs, and the volatile ones, level by level.
  std::vector<CellId> inputs;
  for (const auto& i : {row_input, col_input}) {
    if (i) inputs.push_back(*i);
  }
  MirrorAddresses addresses(mirror);
  graph::PositionLookup lookup{addresses};
  graph::AffectedCells affected = graph::collect_affected_cells(state.graph, inputs, lookup);
  graph::AffectedTopoOrder order = graph::topo_order_affected(state.graph, affected, lookup);
  std::vector<std::vector<CellId>> levels;
  for (const graph::CellLists* lists : {&order.levels, &order.downstream_levels}) {
    for (std::span<const CellId> level : *lists) levels.emplace_back(level.begin(), level.end());
  }
  if (!order.cycles.empty()) {
    std::vector<CellId> circular(order.cycles.items().begin(), order.cycles.items().end());
    auto key = [&](CellId c) {
      auto at = cell_address(mirror, c);
      return at ? std::tuple(false, at->sheet.value, at->row, at->col) : std::tuple(true, cell::u128(0), 0u, 0u);
    };
    std::ranges::stable_sort(circular, [&](CellId a, CellId b) { return key(a) < key(b); });
    levels.push_back(std::move(circular));
  }
  std::vector<CellId> chain_cells;
  for (const auto& level : levels) {
    std::vector<ChainFormula> kept;
    for (CellId c : level) {
      if (std::ranges::find(inputs, c) != inputs.end()) continue;
      const auto* f = state.formulas.find(c);
      auto at = cell_address(mirror, c);
      if (f == nullptr || table_call(f->value.ast) != nullptr || !at) continue;
      kept.push_back({&f->value.ast, c, at->sheet});
      chain_cells.push_back(c);
    }
    if (!kept.empty()) region.chain.push_back(std::move(kept));
  }

  Overrides saved;
  auto save = [&](CellId c) { saved.emplace_back(c, value_or_empty(mirror::cell_value_by_id(mirror, c))); };
  for (CellId c : chain_cells) save(c);
  for (CellId c : inputs) save(c);
  if (std::ranges::find(chain_cells, region.formula_cell) == chain_cells.end()) save(region.formula_cell);

  std::vector<std::vector<CellValue>> results;
  if (row_input && col_input) {
    for (const CellValue& a : left) {
      std::vector<CellValue> row;
      for (const CellValue& b : top) row.push_back(eval_data_table_cell(region, mirror, {{*row_input, a}, {*col_input, b}}));
      results.push_back(std::move(row));
    }
  } else if (row_input) {
    for (const CellValue& a : left) results.push_back({eval_data_table_cell(region, mirror, {{*row_input, a}})});
  } else {
    results.emplace_back();
    for (const CellValue& b : top) results.back().push_back(eval_data_table_cell(region, mirror, {{*col_input, b}}));
  }
  for (const auto& [c, v] : saved) mirror::mirror_store_result(mirror, c, v);
  clear_caches();
  for (std::size_t i = 0; i < results.size(); ++i) {
    for (std::size_t j = 0; j < results[i].size() && j < width; ++j) {
      out.emplace_back(grid[i * width + j], std::move(results[i][j]));
    }
  }
}

}  // namespace

std::string a1_text(std::uint32_t row, std::uint32_t col) {
  std::string letters;
  for (std::uint64_t n = std::uint64_t(col) + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), char('A' + (n - 1) % 26));
  return fmt::format("{}{}", letters, std::uint64_t(row) + 1);
}

std::vector<std::pair<CellId, CellValue>> evaluate_data_tables(RecalcState& state, mirror::DocMirror& mirror,
                                                               std::span<const CellId> cells) {
  std::vector<std::pair<CellId, CellValue>> out;
  if (state.data_tables_running || cells.empty()) return out;
  state.data_tables_running = true;
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{state.data_tables_running};

  struct TableCell {
    CellId cell;
    graph::CellAddress at;
  };
  std::vector<TableCell> table_cells;
  for (CellId c : cells) {
    if (!is_table_formula(state, c)) continue;
    if (auto at = cell_address(mirror, c)) table_cells.push_back({c, *at});
  }
  if (table_cells.empty()) return out;

  // Regions by (sheet text, first row, first column): stored ones first.
  std::map<std::tuple<std::string, std::uint32_t, std::uint32_t>, Region> regions;
  std::vector<std::pair<TableCell, TableArgs>> unplaced;
  for (const TableCell& t : table_cells) {
    const std::string sheet_text = id_text(t.at.sheet.value);
    auto stored = std::ranges::find_if(mirror.data_table_regions, [&](const domain::DataTableRegionDef& r) {
      return r.sheet == sheet_text && r.startRow <= t.at.row && t.at.row <= r.endRow && r.startCol <= t.at.col &&
             t.at.col <= r.endCol;
    });
    if (stored != mirror.data_table_regions.end()) {
      regions.try_emplace({stored->sheet, stored->startRow, stored->startCol}, Region{*stored, {}, {}, nullptr, {}, 0});
      continue;
    }
    const TableArgs args = table_args(mirror, *table_call(state.formulas.find(t.cell)->value.ast));
    if (args.row_input || args.col_input) unplaced.emplace_back(t, args);
  }
  std::vector<std::pair<SheetId, TableArgs>> inferred;
  for (const auto& [t, args] : unplaced) {
    if (std::ranges::find(inferred, std::pair(t.at.sheet, args)) == inferred.end()) inferred.emplace_back(t.at.sheet, args);
  }
  for (const auto& [sheet, args] : inferred) {
    std::optional<Place> low, high;
    for (const auto& entry : state.formulas) {
      const auto* f = table_call(entry.value.ast);
      if (f == nullptr || table_args(mirror, *f) != args) continue;
      auto at = cell_address(mirror, entry.key);
      if (!at || at->sheet != sheet) continue;
      low = Place{std::min(low ? low->row : at->row, at->row), std::min(low ? low->col : at->col, at->col)};
      high = Place{std::max(high ? high->row : at->row, at->row), std::max(high ? high->col : at->col, at->col)};
    }
    if (!low) continue;
    domain::DataTableRegionDef def;
    def.sheet = id_text(sheet.value);
    if (args.row_input) def.rowInputRef = a1_text(args.row_input->row, args.row_input->col);
    if (args.col_input) def.colInputRef = a1_text(args.col_input->row, args.col_input->col);
    def.startRow = low->row;
    def.startCol = low->col;
    def.endRow = high->row;
    def.endCol = high->col;
    regions.try_emplace({def.sheet, def.startRow, def.startCol}, Region{def, {}, {}, nullptr, {}, 0});
  }
  for (auto& [key, region] : regions) evaluate_region(state, mirror, region, out);
  return out;
}

}  // namespace zem::core::scheduler
