#include "compute/core/src/storage/src/mutations/dispatch.hpp"

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/engine/cell_input.hpp"
#include "compute/core/src/storage/src/engine/mutation_results.hpp"
#include "compute/core/src/storage/src/engine/sheet_lifecycle.hpp"
#include "compute/core/src/storage/src/mutations/mutation_checks.hpp"
#include "compute/core/src/storage/src/mutations/range_clears.hpp"
#include "compute/core/src/storage/src/sheet/sheet_names.hpp"

namespace zem::core::store {

namespace {

using Checked = std::expected<void, ComputeError>;

outcome::Failed failed(ComputeError error) { return {std::move(error)}; }

// A variant whose work belongs to a feature the engine does not hold yet.
outcome::Failed not_built(std::string_view variant) {
  return failed({ComputeError::Kind::InternalPanic, fmt::format("storage mutation {} is not available yet", variant)});
}

Checked check_new_sheet_name(const EngineState& state, const std::string& name) {
  if (!name.empty()) {
    if (auto valid = validate_sheet_name(name); !valid) return valid;
  }
  return ensure_unique_sheet_name(*state.document.doc, state.document.roots, name);
}

// The tail of every variant whose work is a recalculation.
MutationOutcome applied(EngineState& state, std::expected<domain::RecalcResult, ComputeError> recalc) {
  if (!recalc) return failed(std::move(recalc.error()));
  complete_recalc_result(state, *recalc);
  return outcome::Applied{mutation_result_from_recalc(std::move(*recalc))};
}

class Dispatch {
 public:
  explicit Dispatch(EngineState& state) : state_(state) {}

  MutationOutcome operator()(mutation::SetCellInput& m) {
    auto done = apply_cell_input(state_, m.sheet, m.cell, m.row, m.col, m.input);
    if (!done) return failed(std::move(done.error()));
    return outcome::Applied{std::move(done->second)};
  }
  MutationOutcome operator()(mutation::BatchSetCells& m) {
    return applied(state_, write_cells_by_id(state_, m.edits, m.skip_cycle_check));
  }
  MutationOutcome operator()(mutation::BatchClearCells& m) {
    std::vector<cell::CellId> ids;
    ids.reserve(m.cell_ids.size());
    for (const std::string& text : m.cell_ids) {
      auto id = doc::parse_id_hex(text);
      if (!id) return failed({ComputeError::Kind::InvalidInput, fmt::format("Invalid cell id: {}", text)});
      ids.emplace_back(*id);
    }
    return applied(state_, clear_cells_by_id(state_, ids));
  }
  MutationOutcome operator()(mutation::BatchSetCellsByPosition& m) {
    if (auto ok = check_no_duplicate_positions(m.edits); !ok) return failed(std::move(ok.error()));
    return applied(state_, apply_replace_all(state_, m.edits, m.skip_cycle_check));
  }
  MutationOutcome operator()(mutation::ClearRangeByPosition& m) { return clear(m.sheet, m.range, false); }
  MutationOutcome operator()(mutation::ClearRangeContents& m) { return clear(m.sheet, m.range, true); }
  MutationOutcome operator()(mutation::ClearRangeReturningIds& m) {
    if (auto ok = check_range(m.range); !ok) return failed(std::move(ok.error()));
    auto result = clear_range_returning_ids(state_, m.sheet, m.range);
    if (!result) return failed(std::move(result.error()));
    return outcome::Applied{std::move(*result)};
  }
  MutationOutcome operator()(mutation::CreateSheet& m) {
    if (auto ok = check_new_sheet_name(state_, m.name); !ok) return failed(std::move(ok.error()));
    auto created = create_sheet(state_, m.name);
    if (!created) return failed(std::move(created.error()));
    return outcome::SheetAdded{std::move(created->first), std::move(created->second)};
  }
  MutationOutcome operator()(mutation::DeleteSheet& m) {
    auto result = delete_sheet(state_, m.sheet);
    if (!result) return failed(std::move(result.error()));
    complete_recalc_result(state_, result->recalc);
    return outcome::Applied{std::move(*result)};
  }
  MutationOutcome operator()(mutation::CopySheet& m) {
    if (auto ok = check_new_sheet_name(state_, m.name); !ok) return failed(std::move(ok.error()));
    return not_built("CopySheet");
  }
  MutationOutcome operator()(mutation::RenameSheet& m) {
    if (auto ok = validate_sheet_name(m.name); !ok) return failed(std::move(ok.error()));
    return not_built("RenameSheet");
  }
  MutationOutcome operator()(mutation::SortRange& m) {
    if (m.options.criteria.empty())
      return failed({ComputeError::Kind::InvalidInput, "sortRange requires at least one sort criterion"});
    if (auto ok = check_range(m.range); !ok) return failed(std::move(ok.error()));
    return not_built("SortRange");
  }
  MutationOutcome operator()(mutation::CreateNamedRange&) { return not_built("CreateNamedRange"); }
  MutationOutcome operator()(mutation::UpdateNamedRange&) { return not_built("UpdateNamedRange"); }
  MutationOutcome operator()(mutation::ImportNamedRanges&) { return not_built("ImportNamedRanges"); }
  MutationOutcome operator()(mutation::CreateSubtotals& m) {
    if (auto ok = check_range(m.range); !ok) return failed(std::move(ok.error()));
    return not_built("CreateSubtotals");
  }
  MutationOutcome operator()(mutation::AutoFill&) { return not_built("AutoFill"); }
  MutationOutcome operator()(mutation::RemoveDuplicates&) { return not_built("RemoveDuplicates"); }
  MutationOutcome operator()(mutation::RelocateCells&) { return not_built("RelocateCells"); }
  MutationOutcome operator()(mutation::CopyRange& m) {
    if (auto ok = check_range(m.range); !ok) return failed(std::move(ok.error()));
    return not_built("CopyRange");
  }

 private:
  MutationOutcome clear(cell::SheetId sheet, const CellRange& range, bool keep_formats) {
    if (auto ok = check_range(range); !ok) return failed(std::move(ok.error()));
    return applied(state_, clear_range_by_position(state_, sheet, range, keep_formats));
  }

  EngineState& state_;
};

}  // namespace

MutationOutcome apply_storage_mutation(EngineState& state, StorageMutation mutation) {
  return std::visit(Dispatch(state), mutation);
}

}  // namespace zem::core::store
