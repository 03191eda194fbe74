#include "compute/core/src/eval/src/cache/range_store.hpp"

#include "compute/core/src/mirror/src/grid_lookup.hpp"

namespace zem::core::eval {

bool has_stored_column(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col) {
  return mirror.dense_column(sheet, col) != nullptr;
}

SharedArray range_materialize(const mirror::DocMirror& mirror, const RangeKey& rect) {
  const mirror::SheetMirror* sheet = mirror.sheet(rect.sheet);
  if (sheet == nullptr || rect.r2 < rect.r1 || rect.c2 < rect.c1) return empty_array();
  const std::size_t rows = rect_rows(rect), cols = rect_cols(rect);
  std::vector<CellValue> data(rows * cols);
  if (cols == 1 || sheet->has_dense_columns()) {
    for (std::size_t c = 0; c < cols; ++c) {
      for_each_stored_run(mirror, rect.sheet, std::uint32_t(rect.c1 + c), rect.r1, rect.r2,
                          [&](std::uint32_t first, std::span<const CellValue> values) {
                            std::size_t at = std::size_t(first - rect.r1) * cols + c;
                            for (const CellValue& v : values) {
                              data[at] = v;
                              at += cols;
                            }
                          });
    }
  } else {
    std::size_t at = 0;
    for (std::uint64_t r = rect.r1; r <= rect.r2; ++r) {
      for (std::uint64_t c = rect.c1; c <= rect.c2; ++c, ++at) {
        if (const CellValue* v = mirror::cell_value_at(mirror, rect.sheet, std::uint32_t(r), std::uint32_t(c))) {
          data[at] = *v;
        }
      }
    }
  }
  return std::make_shared<const CellArray>(std::move(data), cols);
}

}  // namespace zem::core::eval
