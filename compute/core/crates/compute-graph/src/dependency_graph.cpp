#include "compute/core/crates/compute-graph/src/dependency_graph.hpp"

#include <algorithm>

#include "compute/core/crates/compute-graph/src/grouped_fill.hpp"
#include "compute/core/crates/compute-graph/src/reader_pairs.hpp"

namespace zem::graph {

namespace {

// Lists at most this long are deduplicated by comparison, longer ones
// through a hash set.
constexpr std::size_t kLinearDedupLimit = 16;

// How many lookups ahead a window starts loading memory: enough to cover a
// miss, few enough that the loaded lines are still cached when used.
constexpr std::size_t kLookAhead = 12;

// Lists at most this long are filed in the reverse tables directly.
constexpr std::size_t kDirectFilingLimit = 64;

}  // namespace

void deduplicate(PrecedentList& list) {
  std::size_t kept = 0;
  if (list.size() <= kLinearDedupLimit) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (std::find(list.begin(), list.begin() + std::ptrdiff_t(kept), list[i]) == list.begin() + std::ptrdiff_t(kept)) {
        list[kept++] = list[i];
      }
    }
  } else {
    FlatSet<Precedent> seen(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (seen.insert(list[i])) list[kept++] = list[i];
    }
  }
  list.erase(list.begin() + std::ptrdiff_t(kept), list.end());
}

DependencyGraph DependencyGraph::with_capacity(std::size_t formula_hint, std::size_t dependent_hint) {
  DependencyGraph graph;
  // Formulas and the cells they name each take a node: the arrays by node
  // get room for both counts, so that they never move while filling.
  std::size_t nodes = formula_hint + dependent_hint;
  graph.precedents.reserve(nodes);
  graph.dependents.reserve(std::max(formula_hint, dependent_hint), nodes);
  graph.range_dependents.reserve(formula_hint / 16);
  return graph;
}

const PrecedentList* DependencyGraph::precedents_of(CellId cell) const {
  return precedents.find(dependents.find_node(cell));
}

const CellSet* DependencyGraph::dependents_of(CellId cell) const { return dependents.find(cell); }

const CellSet* DependencyGraph::readers_of(const RangeKey& key) const {
  const auto* entry = range_dependents.find(key);
  return entry != nullptr ? &entry->value : nullptr;
}

const SheetRangeIndex* DependencyGraph::tree_of(SheetId sheet) const {
  const auto* entry = sheet_trees.find(sheet);
  return entry != nullptr ? &entry->value : nullptr;
}

void DependencyGraph::set_precedents(CellId cell, PrecedentList list, bool rebuild_trees) {
  std::uint32_t node = dependents.node_of(cell);
  store_list(node, cell, std::move(list));
  std::vector<SheetId> sheets_gaining_keys;
  if (precedents.entry(node).value.size() <= kDirectFilingLimit) {
    add_list_readers(node, sheets_gaining_keys);
  } else {
    add_readers(std::span<const std::uint32_t>(&node, 1), sheets_gaining_keys);
  }
  if (!rebuild_trees) return;
  for (std::size_t i = 0; i < sheets_gaining_keys.size(); ++i) {
    SheetId sheet = sheets_gaining_keys[i];
    if (std::find(sheets_gaining_keys.begin(), sheets_gaining_keys.begin() + std::ptrdiff_t(i), sheet) ==
        sheets_gaining_keys.begin() + std::ptrdiff_t(i)) {
      rebuild_sheet_tree(sheet);
    }
  }
}

void DependencyGraph::store_list(std::uint32_t node, CellId cell, PrecedentList list) {
  deduplicate(list);
  total_dep_edges += list.size();
  max_deps_per_cell = std::max<std::uint64_t>(max_deps_per_cell, list.size());
  precedents.set(node, cell, std::move(list));
}

void DependencyGraph::add_readers(std::span<const std::uint32_t> nodes, std::vector<SheetId>& sheets_gaining_keys) {
  ReaderPairs pairs = gather_reader_pairs(precedents, nodes);
  BigArray<std::uint32_t> named(pairs.named.size());
  dependents.nodes_of(pairs.named, named);
  dependents.add_all(named, pairs.named_readers.cells, pairs.named_readers.nodes);
  // The rectangles' entries first, then their readers: no entry moves once
  // all are made.
  const BigArray<RangeKey>& keys = pairs.keys;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (k + kLookAhead < keys.size()) range_dependents.prefetch(keys[k + kLookAhead]);
    enter_range_key(keys[k], sheets_gaining_keys);
  }
  BigArray<std::uint32_t> slots(keys.size());
  parallel_for(keys.size(), kMinPooledItems, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      if (k + kLookAhead < end) range_dependents.prefetch(keys[k + kLookAhead]);
      slots[k] = std::uint32_t(range_dependents.slot_of(range_dependents.find(keys[k])));
    }
  });
  fill_by_target(slots, range_dependents.slot_count(), [&](std::uint32_t, std::span<const std::uint32_t> items) {
    CellSet& set = range_dependents.find(keys[items.front()])->value;
    set.reserve(set.size() + items.size());
    for (std::uint32_t k : items) set.insert(pairs.key_readers.cells[k], pairs.key_readers.nodes[k]);
    return std::size_t(0);
  });
}

void DependencyGraph::add_list_readers(std::uint32_t node, std::vector<SheetId>& sheets_gaining_keys) {
  const PrecedentsTable::Entry& entry = precedents.entry(node);
  const PrecedentList& list = entry.value;
  std::vector<CellId> named;
  for (const Precedent& p : list) {
    if (p.is_cell()) named.push_back(p.cell_id());
  }
  std::vector<std::uint32_t> named_nodes(named.size());
  dependents.nodes_of(named, named_nodes);
  for (std::uint32_t target : named_nodes) dependents.add(target, entry.key, node);
  for (const Precedent& p : list) {
    if (p.is_range()) enter_range_key(p.key(), sheets_gaining_keys);
  }
  // A rectangle listed twice (read selectively and plainly) makes room for
  // both entries at once, as the bulk filing does.
  auto is_key = [](const RangeKey& key) { return [key](const Precedent& p) { return p.is_range() && p.key() == key; }; };
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (!it->is_range()) continue;
    const RangeKey key = it->key();
    if (std::any_of(list.begin(), it, is_key(key))) continue;
    CellSet& set = range_dependents.find(key)->value;
    set.reserve(set.size() + std::size_t(std::count_if(it, list.end(), is_key(key))));
    set.insert(entry.key, node);
  }
}

void DependencyGraph::enter_range_key(const RangeKey& key, std::vector<SheetId>& sheets_gaining_keys) {
  if (!range_dependents.try_emplace(key).second) return;
  ++range_count_by_sheet[key.sheet];
  sheets_with_ranges.insert(key.sheet);
  sheets_gaining_keys.push_back(key.sheet);
}

void DependencyGraph::remove_precedents(CellId cell) {
  PrecedentList list;
  if (!precedents.take(dependents.find_node(cell), list)) return;
  total_dep_edges -= std::min<std::uint64_t>(total_dep_edges, list.size());
  for (const Precedent& p : list) {
    if (p.is_cell()) {
      dependents.remove(p.cell_id(), cell);
      continue;
    }
    RangeKey key = p.key();
    auto* readers = range_dependents.find(key);
    if (readers == nullptr) continue;
    readers->value.erase(cell);
    if (readers->value.empty()) drop_range_key(key);
  }
}

void DependencyGraph::drop_range_key(const RangeKey& key) {
  range_dependents.erase(key);
  rebuild_sheet_tree(key.sheet);
  auto* count = range_count_by_sheet.find(key.sheet);
  if (count == nullptr) return;
  if (count->value > 1) {
    --count->value;
    return;
  }
  range_count_by_sheet.erase(count);
  sheets_with_ranges.erase(key.sheet);
}

void DependencyGraph::remove_cell_from_graph(CellId cell) {
  remove_precedents(cell);
  precedents.unregister(dependents.find_node(cell));
  for (CellId reader : dependents.take(cell)) {
    PrecedentList* list = precedents.find(dependents.find_node(reader));
    if (list == nullptr) continue;
    std::erase_if(*list, [&](const Precedent& p) { return p.is_cell() && p.cell_id() == cell; });
  }
  volatile_cells.erase(cell);
}

void DependencyGraph::rebuild_sheet_tree(SheetId sheet) {
  std::vector<RangeKey> keys;
  for (const auto& entry : range_dependents) {
    if (entry.key.sheet == sheet) keys.push_back(entry.key);
  }
  if (keys.empty()) {
    sheet_trees.erase(sheet);
  } else {
    sheet_trees[sheet] = SheetRangeIndex::build(keys);
  }
}

void DependencyGraph::add_precedents_bulk() {
  sheet_trees.clear();
  sheets_with_ranges.clear();
  range_count_by_sheet.clear();
  FlatMap<SheetId, std::vector<RangeKey>> by_sheet(std::max<std::size_t>(range_dependents.size() / 4, 4));
  for (const auto& entry : range_dependents) by_sheet[entry.key.sheet].push_back(entry.key);
  for (const auto& [sheet, keys] : by_sheet) {
    range_count_by_sheet[sheet] = keys.size();
    sheets_with_ranges.insert(sheet);
    sheet_trees[sheet] = SheetRangeIndex::build(keys);
  }
}

void DependencyGraph::clear() {
  precedents.clear();
  dependents.clear();
  range_dependents.clear();
  sheet_trees.clear();
  sheets_with_ranges.clear();
  range_count_by_sheet.clear();
  volatile_cells.clear();
  total_dep_edges = 0;
  max_deps_per_cell = 0;
}

}  // namespace zem::graph
