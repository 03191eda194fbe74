#pragma once

// Whether a formula is a multi-criteria aggregate that a column sweep can
// answer, read from its tree alone: which aggregate, which single-column
// ranges, what each criterion compares against, and an optional arithmetic
// step applied to the result.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/crates/compute-graph/src/position_lookup.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::scheduler {

enum class AggKind : std::uint8_t { CountIf, CountIfs, SumIf, SumIfs, AverageIf, AverageIfs, MaxIfs, MinIfs };

// One column between two rows; an end row of UINT32_MAX runs to the column's end.
struct ColumnSlice {
  cell::SheetId sheet;
  std::uint32_t col = 0;
  std::uint32_t first_row = 0;
  std::uint32_t end_row = 0;
  friend bool operator==(const ColumnSlice&, const ColumnSlice&) = default;
};

struct CriterionSource {
  enum class Kind : std::uint8_t { Literal, LiteralPattern, Dynamic, DynamicWithPrefix, FixedCell };
  Kind kind = Kind::Literal;
  value::CriteriaKey key;  // Literal
  std::string text;        // LiteralPattern: the criterion; DynamicWithPrefix: the prefix
  cell::SheetId sheet;     // the cell (FixedCell) or the same-row cell's column (Dynamic kinds)
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const CriterionSource& a, const CriterionSource& b);
};

struct AggCriterion {
  ColumnSlice range;
  CriterionSource source;
  friend bool operator==(const AggCriterion&, const AggCriterion&) = default;
};

struct AggPattern {
  AggKind kind = AggKind::SumIfs;
  std::optional<ColumnSlice> sum;
  std::vector<AggCriterion> criteria;
  friend bool operator==(const AggPattern&, const AggPattern&) = default;
};

struct AggWrapper {
  enum class Op : std::uint8_t { None, Add, Sub, Mul, Div };
  Op op = Op::None;
  bool fixed_cell = false;
  double number = 0;
  cell::SheetId sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const AggWrapper&, const AggWrapper&) = default;
};

struct AggShape {
  AggPattern pattern;
  AggWrapper wrapper;
};

// Identities to addresses; the few most recent answers are kept, since a
// column of formulas names the same range corners again and again.
class AddressResolver {
 public:
  explicit AddressResolver(const mirror::DocMirror& mirror) : mirror_(mirror) {}
  std::optional<graph::CellAddress> address(cell::CellId cell);

 private:
  struct Recent {
    cell::CellId cell;
    std::optional<graph::CellAddress> at;
  };
  static constexpr std::size_t kRecent = 8;
  const mirror::DocMirror& mirror_;
  std::array<Recent, kRecent> recent_{};
  std::size_t next_ = 0;
};

std::optional<AggShape> detect_candidate(const parser::ASTNode& root, std::uint32_t row, AddressResolver& resolver);
std::optional<ColumnSlice> resolve_range_arg(const parser::ASTNode& node, AddressResolver& resolver);

bool is_counting(AggKind k);
bool is_averaging(AggKind k);

}  // namespace zem::core::scheduler
