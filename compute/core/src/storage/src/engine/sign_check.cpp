#include "compute/core/src/storage/src/engine/sign_check.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "compute/core/crates/types/cell-types/src/position.hpp"
#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "platform/base/src/try.hpp"

namespace zem::core::store {
namespace {

using domain::SignAnomaly;
using domain::SignCheckReport;
using value::CellValue;

// A position that may hold a number, with the identity bound there when it
// is already known (a cell found through its record).
struct Position {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::optional<cell::CellId> id;
};

bool row_major(const Position& a, const Position& b) {
  if (a.row != b.row) return a.row < b.row;
  if (a.col != b.col) return a.col < b.col;
  return a.id.has_value() && !b.id.has_value();
}
bool same_place(const Position& a, const Position& b) { return a.row == b.row && a.col == b.col; }

struct Rect {
  std::uint32_t start_row, start_col, end_row, end_col;
  bool holds(std::uint32_t row, std::uint32_t col) const {
    return row >= start_row && row <= end_row && col >= start_col && col <= end_col;
  }
};

// One entry of the number map.
struct Number {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  double value = 0;
};

ComputeError too_large(std::string what) { return ComputeError{ComputeError::Kind::InvalidInput, std::move(what)}; }

const CellValue& top_left_of(const CellValue& value) {
  static const CellValue empty;
  const value::SharedArray* array = value.as_array();
  if (array == nullptr) return value;
  return (*array)->data().empty() ? empty : (*array)->data().front();
}

// The cell's current value; a record holding nothing is read from its slot.
const CellValue& value_by_id(const mirror::DocMirror& mirror, cell::CellId id) {
  static const CellValue empty;
  const std::optional<mirror::CellRef> ref = mirror.find_cell(id);
  if (!ref) return empty;
  const CellValue& own = ref->sheet->value_of(ref->slot);
  if (!own.is_null()) return top_left_of(own);
  const auto at = ref->sheet->position_of(ref->slot);
  return at ? top_left_of(mirror.value_at(ref->sheet->id, at->row, at->col)) : empty;
}

// Which merged range decides each position: the last one in the list that
// covers it other than at its own top-left corner. A sweep over the rows
// with a segment tree over the positions' columns keeps this near-linear
// however many ranges there are.
class MergeResolver {
 public:
  MergeResolver(std::span<const MergedArea> merges, std::span<const Position> positions) {
    for (const Position& p : positions) cols_.push_back(p.col);
    std::sort(cols_.begin(), cols_.end());
    cols_.erase(std::unique(cols_.begin(), cols_.end()), cols_.end());
    nodes_.resize(2 * cols_.size());
    for (std::uint32_t i = 0; i < merges.size(); ++i) {
      const MergedArea& m = merges[i];
      if (m.start_row > m.end_row || m.start_col > m.end_col) continue;
      // The covered part: the first row right of the corner, then the rows below.
      if (m.start_col < m.end_col) add_piece(m.start_row, m.start_row, m.start_col + 1, m.end_col, i);
      if (m.start_row < m.end_row) add_piece(m.start_row + 1, m.end_row, m.start_col, m.end_col, i);
    }
    std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) { return a.row_lo < b.row_lo; });
  }

  // Positions in row-major order; the merge index for each, or none.
  std::vector<std::optional<std::uint32_t>> resolve(std::span<const Position> positions) {
    std::vector<std::optional<std::uint32_t>> out(positions.size());
    if (pieces_.empty()) return out;
    auto ends_first = [this](std::size_t a, std::size_t b) { return pieces_[a].row_hi > pieces_[b].row_hi; };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(ends_first)> active(ends_first);
    std::size_t next = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const std::uint32_t row = positions[i].row;
      for (; next < pieces_.size() && pieces_[next].row_lo <= row; ++next) {
        if (pieces_[next].row_hi < row) continue;
        change(pieces_[next], true);
        active.push(next);
      }
      while (!active.empty() && pieces_[active.top()].row_hi < row) {
        change(pieces_[active.top()], false);
        active.pop();
      }
      out[i] = top(leaf_of(positions[i].col));
    }
    return out;
  }

 private:
  struct Piece {
    std::uint32_t row_lo, row_hi;
    std::size_t leaf_lo, leaf_hi;  // leaves [lo, hi)
    std::uint32_t merge;
  };

  std::size_t leaf_of(std::uint32_t col) const {
    return std::size_t(std::lower_bound(cols_.begin(), cols_.end(), col) - cols_.begin());
  }

  void add_piece(std::uint32_t row_lo, std::uint32_t row_hi, std::uint32_t col_lo, std::uint32_t col_hi,
                 std::uint32_t merge) {
    const std::size_t lo = leaf_of(col_lo);
    const std::size_t hi = std::size_t(std::upper_bound(cols_.begin(), cols_.end(), col_hi) - cols_.begin());
    if (lo < hi) pieces_.push_back({row_lo, row_hi, lo, hi, merge});
  }

  void change(const Piece& piece, bool add) {
    const std::size_t n = cols_.size();
    for (std::size_t lo = piece.leaf_lo + n, hi = piece.leaf_hi + n; lo < hi; lo >>= 1, hi >>= 1) {
      if (lo & 1) update(nodes_[lo++], piece.merge, add);
      if (hi & 1) update(nodes_[--hi], piece.merge, add);
    }
  }

  static void update(std::multiset<std::uint32_t>& node, std::uint32_t merge, bool add) {
    if (add) {
      node.insert(merge);
    } else {
      node.erase(node.find(merge));
    }
  }

  std::optional<std::uint32_t> top(std::size_t leaf) const {
    std::optional<std::uint32_t> best;
    for (std::size_t i = leaf + cols_.size(); i > 0; i >>= 1) {
      if (!nodes_[i].empty()) best = std::max(best.value_or(0), *nodes_[i].rbegin());
    }
    return best;
  }

  std::vector<std::uint32_t> cols_;
  std::vector<Piece> pieces_;
  std::vector<std::multiset<std::uint32_t>> nodes_;
};

// Every position of the rectangle that can hold a value: cells, filled
// slots, and the positions of merged ranges whose top-left cell holds a
// number other than zero. Sorted row-major, each once.
std::expected<std::vector<Position>, ComputeError> candidate_positions(const EngineState& state,
                                                                       const doc::GridIndex& grid, cell::SheetId sheet,
                                                                       const Rect& rect,
                                                                       std::span<const MergedArea> merges) {
  std::vector<Position> out;
  if (const mirror::SheetMirror* s = state.mirror.sheet(sheet)) {
    s->for_each_cell([&](mirror::SheetMirror::Slot slot) {
      const cell::CellId id = s->id_of(slot);
      const auto at = grid.position_of(id);
      if (at && rect.holds(at->row, at->col)) out.push_back({at->row, at->col, id});
    });
    s->for_each_dense_column([&](std::uint32_t col, const std::vector<CellValue>& values) {
      if (col < rect.start_col || col > rect.end_col) return;
      const std::size_t end = std::min<std::size_t>(values.size(), std::size_t(rect.end_row) + 1);
      // A slot counts only without a cell; a cell's slot came in with its record.
      for (std::size_t row = rect.start_row; row < end; ++row) {
        const double* number = top_left_of(values[row]).as_number();
        if (number != nullptr && *number != 0.0) out.push_back({std::uint32_t(row), col, std::nullopt});
      }
    });
  }
  std::uint64_t covered = 0;
  for (const MergedArea& m : merges) {
    const Rect part{std::max(m.start_row, rect.start_row), std::max(m.start_col, rect.start_col),
                    std::min(m.end_row, rect.end_row), std::min(m.end_col, rect.end_col)};
    if (part.start_row > part.end_row || part.start_col > part.end_col) continue;
    const auto anchor = grid.cell_at(m.start_row, m.start_col);
    if (!anchor) continue;
    const double* number = value_by_id(state.mirror, *anchor).as_number();
    if (number == nullptr || *number == 0.0) continue;
    covered += std::uint64_t(part.end_row - part.start_row + 1) * std::uint64_t(part.end_col - part.start_col + 1);
    if (covered > sign_check_merged_cell_limit) {
      return std::unexpected(too_large(fmt::format("the merged ranges of the rectangle cover more than {} cells",
                                                   sign_check_merged_cell_limit)));
    }
    for (std::uint32_t row = part.start_row;; ++row) {
      for (std::uint32_t col = part.start_col;; ++col) {
        out.push_back({row, col, std::nullopt});
        if (col == part.end_col) break;
      }
      if (row == part.end_row) break;
    }
  }
  // Of the entries of one position, the one that knows its identity stays.
  std::sort(out.begin(), out.end(), row_major);
  out.erase(std::unique(out.begin(), out.end(), same_place), out.end());
  return out;
}

std::vector<Number> number_map(const EngineState& state, const doc::GridIndex& grid, cell::SheetId sheet,
                               std::span<const Position> positions, std::span<const MergedArea> merges) {
  std::vector<std::optional<std::uint32_t>> deciding;
  if (!merges.empty()) deciding = MergeResolver(merges, positions).resolve(positions);
  std::vector<Number> out;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const auto& [row, col, known] = positions[i];
    std::optional<cell::CellId> id;
    if (!deciding.empty() && deciding[i]) {
      const MergedArea& m = merges[*deciding[i]];
      id = grid.cell_at(m.start_row, m.start_col);
    }
    if (!id) id = known ? known : grid.cell_at(row, col);
    const CellValue& value = id ? value_by_id(state.mirror, *id) : top_left_of(state.mirror.value_at(sheet, row, col));
    const double* number = value.as_number();
    if (number != nullptr && *number != 0.0) out.push_back({row, col, *number});
  }
  return out;
}

std::string a1_text(std::uint32_t row, std::uint32_t col) {
  std::string out;
  cell::col_to_letter(col, out);
  fmt::format_to(std::back_inserter(out), "{}", std::uint64_t(row) + 1);
  return out;
}

// The numbers of one line (a column or a row) in order along it, with the
// count of positive ones before each.
struct Line {
  std::vector<std::uint32_t> members;  // indexes into the number map
  std::vector<std::uint32_t> positives_before;
};

// The nearest `window` numbers on each side of member p, interleaved by
// distance with the nearer-start side first on a tie.
template <class Coordinate>
void append_nearest(const Line& line, std::size_t p, std::uint64_t before, std::uint64_t after,
                    Coordinate coordinate, std::vector<std::uint32_t>& out) {
  const std::uint32_t own = coordinate(line.members[p]);
  std::size_t low = p, high = p;  // the next candidates are low - 1 and high + 1
  const std::size_t low_end = p - before, high_end = p + after;
  while (low > low_end || high < high_end) {
    const bool take_low = high == high_end || (low > low_end && own - coordinate(line.members[low - 1]) <=
                                                                    coordinate(line.members[high + 1]) - own);
    out.push_back(take_low ? line.members[--low] : line.members[++high]);
  }
}

}  // namespace

std::expected<SignCheckReport, ComputeError> sign_check(const EngineState& state, cell::SheetId sheet,
                                                        std::uint32_t start_row, std::uint32_t start_col,
                                                        std::uint32_t end_row, std::uint32_t end_col,
                                                        const domain::SignCheckOptions& options,
                                                        std::span<const MergedArea> merges) {
  SignCheckReport report;
  const auto grid = state.grid_indexes.find(sheet);
  if (grid == state.grid_indexes.end() || start_row > end_row || start_col > end_col) return report;
  const Rect rect{start_row, start_col, end_row, end_col};
  const std::vector<Position> positions = ZEM_TRY(candidate_positions(state, grid->second, sheet, rect, merges));
  const std::vector<Number> numbers = number_map(state, grid->second, sheet, positions, merges);
  report.cellsChecked = std::uint32_t(std::min<std::size_t>(numbers.size(), UINT32_MAX));

  const std::string axis = options.axis.value_or("column");
  const bool by_column = axis == "column" || axis == "both";
  const bool by_row = axis == "row" || axis == "both";
  const std::uint64_t window = options.window.value_or(3);

  // Lines of the number map, and where each number sits in its lines.
  std::unordered_map<std::uint32_t, Line> columns, rows;
  std::vector<std::uint32_t> column_slot(numbers.size()), row_slot(numbers.size());
  auto join = [&](Line& line, std::uint32_t i) {
    if (line.positives_before.empty()) line.positives_before.push_back(0);
    line.members.push_back(i);
    line.positives_before.push_back(line.positives_before.back() + (numbers[i].value > 0));
    return std::uint32_t(line.members.size() - 1);
  };
  for (std::uint32_t i = 0; i < numbers.size(); ++i) {
    column_slot[i] = join(columns[numbers[i].col], i);
    row_slot[i] = join(rows[numbers[i].row], i);
  }

  struct Side {
    const Line* line = nullptr;
    std::size_t p = 0;
    std::uint64_t before = 0, after = 0;
    bool along_column = false;
  };
  std::uint64_t listed = 0;
  std::vector<Side> sides;
  std::vector<std::uint32_t> chosen;
  for (std::uint32_t i = 0; i < numbers.size(); ++i) {
    const Number& n = numbers[i];
    sides.clear();
    if (by_column) sides.push_back({&columns.at(n.col), column_slot[i], 0, 0, true});
    if (by_row) sides.push_back({&rows.at(n.row), row_slot[i], 0, 0, false});
    std::uint64_t count = 0, positive = 0;
    for (Side& side : sides) {
      const auto& before_p = side.line->positives_before;
      side.before = std::min<std::uint64_t>(window, side.p);
      side.after = std::min<std::uint64_t>(window, side.line->members.size() - 1 - side.p);
      count += side.before + side.after;
      positive += before_p[side.p] - before_p[side.p - side.before];
      positive += before_p[side.p + side.after + 1] - before_p[side.p + 1];
    }
    if (count == 0) continue;
    const std::uint64_t differing = n.value > 0 ? count - positive : positive;
    const double disagreement = double(differing) / double(count);
    if (!(disagreement > 0.5)) continue;
    listed += count;
    if (listed > sign_check_neighbor_limit) {
      return std::unexpected(too_large(fmt::format(
          "the sign check would list more than {} neighbours; choose a smaller window or rectangle",
          sign_check_neighbor_limit)));
    }
    chosen.clear();
    for (const Side& side : sides) {
      if (side.along_column) {
        append_nearest(*side.line, side.p, side.before, side.after, [&](std::uint32_t j) { return numbers[j].row; },
                       chosen);
      } else {
        append_nearest(*side.line, side.p, side.before, side.after, [&](std::uint32_t j) { return numbers[j].col; },
                       chosen);
      }
    }
    SignAnomaly anomaly{n.row, n.col, a1_text(n.row, n.col), n.value, disagreement, {}};
    anomaly.neighbors.reserve(chosen.size());
    for (std::uint32_t j : chosen) {
      anomaly.neighbors.push_back({a1_text(numbers[j].row, numbers[j].col), numbers[j].value});
    }
    report.anomalies.push_back(std::move(anomaly));
  }
  std::stable_sort(report.anomalies.begin(), report.anomalies.end(),
                   [](const SignAnomaly& a, const SignAnomaly& b) { return a.disagreement > b.disagreement; });
  return report;
}

}  // namespace zem::core::store
