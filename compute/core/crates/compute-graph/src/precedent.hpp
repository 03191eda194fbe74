#pragma once

// One entry of a formula's precedent list, and the key under which a
// rectangle's readers are registered.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/src/flat_hash.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::graph {

using cell::CellId;
using cell::SheetId;

// A rectangle of one sheet, rows and columns 0-based and inclusive.
struct RangeKey {
  SheetId sheet;
  std::uint32_t r1 = 0;
  std::uint32_t c1 = 0;
  std::uint32_t r2 = 0;
  std::uint32_t c2 = 0;

  bool contains(SheetId s, std::uint32_t row, std::uint32_t col) const {
    return s == sheet && r1 <= row && row <= r2 && c1 <= col && col <= c2;
  }
  friend bool operator==(const RangeKey&, const RangeKey&) = default;
};

// A Cell entry names a precedent cell; a Range entry a rectangle. The
// identity is kept as two halves so that an entry packs into 40 bytes.
class Precedent {
 public:
  enum class Kind : std::uint8_t { Cell = 0, Range = 1 };

  static Precedent cell(CellId id) { return Precedent(Kind::Cell, false, id.value, RangeKey{}); }
  static Precedent range(const RangeKey& key, bool selective) { return Precedent(Kind::Range, selective, key.sheet.value, key); }

  Kind kind() const { return kind_; }
  bool is_cell() const { return kind_ == Kind::Cell; }
  bool is_range() const { return kind_ == Kind::Range; }
  bool selective() const { return selective_ != 0; }
  CellId cell_id() const { return CellId(id_high_, id_low_); }
  SheetId sheet() const { return SheetId(id_high_, id_low_); }
  RangeKey key() const { return RangeKey{sheet(), r1_, c1_, r2_, c2_}; }

  friend bool operator==(const Precedent& a, const Precedent& b) {
    if (a.kind_ != b.kind_ || a.id_high_ != b.id_high_ || a.id_low_ != b.id_low_) return false;
    return a.is_cell() || (a.r1_ == b.r1_ && a.c1_ == b.c1_ && a.r2_ == b.r2_ && a.c2_ == b.c2_ &&
                           a.selective_ == b.selective_);
  }

 private:
  Precedent(Kind kind, bool selective, cell::u128 id, const RangeKey& key)
      : id_high_(std::uint64_t(id >> 64)),
        id_low_(std::uint64_t(id)),
        r1_(key.r1),
        c1_(key.c1),
        r2_(key.r2),
        c2_(key.c2),
        kind_(kind),
        selective_(selective ? 1 : 0) {}

  std::uint64_t id_high_;
  std::uint64_t id_low_;
  std::uint32_t r1_;
  std::uint32_t c1_;
  std::uint32_t r2_;
  std::uint32_t c2_;
  Kind kind_;
  std::uint8_t selective_;
};

}  // namespace zem::graph

template <>
struct zem::FlatHash<zem::graph::RangeKey> {
  std::size_t operator()(const zem::graph::RangeKey& k) const noexcept {
    return hash_words({k.sheet.low(), k.sheet.high(), std::uint64_t(k.r1) << 32 | k.c1, std::uint64_t(k.r2) << 32 | k.c2});
  }
};

template <>
struct zem::FlatHash<zem::graph::Precedent> {
  std::size_t operator()(const zem::graph::Precedent& p) const noexcept {
    if (p.is_cell()) return FlatHash<cell::CellId>{}(p.cell_id());
    return FlatHash<graph::RangeKey>{}(p.key()) ^ (p.selective() ? 0x5bd1e995u : 0u);
  }
};

namespace zem::graph {

// "CellId(xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx)", the form used in fault messages.
std::string display_cell_id(CellId id);

}  // namespace zem::graph
