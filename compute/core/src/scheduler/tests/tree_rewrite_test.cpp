#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/scheduler/src/tree_rewrite.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;

// Positions stay positions, so that the shifted tree can be compared with a parse.
class Positions final : public parser::SheetResolver {
 public:
  explicit Positions(const mirror::DocMirror& m) : m_(m) {}
  parser::RefTarget resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    return parser::Positional{sheet, row, col};
  }
  std::optional<SheetId> lookup_sheet(std::string_view name) const override { return m_.sheet_id_by_name(name); }
  SheetId current_sheet() const override { return kSheet1; }

 private:
  const mirror::DocMirror& m_;
};

TEST(TreeRewrite, RelativePartsShiftAndClampAtTheFirstRowAndColumn) {
  Workbook book;
  Positions positions(book.mirror);
  auto parse = [&](std::string_view text) { return parser::parse_formula(text, &positions).value().expr; };
  const struct {
    std::string_view from;
    std::int64_t rows, cols;
    std::string_view to;
  } cases[] = {
      {"=A1", 3, 1, "=B4"},           {"=$A1", 3, 1, "=$A4"},         {"=A$1", 3, 1, "=B$1"},
      {"=$A$1", 3, 1, "=$A$1"},       {"=B2", -5, -5, "=A1"},         {"=A1:B2", 1, 0, "=A2:B3"},
      {"=A$1:B2", 1, 1, "=B$1:C3"},   {"=SUM(A1,Data!A1)+1", 1, 0, "=SUM(A2,Data!A2)+1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shift_relative_refs(parse(c.from), {kSheet1, c.rows, c.cols}), parse(c.to)) << c.from;
  }
  // Without a sheet of its own a reference takes the default sheet.
  parser::ASTNode bare = parser::parse_formula("=A1").value().expr;
  parser::ASTNode moved = shift_relative_refs(bare, {kData, 0, 0});
  EXPECT_EQ(std::get<parser::Positional>(moved.as<parser::CellRefNode>()->reference).sheet, kData);
  EXPECT_EQ(std::get<parser::Positional>(bare.as<parser::CellRefNode>()->reference).sheet, SheetId());
}

}  // namespace
}  // namespace zem::core::scheduler
