#include "compute/core/crates/compute-graph/src/affected.hpp"

#include <algorithm>

#include "compute/core/crates/compute-graph/src/node_slots.hpp"

namespace zem::graph {

namespace {

// How many queued cells the walk follows through direct references ahead
// of the one it settles, so that their positions are looked up together:
// independent lookups overlap their waits for memory, one by one they add.
constexpr std::uint32_t kWalkAhead = 64;

// The walk of collect_affected_cells. The cells reached are numbered in the
// order reached: graph nodes through their node numbers, the few cells the
// graph has no node for through a hash table. The walk runs ahead through
// direct dependents, which need no positions; when a settled cell turns out
// to add readers of rectangles, what ran ahead past it is taken back, so
// the order is exactly that of settling one cell after the other.
class AffectedWalk {
 public:
  AffectedWalk(const DependencyGraph& graph, PositionLookup& lookup, AffectedCells& result)
      : graph_(graph),
        lookup_(lookup),
        result_(result),
        cells_(result.cells),
        facts_(result.facts),
        slots_(graph.dependents.node_count()),
        nodes_(result.facts.nodes) {}

  void run(std::span<const CellId> changed) {
    // Room for every cell the walk can reach, so that the per-cell arrays
    // are never copied as they grow; room not written to stays address
    // space only.
    std::size_t reachable = graph_.dependents.node_count() + changed.size() + graph_.volatile_cells.size();
    cells_.reserve_members(reachable);
    nodes_.reserve(reachable);
    facts_.positions.reserve(reachable);
    for (CellId cell : changed) add(cell, kNoNode);
    for (CellId cell : graph_.volatile_cells) add(cell, kNoNode);
    for (std::uint32_t head = 0; head < cells_.size(); ++head) {
      if (head == walked_) run_ahead(head);
      settle(head);
    }
  }

 private:
  // Follows the direct dependents of the next queued cells, then looks up
  // the positions of everything queued.
  void run_ahead(std::uint32_t head) {
    while (walked_ < cells_.size() && walked_ < head + kWalkAhead) {
      if (const CellSet* dependents = graph_.dependents.dependents(nodes_[walked_])) {
        for (auto it = dependents->begin(); it != dependents->end(); ++it) {
          facts_.direct_edges.emplace_back(walked_, add(*it, it.node()));
        }
      }
      ++walked_;
      queued_after_.push_back(std::uint32_t(cells_.size()));
      edges_after_.push_back(facts_.direct_edges.size());
    }
    while (facts_.positions.size() < cells_.size()) {
      facts_.positions.push_back(lookup_.locate(cells_[std::uint32_t(facts_.positions.size())]));
    }
  }

  // Adds the readers of the rectangles that hold the cell, or of every
  // rectangle when the cell has no position.
  void settle(std::uint32_t head) {
    const std::optional<CellAddress>& at = facts_.positions[head];
    readers_.clear();
    if (!at) {
      result_.missing_position = true;
      if (all_registrations_added_) return;
      for (const auto& entry : graph_.range_dependents) readers_.push_back(&entry.value);
      all_registrations_added_ = true;
    } else {
      if (!graph_.sheets_with_ranges.contains(at->sheet)) return;
      const SheetRangeIndex* tree = graph_.tree_of(at->sheet);
      if (tree == nullptr) return;
      tree->visit_containing(at->row, at->col, [&](const RangeKey& key) {
        if (const CellSet* readers = graph_.readers_of(key)) readers_.push_back(readers);
      });
    }
    if (walked_ > head + 1 && std::any_of(readers_.begin(), readers_.end(), [&](const CellSet* readers) {
          return holds_unreached(*readers, queued_after_[head]);
        })) {
      take_back_after(head);
    }
    for (const CellSet* readers : readers_) {
      for (auto it = readers->begin(); it != readers->end(); ++it) add(*it, it.node());
    }
  }

  // Whether the set holds a cell not among the first `reached` cells.
  bool holds_unreached(const CellSet& set, std::uint32_t reached) const {
    for (auto it = set.begin(); it != set.end(); ++it) {
      std::uint32_t slot = number_of(*it, it.node());
      if (slot == NodeSlots::kNone || slot >= reached) return true;
    }
    return false;
  }

  // Forgets what the walk ahead reached after the head's own dependents.
  void take_back_after(std::uint32_t head) {
    std::uint32_t keep = queued_after_[head];
    for (std::uint32_t i = keep; i < cells_.size(); ++i) {
      if (nodes_[i] == kNoNode) {
        without_node_.erase(cells_[i]);
      } else {
        slots_.set(nodes_[i], NodeSlots::kNone);
      }
    }
    cells_.truncate(keep);
    nodes_.resize(keep);
    facts_.direct_edges.resize(edges_after_[head]);
    facts_.positions.resize(std::min<std::size_t>(facts_.positions.size(), keep));
    walked_ = head + 1;
    queued_after_.resize(walked_);
    edges_after_.resize(walked_);
  }

  // The cell's number, or NodeSlots::kNone when it was not reached.
  std::uint32_t number_of(CellId cell, std::uint32_t node) const {
    if (node == kNoNode) node = graph_.dependents.find_node(cell);
    if (node != kNoNode) return slots_.get(node);
    const auto* entry = without_node_.find(cell);
    return entry != nullptr ? entry->value : NodeSlots::kNone;
  }

  // The cell's number, given when it is new; `node` is its node number when
  // the caller knows it.
  std::uint32_t add(CellId cell, std::uint32_t node) {
    if (node == kNoNode) node = graph_.dependents.find_node(cell);
    if (node == kNoNode) {
      auto [entry, created] = without_node_.try_emplace(cell);
      if (created) entry->value = append(cell, kNoNode);
      return entry->value;
    }
    std::uint32_t slot = slots_.get(node);
    if (slot == NodeSlots::kNone) {
      slot = append(cell, node);
      slots_.set(node, slot);
    }
    return slot;
  }

  std::uint32_t append(CellId cell, std::uint32_t node) {
    cells_.append_new(cell);
    nodes_.push_back(node);
    return std::uint32_t(nodes_.size() - 1);
  }

  const DependencyGraph& graph_;
  PositionLookup& lookup_;
  AffectedCells& result_;
  OrderedCellSet& cells_;
  AffectedFacts& facts_;
  NodeSlots slots_;
  FlatMap<CellId, std::uint32_t> without_node_;
  // Per reached cell, its node number or kNoNode.
  std::vector<std::uint32_t>& nodes_;
  // Cells [0, walked_) have had their direct dependents followed; after the
  // i-th, the queue and the edge list held these many entries.
  std::uint32_t walked_ = 0;
  std::vector<std::uint32_t> queued_after_;
  std::vector<std::size_t> edges_after_;
  bool all_registrations_added_ = false;
  std::vector<const CellSet*> readers_;
};

}  // namespace

AffectedCells collect_affected_cells(const DependencyGraph& graph, std::span<const CellId> changed,
                                     PositionLookup& lookup) {
  AffectedCells result;
  AffectedWalk(graph, lookup, result).run(changed);
  return result;
}

NodeKey AffectedSubgraph::node(std::uint32_t i) const {
  if (i < cell_count()) return (*cells_)[i];
  return RangeNode{i - cell_count()};
}

std::optional<std::uint32_t> AffectedSubgraph::number_of(const NodeKey& node) const {
  if (const CellId* cell = std::get_if<CellId>(&node)) return cells_->index_of(*cell);
  std::uint64_t junction = std::get<RangeNode>(node).number;
  if (junction >= junction_count()) return std::nullopt;
  return std::uint32_t(cell_count() + junction);
}

std::vector<NodeKey> AffectedSubgraph::successors(const NodeKey& node) const {
  std::vector<NodeKey> out;
  if (std::optional<std::uint32_t> i = number_of(node)) {
    for (std::uint32_t s : graph_.successors(*i)) out.push_back(this->node(s));
  }
  return out;
}

std::optional<std::uint64_t> AffectedSubgraph::in_degree(const NodeKey& node) const {
  std::optional<std::uint32_t> i = number_of(node);
  if (!i) return std::nullopt;
  return graph_.in_degree(*i);
}

namespace {

// The facts of an arbitrary set, looked up afresh.
AffectedFacts gather_facts(const DependencyGraph& graph, const OrderedCellSet& affected, PositionLookup& lookup) {
  AffectedFacts facts;
  facts.positions.reserve(affected.size());
  for (std::uint32_t i = 0; i < affected.size(); ++i) {
    facts.nodes.push_back(graph.dependents.find_node(affected[i]));
    if (const CellSet* dependents = graph.dependents_of(affected[i])) {
      for (CellId d : *dependents) {
        if (std::optional<std::uint32_t> j = affected.index_of(d)) facts.direct_edges.emplace_back(i, *j);
      }
    }
    facts.positions.push_back(lookup.locate(affected[i]));
  }
  return facts;
}

constexpr std::uint32_t kNoStamp = 0;

// Working state of one subgraph build; node numbers are those of the
// affected set, junctions appended.
class SubgraphBuilder {
 public:
  SubgraphBuilder(const DependencyGraph& graph, const OrderedCellSet& affected, const AffectedFacts& facts)
      : graph_(graph),
        affected_(affected),
        positions_(facts.positions),
        nodes_(facts.nodes),
        dense_(std::uint32_t(affected.size())),
        inside_stamp_(affected.size(), kNoStamp),
        number_of_node_(graph.dependents.node_count()) {
    for (auto [from, to] : facts.direct_edges) dense_.add_edge(from, to);
  }

  DenseGraph build() {
    // The affected cells inside each registered rectangle, found from the
    // cells' side: the work follows the containments, not the registrations.
    FlatMap<RangeKey, std::vector<std::uint32_t>> inside;
    std::vector<RangeKey> rectangles;
    for (std::uint32_t i = 0; i < cell_count(); ++i) {
      const std::optional<CellAddress>& at = positions_[i];
      if (!at || !graph_.sheets_with_ranges.contains(at->sheet)) continue;
      const SheetRangeIndex* tree = graph_.tree_of(at->sheet);
      if (tree == nullptr) continue;
      tree->visit_containing(at->row, at->col, [&](const RangeKey& key) {
        auto [entry, created] = inside.try_emplace(key);
        if (created) rectangles.push_back(key);
        entry->value.push_back(i);
      });
    }
    for (const RangeKey& key : rectangles) add_registration(key, inside.find(key)->value);
    dense_.finish();
    return std::move(dense_);
  }

 private:
  std::uint32_t cell_count() const { return std::uint32_t(affected_.size()); }

  static bool reads_in_full(const PrecedentList* list, const RangeKey& key) {
    if (list == nullptr) return true;
    return std::any_of(list->begin(), list->end(),
                       [&](const Precedent& p) { return p.is_range() && !p.selective() && p.key() == key; });
  }

  void add_registration(const RangeKey& key, const std::vector<std::uint32_t>& inside) {
    const CellSet* readers = graph_.readers_of(key);
    if (readers == nullptr) return;
    std::vector<std::uint32_t> full;
    std::vector<std::uint32_t> selective;
    for (auto it = readers->begin(); it != readers->end(); ++it) {
      std::uint32_t d = number_of(*it, it.node());
      if (d == NodeSlots::kNone) continue;
      const PrecedentList* list = it.node() == kNoNode ? graph_.precedents_of(*it) : graph_.precedents.find(it.node());
      (reads_in_full(list, key) ? full : selective).push_back(d);
    }
    if (full.empty() && selective.empty()) return;
    ++stamp_;
    for (std::uint32_t p : inside) inside_stamp_[p] = stamp_;
    if (!full.empty()) add_full_readers(inside, full);
    if (!selective.empty()) add_selective_readers(inside, selective);
  }

  bool is_inside(std::uint32_t node) const { return inside_stamp_[node] == stamp_; }

  void number_nodes() {
    for (std::uint32_t i = 0; i < nodes_.size(); ++i) {
      if (nodes_[i] != kNoNode) number_of_node_.set(nodes_[i], i);
    }
    numbered_ = true;
  }

  // The affected cell's number, or NodeSlots::kNone when it is not affected.
  std::uint32_t number_of(CellId cell, std::uint32_t node) {
    if (node != kNoNode) {
      if (!numbered_) number_nodes();
      return number_of_node_.get(node);
    }
    std::optional<std::uint32_t> i = affected_.index_of(cell);
    return i ? *i : NodeSlots::kNone;
  }

  void add_full_readers(const std::vector<std::uint32_t>& inside, const std::vector<std::uint32_t>& full) {
    // A reader inside its own rectangle joins every cell directly, itself
    // included, so that it lies on a cycle.
    if (std::any_of(full.begin(), full.end(), [&](std::uint32_t d) { return is_inside(d); })) {
      for (std::uint32_t p : inside) {
        for (std::uint32_t d : full) dense_.add_edge(p, d);
      }
      return;
    }
    join_through_junction(inside, full);
  }

  void join_through_junction(const std::vector<std::uint32_t>& from, const std::vector<std::uint32_t>& to) {
    std::uint32_t junction = dense_.add_node();
    for (std::uint32_t p : from) dense_.add_edge(p, junction);
    for (std::uint32_t d : to) dense_.add_edge(junction, d);
  }

  // A selective reader depends on the cells of its rectangle except those
  // that read the reader themselves, directly or through a rectangle that
  // contains it, and never on itself.
  void add_selective_readers(const std::vector<std::uint32_t>& inside, const std::vector<std::uint32_t>& selective) {
    FlatMap<std::uint32_t, std::uint32_t> slot_of(selective.size());
    for (std::uint32_t s = 0; s < selective.size(); ++s) slot_of[selective[s]] = s;

    // K(q) for every selective reader q: the inside cells that read q.
    std::vector<std::vector<CellId>> readers_of_slot(selective.size());
    FlatMap<RangeKey, std::vector<std::uint32_t>> slots_within;
    for (std::uint32_t p : inside) {
      const PrecedentList* list = graph_.precedents_of(affected_[p]);
      if (list == nullptr) continue;
      for (const Precedent& entry : *list) {
        if (entry.is_cell()) {
          std::optional<std::uint32_t> q = affected_.index_of(entry.cell_id());
          if (!q) continue;
          if (const auto* slot = slot_of.find(*q)) readers_of_slot[slot->value].push_back(affected_[p]);
          continue;
        }
        auto [within, created] = slots_within.try_emplace(entry.key());
        if (created) within->value = selective_slots_within(selective, entry.key());
        for (std::uint32_t s : within->value) readers_of_slot[s].push_back(affected_[p]);
      }
    }
    for (auto& k : readers_of_slot) {
      std::sort(k.begin(), k.end());
      k.erase(std::unique(k.begin(), k.end()), k.end());
    }

    // Group the readers by equal K, keeping their order within a group.
    std::vector<std::uint32_t> slots(selective.size());
    for (std::uint32_t s = 0; s < slots.size(); ++s) slots[s] = s;
    std::stable_sort(slots.begin(), slots.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return readers_of_slot[a] < readers_of_slot[b]; });
    for (std::size_t begin = 0; begin < slots.size();) {
      std::size_t end = begin + 1;
      while (end < slots.size() && readers_of_slot[slots[end]] == readers_of_slot[slots[begin]]) ++end;
      add_selective_group(inside, readers_of_slot[slots[begin]], selective,
                          std::span<const std::uint32_t>(slots.data() + begin, end - begin));
      begin = end;
    }
  }

  std::vector<std::uint32_t> selective_slots_within(const std::vector<std::uint32_t>& selective,
                                                    const RangeKey& key) const {
    std::vector<std::uint32_t> slots;
    for (std::uint32_t s = 0; s < selective.size(); ++s) {
      const std::optional<CellAddress>& at = positions_[selective[s]];
      if (at && key.contains(at->sheet, at->row, at->col)) slots.push_back(s);
    }
    return slots;
  }

  void add_selective_group(const std::vector<std::uint32_t>& inside, const std::vector<CellId>& k,
                           const std::vector<std::uint32_t>& selective, std::span<const std::uint32_t> group) {
    std::vector<std::uint32_t> sources;
    for (std::uint32_t p : inside) {
      if (!std::binary_search(k.begin(), k.end(), affected_[p])) sources.push_back(p);
    }
    if (sources.empty()) return;
    std::vector<std::uint32_t> outside;
    for (std::uint32_t s : group) {
      std::uint32_t q = selective[s];
      if (!is_inside(q)) {
        outside.push_back(q);
        continue;
      }
      for (std::uint32_t p : sources) {
        if (p != q) dense_.add_edge(p, q);
      }
    }
    if (!outside.empty()) join_through_junction(sources, outside);
  }

  const DependencyGraph& graph_;
  const OrderedCellSet& affected_;
  const std::vector<std::optional<CellAddress>>& positions_;
  const std::vector<std::uint32_t>& nodes_;
  DenseGraph dense_;
  // Marks the cells inside the rectangle being handled, by its serial.
  std::vector<std::uint32_t> inside_stamp_;
  std::uint32_t stamp_ = kNoStamp;
  // Affected cells by node number, filled when the first rectangle asks;
  // cells without one are found by identity.
  NodeSlots number_of_node_;
  bool numbered_ = false;
};

}  // namespace

AffectedSubgraph build_affected_subgraph(const DependencyGraph& graph, const OrderedCellSet& affected,
                                         const AffectedFacts& facts, PositionLookup& lookup) {
  if (std::any_of(facts.positions.begin(), facts.positions.end(), [](const auto& at) { return !at; })) {
    lookup.missing_position = true;
  }
  return AffectedSubgraph(affected, SubgraphBuilder(graph, affected, facts).build());
}

AffectedSubgraph build_affected_subgraph(const DependencyGraph& graph, const OrderedCellSet& affected,
                                         PositionLookup& lookup) {
  AffectedFacts facts = gather_facts(graph, affected, lookup);
  return build_affected_subgraph(graph, affected, facts, lookup);
}

}  // namespace zem::graph
