// Lexer, parser, printer, templates and normaliser on arbitrary text: no crash,
// no unbounded recursion, and copies that print and compare like the original.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/compute-parser/src/normalize.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/crates/compute-parser/src/printer.hpp"
#include "compute/core/crates/compute-parser/src/structured_ref_parsing.hpp"

namespace {

using namespace zem::parser;

// Every position has an identity; sheets are known by a few names.
class Grid : public SheetResolver, public IdentityLookup, public PositionLookup {
 public:
  RefTarget resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    if ((row + col) % 3 == 0) return Resolved{id_of(sheet, row, col)};
    return Positional{sheet, row, col};
  }
  std::optional<SheetId> lookup_sheet(std::string_view name) const override { return sheet_id_by_name(name); }
  SheetId current_sheet() const override { return SheetId(1); }

  CellId cell_identity(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    return id_of(sheet, row, col);
  }
  std::optional<LineId> row_identity(SheetId, std::uint32_t row) const override { return LineId(row) + 1; }
  std::optional<LineId> column_identity(SheetId, std::uint32_t col) const override {
    if (col > 100) return std::nullopt;
    return LineId(col) + 1;
  }
  std::optional<SheetId> sheet_id_by_name(std::string_view name) const override {
    if (name == "Sheet1") return SheetId(1);
    if (name == "My Sheet") return SheetId(2);
    return std::nullopt;
  }

  std::optional<CellAddress> cell_address(CellId cell) const override {
    const auto v = std::uint64_t(cell.value);
    return CellAddress{SheetId(v >> 48), std::uint32_t((v >> 24) & 0xFFFFFF), std::uint32_t(v & 0xFFFFFF)};
  }
  std::optional<std::uint32_t> row_index(LineId row) const override { return std::uint32_t(row - 1); }
  std::optional<std::uint32_t> column_index(LineId col) const override { return std::uint32_t(col - 1); }
  std::optional<std::string> sheet_name(SheetId sheet) const override {
    if (sheet == SheetId(2)) return "My Sheet";
    if (sheet == SheetId(1)) return "Sheet1";
    return std::nullopt;
  }

 private:
  static CellId id_of(SheetId sheet, std::uint32_t row, std::uint32_t col) {
    return CellId((std::uint64_t(sheet.value) << 48) | (std::uint64_t(row & 0xFFFFFF) << 24) | (col & 0xFFFFFF));
  }
};

void check_copy(const ASTNode& tree) {
  const ASTNode copy = tree;
  if (!(copy == tree) || formula_text(copy) != formula_text(tree)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Grid grid;
  for (const SheetResolver* resolver : {static_cast<const SheetResolver*>(nullptr), static_cast<const SheetResolver*>(&grid)}) {
    auto parsed = parse_formula(text, resolver);
    if (!parsed) {
      formula_parse_error_text(parsed.error().error);
      continue;
    }
    check_copy(parsed->expr);
    const std::string printed = formula_text(parsed->expr);
    if (auto again = parse_formula(printed)) check_copy(again->expr);
  }
  if (auto stored = parse_formula_normalized(text, grid, SheetId(1))) {
    format_ref_a1(*stored, grid, false);
    format_ref_a1(*stored, grid, true);
  }
  const std::vector<std::string> sheets{"Sheet1", "My Sheet", "It's", ""};
  normalize_expression(text, sheets);
  repair_stored_formula(text);
  parse_structured_ref(text);
  return 0;
}
