#pragma once

// The two resolvers formula registration hands to the parser: positions to
// the identities of existing cells (parsing), and positions to identities
// made on demand (the identity form stored in the mirror).

#include <cstdint>
#include <optional>
#include <string>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"

namespace zem::core::scheduler {

// The cell at the position, made as an empty cell when there is none. Inside
// a spilled array the new cell is entered without disturbing the array; on a
// sheet the mirror does not hold, the identity is entered nowhere.
CellId cell_id_at_or_create(mirror::DocMirror& mirror, CellIdAllocator& ids, SheetId sheet, std::uint32_t row,
                            std::uint32_t col);

// Enters a new empty cell with the given identity at a position that has none.
void enter_new_cell(mirror::DocMirror& mirror, SheetId sheet, std::uint32_t row, std::uint32_t col, CellId id);

// A sheet by name, letter case aside, retried without its quotes.
std::optional<SheetId> resolve_sheet_name(const mirror::DocMirror& mirror, std::string_view name);

// Existing cells by identity, empty positions as positions.
class RegistrationParseContext final : public parser::SheetResolver {
 public:
  RegistrationParseContext(const mirror::DocMirror& mirror, SheetId sheet) : mirror_(mirror), sheet_(sheet) {}
  parser::RefTarget resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const override;
  std::optional<SheetId> lookup_sheet(std::string_view name) const override {
    return resolve_sheet_name(mirror_, name);
  }
  SheetId current_sheet() const override { return sheet_; }

 private:
  const mirror::DocMirror& mirror_;
  SheetId sheet_;
};

// Every referenced position gets an identity, new cells included.
class RegistrationResolver final : public parser::IdentityLookup {
 public:
  RegistrationResolver(mirror::DocMirror& mirror, SheetId sheet, CellIdAllocator& ids)
      : mirror_(mirror), sheet_(sheet), ids_(ids) {}
  CellId cell_identity(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    return cell_id_at_or_create(mirror_, ids_, sheet, row, col);
  }
  std::optional<parser::LineId> row_identity(SheetId, std::uint32_t) const override { return std::nullopt; }
  std::optional<parser::LineId> column_identity(SheetId, std::uint32_t) const override { return std::nullopt; }
  std::optional<SheetId> sheet_id_by_name(std::string_view name) const override {
    return resolve_sheet_name(mirror_, name);
  }
  std::optional<std::string> sheet_name(SheetId sheet) const override;
  SheetId current_sheet() const { return sheet_; }

 private:
  mirror::DocMirror& mirror_;
  SheetId sheet_;
  CellIdAllocator& ids_;
};

}  // namespace zem::core::scheduler
