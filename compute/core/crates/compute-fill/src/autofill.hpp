#pragma once

// What dragging a source range across a target range writes: values continued
// line by line, formulas with shifted references, formats copied.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "compute/core/crates/compute-fill/src/fill_pattern.hpp"
#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/compute-parser/src/shift_refs.hpp"

namespace zem::domain {
struct CellFormat;
}

namespace zem::fill {

// Inclusive, zero-based.
struct FillRect {
  std::uint32_t start_row = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_col = 0;
  friend bool operator==(const FillRect&, const FillRect&) = default;
};

// The caller's resolved format, copied whole into format writes.
using FormatRef = std::shared_ptr<const domain::CellFormat>;

// A stored formula, shared by its source cell and every copy written from it.
struct FillFormula {
  std::string formula_template;
  std::vector<parser::IdentityFormulaRef> refs;
  bool is_dynamic_array = false;
  bool is_volatile = false;
};

struct FillSourceCell {
  FormatRef format;
  std::vector<parser::ResolvedRef> ref_positions;  // one per reference of the formula
  std::shared_ptr<const FillFormula> formula;   // none for a value cell
  value::CellValue value;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
};

enum class FillMode : std::uint8_t {
  detect,
  copy,
  series,
  days,
  weekdays,
  months,
  years,
  formats,
  values,
  withoutFormats,
  linearTrend,
  growthTrend,
};

enum class FillDirection : std::uint8_t { down, up, right, left };

// The request's words, lower-cased; any other word gives the first code.
FillMode fill_mode_from_word(std::string_view word);
FillDirection fill_direction_from_word(std::string_view word);

struct FillInput {
  std::vector<FillSourceCell> source_cells;
  std::vector<FillRect> merges;
  std::vector<CustomList> custom_lists;
  NameLists names = NameLists::english();
  FillRect source;
  FillRect target;
  double step_value = 1.0;
  FillMode mode = FillMode::detect;
  FillDirection direction = FillDirection::down;
  bool include_formulas = true;
  bool include_values = true;
  bool include_formats = true;
  std::set<std::uint32_t> hidden_rows;
  std::set<std::uint32_t> hidden_cols;
};

struct ValueWrite {
  value::CellValue value;
};
struct FormulaWrite {
  std::shared_ptr<const FillFormula> formula;
  std::vector<parser::ShiftedRef> shifted;  // one per reference
};
struct FormatWrite {
  FormatRef format;
};

struct FillCellWrite {
  std::variant<ValueWrite, FormulaWrite, FormatWrite> write;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
};

enum class FillWarningKind : std::uint64_t { mergedCellsInTarget, formulaRefOutOfBounds, sourceCellEmpty };

std::string_view warning_kind_word(FillWarningKind kind);

struct FillWarning {
  FillWarningKind kind = FillWarningKind::mergedCellsInTarget;
  std::uint64_t ref_index = 0;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const FillWarning&, const FillWarning&) = default;
};

struct FillResult {
  FillPattern pattern;
  std::vector<FillCellWrite> writes;
  std::vector<FillWarning> warnings;
  std::uint32_t filled_cell_count = 0;
};

// Ranges must lie on the sheet and the target may hold at most this many cells.
inline constexpr std::uint64_t kMaxFillTargetCells = std::uint64_t(1) << 22;

// Fails only for ranges off the sheet or a target beyond kMaxFillTargetCells,
// with a message naming the range.
std::expected<FillResult, std::string> autofill(const FillInput& input);

}  // namespace zem::fill
