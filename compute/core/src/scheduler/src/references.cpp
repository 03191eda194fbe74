#include "compute/core/src/scheduler/src/references.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "platform/base/src/ascii.hpp"
#include "compute/core/crates/compute-table/src/structured_ref.hpp"
#include "compute/core/src/mirror/src/names.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"

namespace zem::core::scheduler {

namespace {

using graph::Precedent;
using graph::RangeKey;
using parser::ASTNode;
using parser::RefTarget;

// Rectangles smaller than this are also listed cell by cell.
constexpr std::uint64_t kExpansionLimit = 256;

bool is_one_of(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view n) { return text::equals_ignoring_ascii_case(name, n); });
}

bool is_volatile_function(std::string_view name) {
  return is_one_of(name, {"NOW", "RAND", "TODAY", "OFFSET", "INDIRECT", "RANDBETWEEN"});
}

// Lookup functions read only the matching part of these arguments.
bool is_selective_argument(std::string_view name, std::size_t index) {
  if (is_one_of(name, {"INDEX"})) return index == 0;
  if (is_one_of(name, {"MATCH", "VLOOKUP", "HLOOKUP"})) return index == 1;
  if (is_one_of(name, {"LOOKUP", "XLOOKUP"})) return index == 1 || index == 2;
  if (is_one_of(name, {"IFS"})) return true;
  if (is_one_of(name, {"CHOOSE", "SWITCH"})) return index >= 1;
  return false;
}

// The argument whose reference is read for its position only, if any.
std::optional<std::size_t> position_only_argument(std::string_view name, const parser::NodeList& args) {
  if (is_one_of(name, {"ROW", "ROWS", "COLUMN", "COLUMNS"})) return 0;
  if (is_one_of(name, {"CELL"}) && args.size() >= 2 && args[0] != nullptr) {
    const auto* info = args[0]->as<parser::node::Text>();
    if (info != nullptr && is_one_of(info->value, {"address", "row", "col"})) return 1;
  }
  return std::nullopt;
}

bool is_plain_reference(const ASTNode* node) {
  while (node != nullptr && node->kind() == ASTNode::Kind::SheetRef) node = node->as<parser::node::SheetRef>()->inner.get();
  return node != nullptr && (node->kind() == ASTNode::Kind::CellReference || node->kind() == ASTNode::Kind::Range);
}

RangeKey spanning(cell::SheetId sheet, std::uint32_t ra, std::uint32_t ca, std::uint32_t rb, std::uint32_t cb) {
  return RangeKey{sheet, std::min(ra, rb), std::min(ca, cb), std::max(ra, rb), std::max(ca, cb)};
}

std::uint64_t cell_count(const RangeKey& key) {
  return (std::uint64_t(key.r2) - key.r1 + 1) * (std::uint64_t(key.c2) - key.c1 + 1);
}

class ReferenceWalk {
 public:
  ReferenceWalk(const mirror::DocMirror& mirror, std::optional<std::uint32_t> formula_row)
      : mirror_(mirror), formula_row_(formula_row) {}

  ReferenceCollection run(const ASTNode& root, cell::SheetId sheet) {
    // An explicit stack: chains of operators nest as deep as they are long.
    stack_.push_back({&root, sheet, false});
    while (!stack_.empty()) {
      Frame frame = stack_.back();
      stack_.pop_back();
      visit(frame);
    }
    graph::deduplicate(out_.precedents);
    return std::move(out_);
  }

 private:
  // A node with the sheet and the selective mark in effect for it.
  struct Frame {
    const ASTNode* node;
    cell::SheetId sheet;
    bool selective;
  };

  // Children are pushed last first, so that they are walked in order.
  void push(const ASTNode* node, cell::SheetId sheet, bool selective) {
    if (node != nullptr) stack_.push_back({node, sheet, selective});
  }
  void push_all(const parser::NodeList& nodes, const Frame& frame) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) push(it->get(), frame.sheet, frame.selective);
  }

  void visit(const Frame& frame) {
    namespace node = parser::node;
    const ASTNode& n = *frame.node;
    switch (n.kind()) {
      case ASTNode::Kind::CellReference:
        add_single_reference(n.as<parser::CellRefNode>()->reference);
        break;
      case ASTNode::Kind::Range:
        add_range(*n.as<parser::RangeRef>(), frame.selective);
        break;
      case ASTNode::Kind::SheetRef:
        push(n.as<node::SheetRef>()->inner.get(), n.as<node::SheetRef>()->sheet, frame.selective);
        break;
      case ASTNode::Kind::UnresolvedSheetRef:
        push(n.as<node::UnresolvedSheetRef>()->inner.get(), frame.sheet, frame.selective);
        break;
      case ASTNode::Kind::StructuredRef:
        add_structured(*n.as<parser::StructuredRef>(), frame.selective);
        break;
      case ASTNode::Kind::Identifier:
        add_name(n.as<node::Identifier>()->name, frame);
        break;
      case ASTNode::Kind::Function:
        walk_function(*n.as<node::Function>(), frame);
        break;
      case ASTNode::Kind::CallExpression: {
        const auto& call = *n.as<node::CallExpression>();
        push_all(call.args, frame);
        push(call.callee.get(), frame.sheet, frame.selective);
        break;
      }
      case ASTNode::Kind::BinaryOp:
        push(n.as<node::BinaryOp>()->right.get(), frame.sheet, frame.selective);
        push(n.as<node::BinaryOp>()->left.get(), frame.sheet, frame.selective);
        break;
      case ASTNode::Kind::RangeOp:
        push(n.as<node::RangeOp>()->end.get(), frame.sheet, frame.selective);
        push(n.as<node::RangeOp>()->start.get(), frame.sheet, frame.selective);
        break;
      case ASTNode::Kind::UnaryOp:
        push(n.as<node::UnaryOp>()->operand.get(), frame.sheet, frame.selective);
        break;
      case ASTNode::Kind::Paren:
        push(n.as<node::Paren>()->inner.get(), frame.sheet, frame.selective);
        break;
      case ASTNode::Kind::Union:
        push_all(n.as<node::Union>()->ranges, frame);
        break;
      case ASTNode::Kind::Array: {
        const auto& rows = n.as<node::Array>()->rows;
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) push_all(*row, frame);
        break;
      }
      case ASTNode::Kind::Number:
      case ASTNode::Kind::Text:
      case ASTNode::Kind::Boolean:
      case ASTNode::Kind::Error:
      case ASTNode::Kind::Omitted:
        break;
    }
  }

  void walk_function(const parser::node::Function& fn, const Frame& frame) {
    std::string_view name = fn.name.text();
    if (is_volatile_function(name)) out_.is_volatile = true;
    std::optional<std::size_t> position_only = position_only_argument(name, fn.args);
    // Each call decides the mark afresh for its own arguments.
    for (std::size_t i = fn.args.size(); i-- > 0;) {
      if (position_only == i && is_plain_reference(fn.args[i].get())) continue;
      push(fn.args[i].get(), frame.sheet, is_selective_argument(name, i));
    }
  }

  std::optional<graph::CellAddress> resolve_reference_position(const RefTarget& end) const {
    if (const auto* at = std::get_if<parser::Positional>(&end)) return graph::CellAddress{at->sheet, at->row, at->col};
    return cell_address(mirror_, std::get<parser::Resolved>(end).id);
  }

  void add_cell(cell::CellId id) { out_.precedents.push_back(Precedent::cell(id)); }

  // The cell at a position, or else the anchor of an array spilled over it.
  void add_cell_at(cell::SheetId sheet, std::uint32_t row, std::uint32_t col) {
    if (std::optional<cell::CellId> id = mirror_.cell_id_at(sheet, row, col)) {
      add_cell(*id);
    } else if (auto hit = mirror_.projections.projection_at(sheet, row, col)) {
      add_cell(hit->anchor);
    }
  }

  void add_single_reference(const RefTarget& end) {
    if (const auto* at = std::get_if<parser::Positional>(&end)) {
      out_.precedents.push_back(Precedent::range(spanning(at->sheet, at->row, at->col, at->row, at->col), false));
      if (auto hit = mirror_.projections.projection_at(at->sheet, at->row, at->col)) add_cell(hit->anchor);
      return;
    }
    cell::CellId id = std::get<parser::Resolved>(end).id;
    add_cell(id);
    // Placing the cell costs a lookup that only a spilled array can use.
    if (mirror_.projections.empty()) return;
    if (std::optional<graph::CellAddress> at = cell_address(mirror_, id)) {
      auto hit = mirror_.projections.projection_at(at->sheet, at->row, at->col);
      if (hit && hit->anchor != id) add_cell(hit->anchor);
    }
  }

  void add_range(const parser::RangeRef& range, bool selective) {
    std::optional<graph::CellAddress> a = resolve_reference_position(range.start);
    std::optional<graph::CellAddress> b = resolve_reference_position(range.end);
    if (!a || !b) {
      add_single_reference(range.start);
      add_single_reference(range.end);
      return;
    }
    // The start's sheet holds the rectangle, whatever sheet the end names.
    RangeKey key = spanning(a->sheet, a->row, a->col, b->row, b->col);
    out_.precedents.push_back(Precedent::range(key, selective));
    if (selective) return;
    if (cell_count(key) >= kExpansionLimit) {
      add_single_reference(range.start);
      add_single_reference(range.end);
      return;
    }
    for (std::uint32_t r = key.r1; r <= key.r2; ++r) {
      for (std::uint32_t c = key.c1; c <= key.c2; ++c) add_cell_at(key.sheet, r, c);
    }
  }

  void add_structured(const parser::StructuredRef& ref, bool selective) {
    auto table = std::find_if(mirror_.table_defs.begin(), mirror_.table_defs.end(), [&](const domain::TableDef& t) {
      return mirror::table_names_equal(t.name, ref.table_name);
    });
    // A table whose sheet text was no identity has no place to read from.
    if (table == mirror_.table_defs.end() || table->sheet.value == 0) return;
    auto areas = table::resolve_structured_ref(ref.specifiers, *table, formula_row_);
    if (!areas || areas->columns.empty()) return;
    auto [lowest, highest] = std::minmax_element(areas->columns.begin(), areas->columns.end());
    for (const table::RowSpan& span : areas->rows) {
      RangeKey key{table->sheet, span.first_row, *lowest, span.last_row, *highest};
      out_.precedents.push_back(Precedent::range(key, selective));
      std::uint64_t cells = (std::uint64_t(span.last_row) - span.first_row + 1) * areas->columns.size();
      if (selective || cells >= kExpansionLimit) continue;
      for (std::uint32_t r = span.first_row; r <= span.last_row; ++r) {
        for (std::uint32_t c : areas->columns) add_cell_at(table->sheet, r, c);
      }
    }
  }

  void add_name(const std::string& text, const Frame& frame) {
    std::string lower = mirror::ascii_lower(text);
    mirror::NameScope scope = mirror::NameScope::of_sheet(frame.sheet);
    const domain::NamedRangeDef* definition = find_name(scope, lower);
    if (definition == nullptr) {
      scope = mirror::NameScope::workbook();
      definition = find_name(scope, lower);
    }
    if (definition == nullptr) return;
    const auto* known = mirror_.names.name_ids_by_key.find(mirror::NameKey{scope, lower});
    add_cell(known != nullptr ? known->value : mirror::name_id_for(scope, lower));
    for (const parser::IdentityFormulaRef& ref : definition->refers_to.refs) {
      if (const auto* one = std::get_if<parser::identity_ref::Cell>(&ref)) {
        add_cell(one->id);
      } else if (const auto* range = std::get_if<parser::identity_ref::Range>(&ref)) {
        auto a = cell_address(mirror_, range->start_id);
        auto b = cell_address(mirror_, range->end_id);
        if (a && b) out_.precedents.push_back(Precedent::range(spanning(a->sheet, a->row, a->col, b->row, b->col), frame.selective));
        add_cell(range->start_id);
        add_cell(range->end_id);
      }
    }
  }

  const domain::NamedRangeDef* find_name(const mirror::NameScope& scope, const std::string& lower) const {
    const auto* names = mirror_.names.names_by_scope.find(scope);
    if (names == nullptr) return nullptr;
    const auto* entry = names->value.find(lower);
    return entry != nullptr ? &entry->value : nullptr;
  }

  const mirror::DocMirror& mirror_;
  std::optional<std::uint32_t> formula_row_;
  std::vector<Frame> stack_;
  ReferenceCollection out_;
};

}  // namespace

ReferenceCollection collect_references(const parser::ASTNode& formula, cell::SheetId sheet,
                                       const mirror::DocMirror& mirror, std::optional<std::uint32_t> formula_row) {
  return ReferenceWalk(mirror, formula_row).run(formula, sheet);
}

}  // namespace zem::core::scheduler
