#pragma once

// Whether a formula is a multi-criteria aggregate that a column sweep can
// answer, read from its tree alone: which aggregate, which single-column
// ranges, what each criterion compares against, and an optional arithmetic
// step applied to the result.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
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

std::optional<AggShape> detect_candidate(const parser::ASTNode& root, std::uint32_t row, const mirror::DocMirror& mirror);
std::optional<ColumnSlice> resolve_range_arg(const parser::ASTNode& node, const mirror::DocMirror& mirror);

bool is_counting(AggKind k);
bool is_averaging(AggKind k);

}  // namespace zem::core::scheduler
