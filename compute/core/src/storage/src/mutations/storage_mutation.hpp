#pragma once

// The changes of a workbook that the requests hand to the dispatcher, one
// value per request, and what the dispatcher answers.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/batch_cell_writes.hpp"
#include "domain-types/src/binding_requests.hpp"
#include "domain-types/src/mutation_result.hpp"
#include "domain-types/src/workbook_records.hpp"

namespace zem::core::store {

// Both ends included.
struct CellRange {
  std::uint32_t start_row = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_col = 0;
};

namespace mutation {

struct SetCellInput {
  cell::SheetId sheet;
  cell::CellId cell;
  std::string input;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
};
struct BatchSetCells {
  std::vector<CellWrite> edits;
  bool skip_cycle_check = false;
};
struct BatchClearCells {
  std::vector<std::string> cell_ids;
};
struct BatchSetCellsByPosition {
  std::vector<PositionEdit> edits;
  bool skip_cycle_check = false;
};
struct ClearRangeByPosition {
  cell::SheetId sheet;
  CellRange range;
};
struct CreateSheet {
  std::string name;
};
struct DeleteSheet {
  cell::SheetId sheet;
};
struct CopySheet {
  cell::SheetId source;
  std::string name;
};
struct RenameSheet {
  cell::SheetId sheet;
  std::string name;
};
struct SortRange {
  domain::BridgeSortOptions options;
  cell::SheetId sheet;
  CellRange range;
};
struct ClearRangeContents {
  cell::SheetId sheet;
  CellRange range;
};
struct ClearRangeReturningIds {
  cell::SheetId sheet;
  CellRange range;
};
struct CreateNamedRange {
  std::string name;
  std::string refers_to;
  std::optional<std::string> scope;
  std::optional<std::string> comment;
};
struct UpdateNamedRange {
  std::string id;
};
struct ImportNamedRanges {
  std::vector<domain::DefinedName> names;
};
struct CreateSubtotals {
  cell::SheetId sheet;
  CellRange range;
};
struct AutoFill {};
struct RemoveDuplicates {};
struct RelocateCells {};
struct CopyRange {
  cell::SheetId sheet;
  CellRange range;
};

}  // namespace mutation

// In the variants' fixed order.
using StorageMutation =
    std::variant<mutation::SetCellInput, mutation::BatchSetCells, mutation::BatchClearCells,
                 mutation::BatchSetCellsByPosition, mutation::ClearRangeByPosition, mutation::CreateSheet,
                 mutation::DeleteSheet, mutation::CopySheet, mutation::RenameSheet, mutation::SortRange,
                 mutation::ClearRangeContents, mutation::ClearRangeReturningIds, mutation::CreateNamedRange,
                 mutation::UpdateNamedRange, mutation::ImportNamedRanges, mutation::CreateSubtotals,
                 mutation::AutoFill, mutation::RemoveDuplicates, mutation::RelocateCells, mutation::CopyRange>;

namespace outcome {
struct SheetAdded {
  std::string sheet_id;
  domain::MutationResult result;
};
struct Applied {
  domain::MutationResult result;
};
struct NamesChanged {
  domain::MutationResult result;
};
struct Failed {
  ComputeError error;
};
}  // namespace outcome

using MutationOutcome = std::variant<outcome::SheetAdded, outcome::Applied, outcome::NamesChanged, outcome::Failed>;

}  // namespace zem::core::store
