#include "compute/core/src/scheduler/src/registration.hpp"

#include <algorithm>

#include "compute/core/crates/compute-functions/src/registry.hpp"
#include "compute/core/crates/compute-parser/src/normalize.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/eval/src/precedents.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/mirror/src/sheets.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"
#include "compute/core/src/scheduler/src/references.hpp"
#include "compute/core/src/scheduler/src/resolvers.hpp"
#include "platform/base/src/unicode_case.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::scheduler {

namespace {

using graph::Precedent;
using graph::PrecedentList;
using parser::ASTNode;

bool is_name_char(char c) {
  return c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The table of the sheet whose range holds the cell, when it has a name.
const mirror::TableRecord* table_at(const mirror::DocMirror& mirror, SheetId sheet, const mirror::CellPosition& at) {
  if (mirror.tables.empty()) return nullptr;
  const std::string sheet_text = uuid::to_hex(uuid::from_u128(sheet.value));
  for (const mirror::TableRecord& t : mirror.tables) {
    if (t.sheetId == sheet_text && t.range.startRow <= at.row && at.row <= t.range.endRow &&
        t.range.startCol <= at.col && at.col <= t.range.endCol) {
      return &t;
    }
  }
  return nullptr;
}

std::optional<mirror::CellPosition> position_of(const mirror::DocMirror& mirror, SheetId sheet, CellId cell) {
  return mirror.position_of(sheet, cell);
}

template <class Map, class Value>
void put(Map& map, CellId cell, Value&& value) {
  map.try_emplace(cell).first->value = std::forward<Value>(value);
}

void forget_formula(RecalcState& state, CellId cell) {
  state.formulas.erase(cell);
  state.range_reads.erase(cell);
}

const ASTNode* through_prefixes(const ASTNode* node) {
  while (true) {
    if (const auto* s = node->as<parser::node::SheetRef>()) {
      node = s->inner.get();
    } else if (const auto* u = node->as<parser::node::UnresolvedSheetRef>()) {
      node = u->inner.get();
    } else if (const auto* p = node->as<parser::node::Paren>()) {
      node = p->inner.get();
    } else {
      return node;
    }
  }
}

bool is_range(const ASTNode* node) { return node != nullptr && through_prefixes(node)->kind() == ASTNode::Kind::Range; }

bool array_function(std::string_view name) {
  const std::string upper = unicode::upper(name);
  for (std::string_view f : {"MAP", "SCAN", "BYROW", "BYCOL", "MAKEARRAY", "ANCHORARRAY"}) {
    if (upper == f) return true;
  }
  const fn::RegisteredFunction* registered = fn::lookup_function(upper);
  return registered != nullptr && registered->returns_array();
}

// Formula cells by position, per sheet, for finding the cells inside a rectangle.
class PositionIndex {
 public:
  PositionIndex(const RecalcState& state, const mirror::DocMirror& mirror, CellId cell) {
    auto add = [&](CellId id) {
      if (auto at = cell_address(mirror, id)) by_sheet_[at->sheet].push_back({at->row, at->col, id});
    };
    for (const auto& entry : state.formulas) add(entry.key);
    if (!state.formulas.contains(cell)) add(cell);
    for (auto& entry : by_sheet_) {
      std::ranges::sort(entry.value, [](const Entry& a, const Entry& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
      });
    }
  }
  template <class Visit>
  void for_each_in(const graph::RangeKey& key, Visit&& visit) const {
    const auto* found = by_sheet_.find(key.sheet);
    if (found == nullptr) return;
    const std::vector<Entry>& list = found->value;
    auto it = std::ranges::lower_bound(list, key.r1, {}, &Entry::row);
    for (; it != list.end() && it->row <= key.r2; ++it) {
      if (key.c1 <= it->col && it->col <= key.c2) visit(it->id);
    }
  }

 private:
  struct Entry {
    std::uint32_t row, col;
    CellId id;
  };
  FlatMap<SheetId, std::vector<Entry>> by_sheet_;
};

// Whether `reader`'s list names `cell` directly or through a rectangle holding its address.
bool depends_directly(const RecalcState& state, const mirror::DocMirror& mirror, CellId reader, CellId cell) {
  const PrecedentList* list = state.graph.precedents_of(reader);
  if (list == nullptr) return false;
  std::optional<graph::CellAddress> at = cell_address(mirror, cell);
  return std::ranges::any_of(*list, [&](const Precedent& p) {
    if (p.is_cell()) return p.cell_id() == cell;
    return at && p.key().contains(at->sheet, at->row, at->col);
  });
}

// Whether a non-selective rectangle of the list holds the cell's address.
bool plainly_read(const PrecedentList& list, const std::optional<graph::CellAddress>& at) {
  return at && std::ranges::any_of(list, [&](const Precedent& p) {
           return p.is_range() && !p.selective() && p.key().contains(at->sheet, at->row, at->col);
         });
}

}  // namespace

// The identity form of the text. The tree parsed for registration names
// existing cells by identity already, so it is written out directly rather
// than parsed again; a tree it cannot be written from (whole rows or columns
// whose corners were resolved to cells) is read from the text again.
std::optional<parser::IdentityFormula> identity_form(const ASTNode& tree, std::string_view text,
                                                     const parser::IdentityLookup& resolver, SheetId sheet) {
  parser::IdentityFormula formula;
  if (parser::write_identity_template(tree, resolver, sheet, formula.template_text, formula.refs)) {
    const parser::FormulaFlags flags = parser::scan_formula_flags(tree);
    formula.is_dynamic_array = flags.is_dynamic_array;
    formula.is_volatile = flags.is_volatile;
    return formula;
  }
  auto again = parser::parse_formula_normalized(text, resolver, sheet);
  return again ? std::optional(std::move(*again)) : std::nullopt;
}

std::string qualify_this_row_refs(std::string_view text, std::string_view table) {
  std::string out;
  out.reserve(text.size() + table.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      out += c;
      for (++i; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != '"') continue;
        if (i + 1 < text.size() && text[i + 1] == '"') {
          out += text[++i];
          continue;
        }
        break;
      }
      continue;
    }
    if (c == '[' && i + 1 < text.size() && text[i + 1] == '@' && (i == 0 || !is_name_char(text[i - 1]))) out += table;
    out += c;
  }
  return out;
}

bool detect_dynamic_array(const ASTNode& tree) {
  std::vector<const ASTNode*> stack{&tree};
  std::vector<const ASTNode*> children;
  while (!stack.empty()) {
    const ASTNode* node = stack.back();
    stack.pop_back();
    if (const auto* b = node->as<parser::node::BinaryOp>()) {
      if (is_range(b->left.get()) || is_range(b->right.get())) return true;
    } else if (const auto* u = node->as<parser::node::UnaryOp>()) {
      if (is_range(u->operand.get())) return true;
    } else if (const auto* f = node->as<parser::node::Function>()) {
      if (array_function(f->name.text())) return true;
    }
    if (node->kind() == ASTNode::Kind::Range) continue;
    children.clear();
    parser::collect_children(*node, children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  return false;
}

bool closes_cycle(const RecalcState& state, const mirror::DocMirror& mirror, CellId cell, const PrecedentList& precedents) {
  std::optional<PositionIndex> index;
  auto cells_in = [&](const graph::RangeKey& key, auto&& visit) {
    if (!index) index.emplace(state, mirror, cell);
    index->for_each_in(key, visit);
  };
  std::vector<CellId> stack;
  for (const Precedent& p : precedents) {
    if (p.is_cell()) {
      if (p.cell_id() == cell) return true;
      stack.push_back(p.cell_id());
      continue;
    }
    bool cycle = false;
    cells_in(p.key(), [&](CellId x) {
      if (x == cell) {
        cycle = cycle || !p.selective();
      } else if (!p.selective() || plainly_read(precedents, cell_address(mirror, x)) ||
                 !depends_directly(state, mirror, x, cell)) {
        stack.push_back(x);
      }
    });
    if (cycle) return true;
  }
  FlatSet<CellId> visited;
  while (!stack.empty()) {
    const CellId y = stack.back();
    stack.pop_back();
    if (y == cell) return true;
    if (!visited.insert(y)) continue;
    const PrecedentList* list = state.graph.precedents_of(y);
    if (list == nullptr) continue;
    for (const Precedent& p : *list) {
      if (p.is_cell()) {
        if (!visited.contains(p.cell_id())) stack.push_back(p.cell_id());
        continue;
      }
      cells_in(p.key(), [&](CellId x) {
        if (visited.contains(x)) return;
        if (p.selective() &&
            (x == y || (!plainly_read(*list, cell_address(mirror, x)) && depends_directly(state, mirror, x, y)))) {
          return;
        }
        stack.push_back(x);
      });
    }
  }
  return false;
}

void register_formula(RecalcState& state, mirror::DocMirror& mirror, CellId cell, SheetId sheet, std::string formula,
                      bool skip_cycle_check) {
  std::optional<mirror::CellPosition> at = position_of(mirror, sheet, cell);
  if (at && formula.starts_with('=')) {
    if (const mirror::TableRecord* table = table_at(mirror, sheet, *at); table != nullptr && !table->name.empty()) {
      formula = qualify_this_row_refs(formula, table->name);
    }
  }
  std::string text = parser::normalize_expression(formula, mirror::mirror_sheet_names(mirror));

  RegistrationParseContext context(mirror, sheet);
  auto parsed = parser::parse_formula(text, &context);
  if (!parsed) {
    mirror::mirror_store_result(mirror, cell, value::CellValue::error(value::CellErrorKind::Name));
    state.graph.remove_cell_from_graph(cell);
    forget_formula(state, cell);
    put(state.formula_texts, cell, std::move(text));
    return;
  }

  RegistrationResolver resolver(mirror, sheet, *state.cell_ids);
  mirror::mirror_set_cell_formula(mirror, cell, identity_form(parsed->expr, text, resolver, sheet));

  at = position_of(mirror, sheet, cell);
  ReferenceCollection refs = collect_references(parsed->expr, sheet, mirror, at ? std::optional(at->row) : std::nullopt);

  if (!skip_cycle_check && closes_cycle(state, mirror, cell, refs.precedents)) {
    mirror::mirror_store_result(mirror, cell, value::CellValue::error(value::CellErrorKind::Ref));
    state.graph.remove_precedents(cell);
    state.graph.set_precedents(cell, {}, true);
    state.graph.volatile_cells.erase(cell);
    forget_formula(state, cell);
    put(state.formula_texts, cell, std::move(text));
    return;
  }

  state.graph.remove_precedents(cell);
  state.graph.set_precedents(cell, std::move(refs.precedents), true);
  if (refs.is_volatile) {
    state.graph.volatile_cells.insert(cell);
  } else {
    state.graph.volatile_cells.erase(cell);
  }
  const bool dynamic = detect_dynamic_array(parsed->expr);

  eval::RangeRectSet rects;
  mirror::MirrorGridLookup grid(mirror);
  eval::collect_precedents(mirror.sheet_of_cell(cell), grid, parsed->expr, rects);
  if (rects.empty()) {
    state.range_reads.erase(cell);
  } else {
    put(state.range_reads, cell, std::vector<RangeKey>(rects.begin(), rects.end()));
  }
  put(state.formulas, cell, RegisteredFormula{std::move(parsed->expr), dynamic});
  put(state.formula_texts, cell, std::move(text));
}

void unregister_formula(RecalcState& state, mirror::DocMirror& mirror, CellId cell) {
  if (state.formulas.contains(cell)) {
    state.graph.remove_precedents(cell);
    state.graph.set_precedents(cell, {}, true);
  }
  state.graph.volatile_cells.erase(cell);
  forget_formula(state, cell);
  state.formula_texts.erase(cell);
  mirror::mirror_set_cell_formula(mirror, cell, std::nullopt);
}

}  // namespace zem::core::scheduler
