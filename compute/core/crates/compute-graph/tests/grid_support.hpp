#pragma once

// Cells named in A1 notation on numbered sheets, with a mirror that places
// them, for stating graph cases the way a sheet shows them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compute/core/crates/compute-graph/src/dependency_graph.hpp"
#include "compute/core/crates/compute-graph/src/position_lookup.hpp"

namespace zem::graph::testing {

constexpr std::uint32_t kLastRow = 1048575;
constexpr std::uint32_t kLastCol = 16383;

struct A1 {
  std::uint32_t row;
  std::uint32_t col;
  bool has_row;
  bool has_col;
};

// "B3" -> row 2, column 1; "B" alone names a column, "3" alone a row.
inline A1 parse_a1(std::string_view text) {
  std::uint32_t col = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= 'A' && text[i] <= 'Z'; ++i) col = col * 26 + std::uint32_t(text[i] - 'A' + 1);
  std::uint32_t row = 0;
  for (; i < text.size(); ++i) row = row * 10 + std::uint32_t(text[i] - '0');
  return {row == 0 ? 0 : row - 1, col == 0 ? 0 : col - 1, row != 0, col != 0};
}

inline SheetId sheet(std::uint64_t n) { return SheetId(0, n); }

// A mirror over cells whose identity encodes their place.
class Grid : public CellAddressSource {
 public:
  // The cell at `a1` on sheet `s`, placed in the mirror.
  CellId at(std::string_view a1, SheetId s = sheet(1)) {
    A1 p = parse_a1(a1);
    return at(p.row, p.col, s);
  }
  CellId at(std::uint32_t row, std::uint32_t col, SheetId s = sheet(1)) {
    CellId id((s.low() << 40) | 0x100, (std::uint64_t(row) << 24) | col);
    places_[id] = CellAddress{s, row, col};
    return id;
  }
  // A cell the mirror cannot place.
  CellId unplaced(std::uint64_t n) { return CellId(0xDEAD, n); }
  void forget(CellId cell) { places_.erase(cell); }

  std::optional<CellAddress> cell_address(CellId cell) const override {
    auto it = places_.find(cell);
    if (it == places_.end()) return std::nullopt;
    return it->second;
  }

  // A1 text of a placed cell, for readable failure output.
  std::string name(CellId cell) const {
    auto at = cell_address(cell);
    if (!at) return "?";
    std::string letters;
    for (std::uint32_t c = at->col + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return letters + std::to_string(at->row + 1);
  }
  std::vector<std::string> names(auto&& cells) const {
    std::vector<std::string> out;
    for (CellId c : cells) out.push_back(name(c));
    return out;
  }

 private:
  std::unordered_map<CellId, CellAddress> places_;
};

inline Precedent cell_ref(CellId id) { return Precedent::cell(id); }

// "A1:B3" on sheet `s`; a lone "A1" is a one-cell rectangle; "A:B" whole
// columns and "2:3" whole rows.
inline Precedent range_ref(std::string_view a1, bool selective = false, SheetId s = sheet(1)) {
  std::size_t colon = a1.find(':');
  A1 from = parse_a1(a1.substr(0, colon));
  A1 to = colon == std::string_view::npos ? from : parse_a1(a1.substr(colon + 1));
  return Precedent::range(RangeKey{s, from.row, from.col, to.has_row ? to.row : kLastRow,
                                   to.has_col ? to.col : kLastCol},
                          selective);
}

inline RangeKey key_of(std::string_view a1, SheetId s = sheet(1)) { return range_ref(a1, false, s).key(); }

}  // namespace zem::graph::testing
